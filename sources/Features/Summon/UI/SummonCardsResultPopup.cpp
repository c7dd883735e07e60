#include "sources/Features/Summon/UI/SummonCardsResultPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <utility>

namespace cards_result_popup {

constexpr const char* kShowResult = "ShowResult";
// Above the cards, which would take the tap otherwise.
constexpr int kCloseTapZOrder = 1000;

ui_lib::text::Info bottomTextStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaRegular;
    info.size = Font::Size::S20;
    return info;
}

} // namespace cards_result_popup

void SummonCardsResultPopup::_onShow() {
    SummonUIHelperBase::acquireCardEffectQueue(_getCardQueueCapacity());
    mUsesCardQueue = true;
    mSummonHelper = _prepareHelper();
    SummonUIHelperBase::setListener(this);
    PopupPage::_onShow();
    _createContent();
}

void SummonCardsResultPopup::_createContent() {
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f));
    getRoot()->addChild(content);
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    if (mSummonHelper)
        content->addChild(mSummonHelper->createResult(true, false));
    UIElement* bottom = ui_lib::line::underText(
        ui_lib::text::createLocalized("BottomText", "IDS_COMMON_TAP_ANYWHERE", glm::vec2(800.0f, -1.0f),
                                      cards_result_popup::bottomTextStyle(), glm::vec2(0.0f, 280.0f), true));
    bottom->setAlpha(0.0f, true);
    content->addChild(bottom);
    UIElement* openAll = ui_lib::button::create(
        "OpenAllBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
        [this] {
            if (mSummonHelper)
                mSummonHelper->_showAllCardsAnim();
        },
        glm::vec2(0.0f, 199.0f));
    ui_lib::button::setTextDefault("IDS_UNITS_SUMMON_OPEN_ALL_CARDS", openAll);
    content->addChild(openAll);
    UIElement* closeTap = ui_lib::empty::create("CloseBtn", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f));
    closeTap->getProp<UIPButton>()->setClickCallback([this] { _onCloseClicked(); });
    closeTap->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    closeTap->setZOrder(cards_result_popup::kCloseTapZOrder);
    closeTap->setVisible(false);
    // Once shown it takes every tap, the face-up cards' too.
    content->addChild(ui_lib::markOverlay(closeTap));
}

void SummonCardsResultPopup::_onCloseClicked() {
    if (mSummonHelper && mSummonHelper->_showAllCardsAnim())
        return;
    _onResultClosing();
    _close();
}

void SummonCardsResultPopup::_showResultAnim() {
    using cards_result_popup::kShowResult;
    if (!_isUIEffectRunning(kShowResult)) {
        ui_effects::EffectInfo info(getName(), kShowResult);
        ui_effects::Step openAll;
        openAll.elementPath = "Content.OpenAllBtn";
        openAll.affectors = {
            new AlphaUIAffector(true, false, TimeRange::SineOut, 0.1f, 0.4f, 1.0f, 0.0f),
            new PositionUIAffector(glm::vec2(0.0f, 50.0f), true, TimeRange::SineOut, 0.1f, 0.4f)};
        info.steps.push_back(std::move(openAll));
        ui_effects::Step closeTap;
        closeTap.elementPath = "Content.CloseBtn";
        closeTap.affectors = {new VisibleUIAffector(true, 0.5f)};
        info.steps.push_back(std::move(closeTap));
        ui_effects::Step bottom;
        bottom.elementPath = "Content.BottomText";
        bottom.affectors = {new AlphaUIAffector(true, false, TimeRange::SineOut, 0.2f, 0.5f, 0.0f, 1.0f)};
        info.steps.push_back(std::move(bottom));
        ui_effects::addPattern(info);
    }
    if (_startUIEffect(
            kShowResult, [this] { setInputBlocked(false); }, SummonUIHelperBase::kCardEffectQueue))
        setInputBlocked(true);
}

void SummonCardsResultPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Content.Result", glm::vec2(0.0f, 50.0f), false),
                     UIEffectItem("Content.OpenAllBtn", glm::vec2(0.0f, -50.0f), true)},
                    nullptr, 0.0f);
}

void SummonCardsResultPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Content.Result", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Content.BottomText", glm::vec2(0.0f, 50.0f))});
}

void SummonCardsResultPopup::_onClose() {
    _stopUIEffect(cards_result_popup::kShowResult);
    // The open-all chain must not turn cards of a page that listens next.
    if (mSummonHelper && SummonUIHelperBase::getListener() == this)
        mSummonHelper->stopOpeningCards();
    SummonUIHelperBase::clearListener(this);
    if (std::exchange(mUsesCardQueue, false))
        SummonUIHelperBase::releaseCardEffectQueue();
}
