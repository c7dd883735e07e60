#include "sources/Features/UnitsLogic/UI/Summon/SummonByPiecesResultPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitResetAndFireLogic.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonUIHelper_Units.h"
#include "sources/Tools/Affectors/TimeRangeAffector.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <string>
#include <utility>

namespace units_logic::ui {
namespace {

ui_lib::text::Info hintStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S20;
    info.shadow = true;
    info.shadowOffset = {1.0f, 1.0f};
    return info;
}

} // namespace

bool SummonByPiecesResultPopup::_validateCreationParam(Params& params) {
    if (!params.holds<std::vector<gameAPI::Unit>>())
        return false;
    mUnits = params.getValue<std::vector<gameAPI::Unit>>();
    return true;
}

void SummonByPiecesResultPopup::_onShow() {
    SummonUIHelperBase::acquireCardEffectQueue();
    mUsesCardQueue = true;
    mHelper = SummonUIHelper_Units::getInstance();
    SummonUIHelperBase::setListener(this);
    PopupPage::_onShow();
    _createContent();
}

void SummonByPiecesResultPopup::_createContent() {
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f));
    getRoot()->addChild(content);
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    mHelper->setSummonedUnits(mUnits);
    content->addChild(mHelper->createResult(true, false));
    UIElement* hint = ui_lib::line::underText(ui_lib::text::createLocalized(
        "BottomText", "IDS_COMMON_TAP_ANYWHERE", glm::vec2(800.0f, -1.0f), hintStyle(), glm::vec2(0.0f, 280.0f), true));
    hint->setAlpha(0.0f, true);
    content->addChild(hint);
    content->addChild(ui_lib::button::create("OpenAllBtn", ui_lib::button::Type::Normal,
                                             ui_lib::button::Color::Color1, "IDS_UNITS_SUMMON_OPEN_ALL_CARDS",
                                             [this] { mHelper->_showAllCardsAnim(); }, glm::vec2(0.0f, 199.0f)));
    UIElement* tapTarget = ui_lib::empty::create("CloseBtn", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f));
    tapTarget->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    tapTarget->getProp<UIPButton>()->setClickCallback([this] { _onTapAnywhere(); });
    // Under the cards, which take their own taps (a card shows its unit):
    // a tap anywhere else closes.
    tapTarget->setVisible(false);
    content->addChild(tapTarget);
}

void SummonByPiecesResultPopup::_onTapAnywhere() {
    if (mHelper->_showAllCardsAnim())
        return;
    InGameNotification::setPaused(InGameNotification::Quest, false);
    _close();
}

void SummonByPiecesResultPopup::_showResultAnim() {
    const std::string& label = getName();
    for (const ui_effects::RunningEffect& running : ui_effects::getRunning())
        if (running.label == label && running.name == "ShowResult")
            return;
    ui_effects::removePattern(label, "ShowResult");
    ui_effects::EffectInfo info(label, "ShowResult");
    ui_effects::Step openAll;
    openAll.elementPath = "Content.OpenAllBtn";
    openAll.affectors = {new AlphaUIAffector(true, false, TimeRange::Linear, 0.1f, 0.4f, 1.0f, 0.0f),
                         new PositionUIAffector(glm::vec2(0.0f, 50.0f), true, TimeRange::Linear, 0.1f, 0.4f)};
    info.steps.push_back(std::move(openAll));
    ui_effects::Step tapTarget;
    tapTarget.elementPath = "Content.CloseBtn";
    tapTarget.affectors = {new VisibleUIAffector(true, 0.5f)};
    info.steps.push_back(std::move(tapTarget));
    ui_effects::Step hint;
    hint.elementPath = "Content.BottomText";
    hint.affectors = {new AlphaUIAffector(true, false, TimeRange::Linear, 0.2f, 0.5f, 0.0f, 1.0f)};
    info.steps.push_back(std::move(hint));
    ui_effects::addPattern(info);
    const auto finish = [this] { setInputBlocked(false); };
    if (!getRoot() || !ui_effects::start(getRoot(), label, label, "ShowResult", ui_effects::getEmptyParams(), finish,
                                         SummonUIHelperBase::kCardEffectQueue))
        finish();
}

void SummonByPiecesResultPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Content.Result", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Content.OpenAllBtn", glm::vec2(0.0f, -50.0f), true)},
                    nullptr, 0.0f);
}

void SummonByPiecesResultPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Content.Result", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Content.BottomText", glm::vec2(0.0f, 50.0f))});
}

void SummonByPiecesResultPopup::_onClose() {
    // What fired units handed back is not shown after this result.
    api::UnitResetAndFireLogic::takeReturnedReward();
    _stopUIEffect("ShowResult");
    SummonUIHelperBase::clearListener(this);
    if (std::exchange(mUsesCardQueue, false))
        SummonUIHelperBase::releaseCardEffectQueue();
}

} // namespace units_logic::ui
