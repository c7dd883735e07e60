// The KRU battle page's two HUDs, their effects and the start between them.
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/UI/BattleAutocast.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/KRU/KRUFormationAutoSelect.h"
#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

using api::Battlefield;
using Button = ui_lib::button::Color;
using lib::addAuraPanel;
using lib::addGradient;
using lib::placed;

// The nine-way align: horizontal + 3 × vertical.
constexpr unsigned kTopCentre = 1, kTopRight = 2, kBottomLeft = 6, kBottomCentre = 7;

// The help button's attention marker.
constexpr uint32_t kHelpPossibility = 147;

constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
constexpr const char* kChangeHUDShow = "ChangeHUD_Show";

} // namespace

// ---- Before the battle

void KRUBattlePage::_createBeforeBattleHUD() {
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    const bool battleContext = api::BattleContext::get()->isLoaded();
    TOLMAR_SOFT_ASSERT(battleContext);
    addGradient(content, kTopCentre, true, 100.0f);
    _initBattle(true);
    const bool automatic = _isAutoBattle();
    if (!automatic) {
        _createStartButton();
        lib::addCloseButton(content, [this] { _onCloseButton(); });
        UIElement* help =
            placed(content,
                   ui_lib::button::createIcon(
                       "HelpBtn", Button::Color5, "button_icon_help",
                       [] { PopupPage::show("BattleHelpPopup", nullptr); }, {93.0f, 32.0f}, false),
                   kTopRight);
        UIElement* marker = UIPNotification::createForPossibility(kHelpPossibility, {-20.0f, -20.0f}, 1.0f);
        UIPNotification::addExtraIcon(marker);
        help->addChild(marker);
    }
    const float bottomRow = 180.0f + lib::getBottomInset();
    if (_hasFormations())
        placed(content,
               ui_lib::button::createIcon(
                   "FormationBtn", Button::Color5, "button_icon_formation",
                   [] { PopupPage::show("KRUBattleFormationsPopup", nullptr); }, {34.0f, bottomRow}, false),
               kBottomLeft);
    String autoIcon("button_icon_auto_lng");
    placed(content,
           ui_lib::button::createIcon(
               "AutoSelectBtn", Button::Color5, ui_tools::replaceLangSuffix(autoIcon).data(),
               [this] { _autoSelect(); }, {94.0f, bottomRow}, false),
           kBottomLeft);
    lib::addVersus(content);
    const auto auraButton = [this, content](const char* name, Team team, float x) {
        UIElement* button = ui_lib::button::createIcon(
            name, Button::Color5, "button_icon_aura", [this, team] { _showAurasPopup(team, false); },
            {x, 32.0f}, false);
        placed(content, button, kTopCentre);
        addAuraPanel(button, "0");
    };
    auraButton("PlayerAurasBtn", Team::Left, -229.0f);
    lib::addArmyPowerPanel(content, Team::Left);
    auraButton("OpponentAurasBtn", Team::Right, 229.0f);
    lib::addArmyPowerPanel(content, Team::Right);
    lib::addEnemyArmyButton(content, 289.0f);
    if (!automatic && mUnitsPanel)
        mUnitsPanel->createBeforeBattleHUD();
    _writeArmyPower(Team::Left);
    _writeArmyPower(Team::Right);
    _updateAurasAmounts();
}

void KRUBattlePage::_autoSelect() {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        autoSelectFormation(*battlefield, api::BattleContext::get()->getSquad(Team::Left));
}

void KRUBattlePage::_createStartButton() {
    UIElement* start = ui_lib::button::create("StartBtn", ui_lib::button::Type::Normal, Button::Color3,
                                              "IDS_COMMON_BUTTON_TO_BATTLE", [this] { _startBattle(); },
                                              {0.0f, -80.0f - lib::getBottomInset()});
    start->setDisabled(true, true);
    getRoot()->findChild("__content")->addChild(start);
}

void KRUBattlePage::_showAurasPopup(Team team, bool pause) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!battlefield)
        return;
    const Params info(lib::aurasPopupInfo(*battlefield, team, true));
    if (pause)
        _showPausingPopup(BattleAurasPopup::kPageName, info);
    else
        PopupPage::show(BattleAurasPopup::kPageName, info, nullptr);
}

// ---- The start

void KRUBattlePage::_startBattle() {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    const api::BattleUnitSlotsBase* slots = battlefield ? battlefield->getUnitSlots() : nullptr;
    if (!slots || !slots->hasBattleUnits(Team::Left)) {
        InGameNotification::show(ui_tools::localize("IDS_BATTLE_NOTIFICATION_SELECT_HEROES"));
        return;
    }
    event::send<game_event::Id::BattlePageStarted>();
    mBattleStarted = true;
    mAutoStartTimer.reset();
    _addChangeHUDPatterns();
    _runHoldingInput(kChangeHUDHide, [this] { _onHUDHidden(); });
    sfx_manager::setMusic(sfx_manager::MusicBattle, 1, false);
}

void KRUBattlePage::_onHUDHidden() {
    setInputBlocked(false);
    _createBattleHUD();
    BattleUnitTooltip::hide();
    if (mUnitsPanel)
        mUnitsPanel->_onBattleStarted();
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->applyCommanderBonuses();
    if (mCommandersUI)
        mCommandersUI->refresh();
    _runHoldingInput(kChangeHUDShow, [this] { _onHUDShown(); });
}

void KRUBattlePage::_onHUDShown() {
    setInputBlocked(false);
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->start();
    BattleAutocast::applySavedSetting();
}

// ---- The battle HUD

void KRUBattlePage::_createBattleHUD() {
    UIElement* content = getRoot()->findChild("__content");
    content->removeAllChildren(true);
    addGradient(content, kTopCentre, true, 100.0f);
    addGradient(content, kBottomCentre, false, 215.0f);
    if (mCommandersUI)
        mCommandersUI->createBattleHUD(nullptr);
    if (_canPause())
        lib::addPauseButton(content, [this] { _openPausePopup(); });
    if (UIElement* autocast = BattleAutocast::createButton())
        content->addChild(autocast);
    mSpeedUp.draw(content);
    lib::addBattleClock(content, "00:00");
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    for (Team team : {Team::Left, Team::Right})
        mHealthBars[int(team)] = lib::addTeamCorner(content, team, battlefield,
                                                    [this, team] { _showAurasPopup(team, _canPause()); });
    _updateAurasAmounts();
}

} // namespace battle::ui
