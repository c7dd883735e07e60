// The trench assault page's two HUDs, their effects and the start between them.
#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/UI/BattleAutocast.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"
#include "sources/Features/Battle/UI/QOR/QORBattleCommandersUI.h"
#include "sources/Features/Battle/UI/QOR/QORBattleHelpPopup.h"
#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

using api::Battlefield;
using Button = ui_lib::button::Color;
using lib::placed;

// The nine-way align: horizontal + 3 × vertical.
constexpr unsigned kTopCentre = 1, kTopRight = 2, kBottomLeft = 6, kBottomCentre = 7;

constexpr int kOnboardingConfig = 52;
// Screens at least this high show the hints where they were laid out.
constexpr float kHintsFullHeight = 790.0f;

constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
constexpr lib::LoadingVeil::Look kVeil{"Empty", "Image", -1.0f, false, true, false};

UIElement* findIn(const BasePage& page, const char* path) {
    return page.getRoot() ? page.getRoot()->getChildByPath(path) : nullptr;
}

void showHelp() {
    PopupPage::show(QORBattleHelpPopup::kPageName, nullptr);
}

// Before the configured mission the page chooses the army by itself.
bool beforeAutoSelectionMission() {
    // Without the setting the player always chooses the army.
    const plist::Elem mission = [] {
        const config::OptionalKeys optional;
        return api::remoteConfig(kOnboardingConfig).getElem("mission_for_auto_selection_units");
    }();
    if (!mission.isValid())
        return false;
    const int stage = mission.getElem("stage").getInt(0);
    const int number = mission.getElem("mission").getInt(0);
    const auto* campaign = campaign::api::CampaignFacts::get();
    return !campaign || !campaign->isMissionReached(uint32_t(stage - 1), uint32_t(number));
}

bool battleHintsEnabled() {
    return api::remoteConfig(kOnboardingConfig).getElem("battle_hint_enabled").getBool(true);
}

void addHint(UIElement* hints, const char* name, const char* image, float x) {
    UIElement* hint = ui_lib::image::create(name, image, {x, 12.0f});
    hint->getProp<UIPButton>()->setClickCallback(showHelp);
    UIElement* icon = ui_lib::image::create("Image", "button_icon_help", {156.0f, -162.0f});
    icon->setAlpha(0.5f, false);
    hint->addChild(icon);
    hints->addChild(hint);
}

} // namespace

// ---- Before the battle

void QORBattlePage::_createBeforeBattleHUD() {
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    const bool battleContext = api::BattleContext::get()->isLoaded();
    TOLMAR_SOFT_ASSERT(battleContext);
    lib::addGradient(content, kTopCentre, true, 100.0f);
    _initBattlefield(true);
    if (beforeAutoSelectionMission())
        _autoSelect(false);
    mUnitsPanel->createBeforeBattleHUD();
    content->addChild(_createStartButton());
    lib::addCloseButton(content, [this] { _onCloseButton(); });
    placed(content,
           ui_lib::button::createIcon("HelpBtn", Button::Color5, "button_icon_help", showHelp, {93.0f, 32.0f},
                                      false),
           kTopRight);
    String autoIcon("button_icon_auto_lng");
    placed(content,
           ui_lib::button::createIcon(
               "AutoSelectBtn", Button::Color5, ui_tools::replaceLangSuffix(autoIcon).data(),
               [this] { _autoSelect(false); }, {94.0f, lib::getBottomInset() + 180.0f}, false),
           kBottomLeft);
    lib::addVersus(content);
    lib::addArmyPowerPanel(content, Team::Left);
    lib::addArmyPowerPanel(content, Team::Right);
    lib::addEnemyArmyButton(content, 229.0f);
    if (battleHintsEnabled()) {
        UIElement* hints = ui_lib::empty::create("BattleHints", glm::vec2(10.0f), glm::vec2(0.0f));
        content->addChild(hints);
        hints->getProp<UIPScreenResizable>()->setCallback(
            [](UIElement* element) {
                const float height = render::get()->getScreenSize().y;
                element->setPos(
                    {0.0f, height < kHintsFullHeight ? -(kHintsFullHeight - height) / 2.0f : 0.0f});
            },
            true);
        addHint(hints, "Hint1", "battle_hint_1", -350.0f);
        addHint(hints, "Hint2", "battle_hint_2", 350.0f);
    }
    onUpdateUnits();
    _updateAurasAmounts();
}

UIElement* QORBattlePage::_createStartButton() {
    UIElement* start = ui_lib::button::create("StartBtn", ui_lib::button::Type::Normal, Button::Color3,
                                              "IDS_COMMON_BUTTON_TO_BATTLE", nullptr, {0.0f, 0.0f});
    start->setAlignAndAnchor(ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    return start;
}

void QORBattlePage::onUpdateUnits() {
    if (!_refreshArmies())
        return;
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    const bool ready = slots && slots->isComplete(Team::Left);
    if (UIElement* start = findIn(*this, "__content.StartBtn")) {
        start->setSaturation(ready ? 1.0f : 0.0f, true);
        if (ready)
            start->getProp<UIPButton>()->setClickCallback([this] { _startBattle(); });
        else
            start->getProp<UIPButton>()->setClickCallback([] {
                InGameNotification::show(ui_tools::localize("IDS_QOR_BATTLE_BEFORE_BATTLE_SELECT_UNITS"));
            });
    }
    if (mWaitForStartBattle && _unitPacksLoaded())
        _startBattle();
}

void QORBattlePage::_updateArmyPower(Team team) {
    UIElement* value = findIn(*this, String("__content.ArmyPower_%d.Value", int(team)).data());
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!value || !battlefield)
        return;
    uint32_t power = 0;
    if (api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
        power = slots->getPower(team);
    for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(team))
        if (const std::shared_ptr<gameAPI::Commander> commander = slot.getCommander())
            power =
                lib::addSaturated(power, commander->getPower(commander->getLevel(), commander->getTier()));
    ui_tools::changeText(value, ui_tools::numberToString(power, true).data());
}

// ---- The start

bool QORBattlePage::_unitPacksLoaded() const {
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    return battleView && battleView->isLoaded();
}

void QORBattlePage::_startBattle() {
    _runStart(true);
}

void QORBattlePage::_runStart(bool fillCommanders) {
    // One fill per start: a fill the slots refuse must not start another.
    if (fillCommanders && _hasFreeCommanderChoice()) {
        _autoSelect(true);
        TOLMAR_SOFT_ASSERT(!mWaitForStartBattle);
        if (_unitPacksLoaded())
            _runStart(false);
        else
            _waitUnitsLoading();
        return;
    }
    _addChangeHUDPatterns();
    if (!_unitsReadyToStart())
        return;
    if (view::BattlefieldView* battleView = view::getBattlefieldView())
        battleView->hideSquadInfoPanels();
    _turnToBattle(kChangeHUDHide, [this] { _showBattleHUD([this] { _onHUDShown(); }); });
}

void QORBattlePage::_waitUnitsLoading() {
    mLoadingVeil.show(getRoot(), kVeil);
    _addChangeHUDPatterns();
    // The before-battle HUD goes while the packs load; the veil then takes
    // no touch, so input opens again once it has gone.
    _runHoldingInput(kChangeHUDHide, [this] { setInputBlocked(false); });
    mWaitForStartBattle = true;
}

void QORBattlePage::_onHUDShown() {
    setInputBlocked(false);
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    // The cards first: the start reports each order's progress to them.
    if (mCommandersUI)
        mCommandersUI->createBattleHUD(nullptr);
    if (battlefield)
        battlefield->start();
    if (mUnitsSpawnUI)
        mUnitsSpawnUI->refresh();
    if (battlefield)
        battlefield->applyCommanderBonuses();
    BattleAutocast::applySavedSetting();
    if (mCommandersUI)
        mCommandersUI->refresh();
    _onBattleStartFinished();
}

// ---- The battle HUD

void QORBattlePage::_createBattleHUD() {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (auto* qor = dynamic_cast<api::QORBattlefield*>(battlefield))
        qor->applyHQHealth();
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    lib::addGradient(content, kTopCentre, true, 100.0f);
    lib::addGradient(content, kBottomCentre, false, 215.0f);
    lib::addPauseButton(content, [this] { _openPausePopup(); });
    if (commanders_logic::api::CommandersLogic::isTrenchAssaultCommandersEnabled())
        if (UIElement* autocast = BattleAutocast::createButton())
            content->addChild(autocast);
    const unsigned elapsed = battlefield ? unsigned(battlefield->getBattleTime()) : 0u;
    lib::addBattleClock(content, ui_tools::timeToClockString(elapsed, false).data());
    for (Team team : {Team::Left, Team::Right})
        mHealthBars[int(team)] =
            lib::addTeamCorner(content, team, battlefield, [this, team] { _showAurasPopup(team); });
    if (battlefield)
        battlefield->setSpeed(true, true, 1.0f);
    _updateAurasAmounts();
}

void QORBattlePage::_showAurasPopup(Team team) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!battlefield)
        return;
    _showPausingPopup(BattleAurasPopup::kPageName, Params(lib::aurasPopupInfo(*battlefield, team, true)));
}

} // namespace battle::ui
