// The VYX battle page's start: the unit selection screen, the battle hint,
// the wait for the unit packs, the HUD change and the three-road hint.
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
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
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <limits>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::VYXBattlefield;
namespace vyx_context = api::vyx_current_battle_context;
using Ease = TimeRange::InterpolateType;

constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
constexpr const char* kChangeHUDHideUnits = "ChangeHUD_HideUnits";
constexpr const char* kChangeHUDShowUnits = "ChangeHUD_ShowUnits";
constexpr const char* kChangeHUDShow = "ChangeHUD_Show";
// The tutorial moment of the battle hint: the fourth battle's fight.
constexpr tutorial_logic::ui::steps::StepInfo kHintTutorialStep{3, 44};
// The middle line of the middle road.
constexpr unsigned kRoadsHintLine = 4;

ui_effects::Step fadeAndMove(const char* path, const glm::vec2& offset, Ease ease, float from, float to,
                             float start, float end) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, ease, start, end, from, to));
    if (offset != glm::vec2(0.0f))
        step.affectors.push_back(new PositionUIAffector(offset, true, ease, start, end));
    return step;
}

bool isViewLoaded() {
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    return battleView && battleView->isLoaded();
}

} // namespace

void VYXBattlePage::_initChangeHUDEffects() {
    if (!ui_effects::hasPattern(getName(), kChangeHUDHide)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDHide);
        for (const char* path :
             {"__content.CloseBtn", "__content.HelpBtn", "__content.FormationBtn", "__content.VS",
              "__content.Units", "__content.ArmyPower_0", "__content.ArmyPower_1", "__content.GearsPanel",
              "__content.EnemyArmyBtn", "__content.UpgradesPanel", "__content.StartBtn",
              "__content.ToBaseBtn", "__content.HintText"})
            info.steps.push_back(
                fadeAndMove(path, std::string(path) == "__content.Units" ? glm::vec2(0, -50) : glm::vec2(0),
                            Ease::SineIn, 1.0f, 0.0f, 0.0f, 0.5f));
        lib::addAuraMoves(info);
        ui_effects::addPattern(info);
    }
    if (!ui_effects::hasPattern(getName(), kChangeHUDHideUnits)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDHideUnits);
        const std::pair<const char*, glm::vec2> items[] = {
            {"__content.Units", {0, -50}},       {"__content.StartBattleBtn", {0, 0}},
            {"__content.EnemiesBkg", {0, 0}},    {"__content.VS", {0, -50}},
            {"__content.ArmyPower_0", {0, -50}}, {"__content.ArmyPower_1", {0, -50}},
        };
        for (const auto& [path, offset] : items)
            info.steps.push_back(fadeAndMove(path, offset, Ease::SineIn, 1.0f, 0.0f, 0.0f, 0.5f));
        lib::addAuraMoves(info);
        ui_effects::addPattern(info);
    }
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
    if (!ui_effects::hasPattern(getName(), kChangeHUDShow)) {
        ui_effects::EffectInfo info(getName(), kChangeHUDShow);
        const std::pair<const char*, glm::vec2> items[] = {
            {"__content.PauseBtn", {0, 0}},        {"__content.2xBtn", {0, 0}},
            {"__content.Health_0_Back", {50, 0}},  {"__content.Health_1_Back", {50, 0}},
            {"__content.PlayerName", {50, 0}},     {"__content.OpponentName", {50, 0}},
            {"__content.Energy", {50, 0}},         {"__content.Gears", {50, 0}},
            {"__content.OrdersScroller", {0, 50}}, {"__content.SpeedupAdsBtn", {0, 0}},
            {"__content.AdsBtn", {0, 50}},         {"__content.Spells", {0, 50}},
        };
        for (const auto& [path, offset] : items) {
            ui_effects::Step step;
            step.elementPath = path;
            step.affectors.push_back(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
            step.affectors.push_back(new PositionUIAffector(-offset, true, Ease::Linear, 0.0f, 0.0f));
            step.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineOut, 0.5f, 1.0f, 0.0f, 1.0f));
            step.affectors.push_back(new PositionUIAffector(offset, true, Ease::SineOut, 0.5f, 1.0f));
            info.steps.push_back(std::move(step));
        }
        for (const char* path : {"__content.Time", "__content.AdditionalHeaderParam"})
            info.steps.push_back(lib::popInStep(path, true, true, 0.3f, 0.8f));
        ui_effects::addPattern(info);
    }
    BattleUnitTooltip::hide();
    if (!mWaitForStartBattle && !isViewLoaded()) {
        _waitUnitsLoading();
        return;
    }
    event::send<game_event::Id::BattlePageStarted>();
    mBattleStarted = true;
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        battleView->onStarted();
    if (mWaitForStartBattle) {
        if (mLoadingOverlay) {
            UIAffectorsWrapper::destroy(mOverlayAffectors);
            mOverlayAffectors = UIAffectorsWrapper::create(mLoadingOverlay, -1);
            if (mOverlayAffectors) {
                mOverlayAffectors->addAffector(new AlphaUIAffector(true, false, Ease::Linear, 0.0f, 0.2f,
                                                                   mLoadingOverlay->getAlpha(), 0.0f));
                mOverlayAffectors->finishCallback = [this](UIAffectorsWrapper*) {
                    mOverlayAffectors = nullptr;
                };
            }
        }
        _onHUDHidden();
    } else if (_startUIEffect(unitsChosen ? kChangeHUDHideUnits : kChangeHUDHide,
                              [this] { _onHUDHidden(); })) {
        setInputBlocked(true);
    } else {
        _onHUDHidden();
    }
    sfx_manager::setMusic(sfx_manager::MusicBattle, 1, false);
    mWaitForStartBattle = true;
    if (video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get())
        ads->showBanner();
}

void VYXBattlePage::_waitUnitsLoading() {
    mLoadingOverlay = ui_lib::empty::create("LoadingOverlay", {10.0f, 10.0f}, {0.0f, 0.0f});
    mLoadingOverlay->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Mode(0), true);
    getRoot()->addChild(mLoadingOverlay);
    UIElement* shade = ui_lib::image::create("glow_2", {0.0f, 0.0f}, 20.0f);
    shade->setAlpha(0.2f, false);
    shade->getProp<UIPImage>()->setColor(0xFF000000u);
    shade->setZOrder(1);
    mLoadingOverlay->addChild(shade);
    UIElement* spinner = ui_lib::image::create("Spinner", "unit_load", {0.0f, 0.0f});
    spinner->setZOrder(2);
    mLoadingOverlay->addChild(spinner);
    mSpinnerAffectors = UIAffectorsWrapper::create(spinner, -1);
    if (mSpinnerAffectors) {
        mSpinnerAffectors->addAffector(
            new TurnBaseRotateUIAffector(0.0f, std::numeric_limits<float>::infinity(), 0.08f, 30.0f));
        mSpinnerAffectors->finishCallback = [this](UIAffectorsWrapper*) { mSpinnerAffectors = nullptr; };
    }
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S25;
    style.color = 0xFFFFFFFFu;
    UIElement* text = ui_lib::text::createLocalized("Text", "IDS_BATTLE_REPLAY_LOADING", {800.0f, 0.0f},
                                                    style, {0.0f, 60.0f}, true);
    text->setZOrder(3);
    mLoadingOverlay->addChild(text);
    mOverlayAffectors = UIAffectorsWrapper::create(mLoadingOverlay, -1);
    if (mOverlayAffectors) {
        mOverlayAffectors->addAffector(
            new AlphaUIAffector(true, false, Ease::Linear, 0.0f, 0.2f, 0.0f, 1.0f));
        mOverlayAffectors->finishCallback = [this](UIAffectorsWrapper*) { mOverlayAffectors = nullptr; };
    }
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
    setInputBlocked(false);
    _createBattleHUD();
    if (mUnitsPanel)
        mUnitsPanel->_onBattleStarted();
    if (_startUIEffect(kChangeHUDShow, [this] { _onBattleHUDShown(); })) {
        setInputBlocked(true);
        return;
    }
    setInputBlocked(false);
    _onBattleHUDShown();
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
