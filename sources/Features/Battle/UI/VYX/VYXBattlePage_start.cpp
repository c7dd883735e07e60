// The VYX battle page's start: the unit selection screen, the battle hint,
// the wait for the unit packs, the HUD change and the three-road hint.
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattleAutocast.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

using api::Battlefield;
using api::VYXBattlefield;
namespace vyx_context = api::vyx_current_battle_context;
using Ease = TimeRange::InterpolateType;

constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
constexpr const char* kChangeHUDHideUnits = "ChangeHUD_HideUnits";
constexpr const char* kChangeHUDShowUnits = "ChangeHUD_ShowUnits";
// The tutorial moment of the battle hint: the fourth battle's fight.
constexpr tutorial_logic::ui::steps::StepInfo kHintTutorialStep{3, 44};
// The middle line of the middle road.
constexpr unsigned kRoadsHintLine = 4;

constexpr lib::Move kHideUnitsRows[] = {
    {"__content.Units", {0, -50}}, {"__content.StartBattleBtn", {0, 0}}, {"__content.EnemiesBkg", {0, 0}},
    {"__content.VS", {0, -50}},    {"__content.ArmyPower_0", {0, -50}},  {"__content.ArmyPower_1", {0, -50}},
};
constexpr lib::LoadingVeil::Look kVeil{"LoadingOverlay", "Spinner", 0.0f, false, false, false};

} // namespace

void VYXBattlePage::_initChangeHUDEffects() {
    _addChangeHUDPatterns();
    lib::addHidePattern(getName(), kChangeHUDHideUnits, {kHideUnitsRows, {}}, 0.5f, true);
}

bool VYXBattlePage::_showHintIfDue(std::function<void()> then) {
    const int hint = vyx_context::getBattleHintIndex();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!vyx_rules::isBattleHintDue(hint, campaign ? campaign->getCurrentCountry() : 1,
                                    campaign ? campaign->getCurrentMissionIndex() : -1))
        return false;
    tutorial_logic::ui::steps::tryStep({&kHintTutorialStep, 1});
    mHintCallback = std::move(then);
    if (!PopupPage::show("VYXBattleHint", Params(unsigned(hint)), this))
        // A hint that does not show must not hold the start back.
        std::exchange(mHintCallback, nullptr)();
    return true;
}

void VYXBattlePage::_startSelectUnitsInBattle() {
    _destroyHelpHand();
    _initChangeHUDEffects();
    if (!ui_effects::hasPattern(getName(), kChangeHUDShowUnits)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDShowUnits);
        ui_effects::Step units;
        units.elementPath = "__content.Units";
        units.affectors.push_back(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
        units.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineOut, 0.5f, 1.0f, 0.0f, 1.0f));
        info.steps.push_back(std::move(units));
        for (const char* path : {"__content.Time", "__content.AdditionalHeaderParam"})
            info.steps.push_back(lib::popInStep(path, true, true, 0.3f, 0.8f));
        ui_effects::addPattern(info);
    }
    BattleUnitTooltip::hide();
    const auto showUnits = [this] {
        _destroyHelpHand();
        setInputBlocked(false);
        UIElement* content = getRoot()->findChild("__content");
        content->removeAllChildren(true);
        if (mUnitsPanel)
            mUnitsPanel->createBeforeBattleHUD();
        content->addChild(ui_lib::button::create("StartBattleBtn", ui_lib::button::Type::Normal,
                                                 ui_lib::button::Color::Color3, "IDS_COMMON_BUTTON_TO_BATTLE",
                                                 [this] { _startBattle(); }, {0.0f, 0.0f}));
        if (!vyx_context::isFeature_2_12_43Disabled()) {
            UIElement* versus = ui_lib::image::create("VS", "icon_versus", {0.0f, 32.0f}, 0.8f);
            versus->setAlign(1);
            content->addChild(versus);
            _addArmyPowerPanels(content);
            onUpdateUnits();
        }
        _onUnitsSelectionShown();
        if (_startUIEffect(kChangeHUDShowUnits, [this] { setInputBlocked(false); }))
            setInputBlocked(true);
    };
    if (_startUIEffect(kChangeHUDHide, showUnits))
        setInputBlocked(true);
    else
        showUnits();
}

void VYXBattlePage::_startBattle() {
    if (vyx_context::isChooseUnitsBeforeStart() && _showHintIfDue([this] { _startBattleImpl(); }))
        return;
    _startBattleImpl();
}

void VYXBattlePage::_startBattleImpl() {
    VYXBattlefield* battlefield = VYXBattlefield::get();
    const bool unitsChosen = vyx_context::isChooseUnitsBeforeStart();
    if (unitsChosen && battlefield)
        battlefield->selectUnitsIfChosenBeforeStart();
    _destroyHelpHand();
    _initChangeHUDEffects();
    if (!_unitsReadyToStart())
        return;
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        battleView->onStarted();
    _turnToBattle(unitsChosen ? kChangeHUDHideUnits : kChangeHUDHide, [this] { _onHUDHidden(); });
    if (video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get())
        ads->showBanner();
}

void VYXBattlePage::_waitUnitsLoading() {
    mLoadingVeil.show(getRoot(), kVeil);
    if (_startUIEffect(kChangeHUDHide, -1))
        setInputBlocked(true);
    mWaitForStartBattle = true;
}

void VYXBattlePage::_onHUDHidden() {
    if (!vyx_context::isChooseUnitsBeforeStart() && _showHintIfDue([this] { _beginBattleHUD(); }))
        return;
    _beginBattleHUD();
}

void VYXBattlePage::_beginBattleHUD() {
    _destroyHelpHand();
    _showBattleHUD([this] { _onBattleHUDShown(); });
}

void VYXBattlePage::_onBattleHUDShown() {
    setInputBlocked(false);
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (battlefield)
        battlefield->start();
    if (mSpellsUI)
        mSpellsUI->createSpellsPanel();
    if (mUnitsSpawnUI)
        mUnitsSpawnUI->onBattleStarted();
    if (battlefield)
        battlefield->applyCommanderBonuses();
    BattleAutocast::applySavedSetting();
    _showRoadsHint();
}

void VYXBattlePage::_showRoadsHint() {
    if (!vyx_context::isThreeRoadsBattlefield() || vyx_context::isThreeRoadsHintShown())
        return;
    UIElement* card = mUnitsSpawnUI ? mUnitsSpawnUI->getFirstUnitElem() : nullptr;
    if (!card)
        return;
    _destroyHelpHand();
    glm::vec2 target(0.0f, battle::vyx_getLinePosition(kRoadsHintLine, true, nullptr));
    target = view::params::fieldToScreen(target);
    // From the card's middle: its corner would leave the hand over the road
    // above the strip, where a touch places nothing.
    mHelpHand = tutorial_logic::ui::lib::createDragHand(card->getAbsCenter(),
                                                        tutorial_logic::ui::lib::noMiddlePoint(), target);
    if (mHelpHand)
        getRoot()->addChild(mHelpHand);
    vyx_context::setThreeRoadsHintShown();
}

} // namespace battle::ui
