#include "sources/Features/Battle/UI/BattlePageBase.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "TolmarEngine/native/ui/ui_audit.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <utility>

namespace battle::ui {

namespace {

using uint = unsigned int;
using api::Battlefield;

constexpr int kDrawOrderContent = 1;
constexpr int kBattleAtlases = 2;

constexpr const char* kShowHUD = "ShowHUD";
constexpr const char* kHideHUD = "HideHUD";
constexpr const char* kChangeHUDHide = "ChangeHUD_Hide";
constexpr const char* kChangeHUDShow = "ChangeHUD_Show";

bool canRestartBattle(uint32_t& neededVipLevel) {
    neededVipLevel = 0;
    gameAPI::AttackingFeature* feature = api::BattleContext::get()->getFeature();
    return feature && feature->canRestartBattle(&neededVipLevel);
}

} // namespace

BattlePageBase::BattlePageBase() = default;

BattlePageBase::BattlePageBase(const HUDEffects& effects) : mHUDEffects(effects) {}

BattlePageBase::~BattlePageBase() = default;

bool BattlePageBase::_onDragInput(InputEvent& /*touch*/) {
    return false;
}

void BattlePageBase::_onArmyChanged(battle::Team /*team*/) {}

bool BattlePageBase::_canSetSlotUnit(const gameAPI::EquippedUnitWithState* /*unit*/) {
    return true;
}

int BattlePageBase::_getCardGestureMode() {
    return 2;
}

std::vector<UIElement*> BattlePageBase::_collectHUDElements() {
    updateForceInputEventElements();
    std::vector<UIElement*> elements;
    for (const ForceInputEventElement& entry : getForceInputEventElements())
        elements.push_back(entry.element);
    return elements;
}

void BattlePageBase::onPopupClosed(const std::string& name, const Params& /*result*/) {
    if (name != BattlePausePopup::kPageName && name != "BattleAurasPopup")
        return;
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->setPaused(false);
}

int BattlePageBase::_getAtlasesSet() {
    return kBattleAtlases;
}

gameAPI::context::Mode BattlePageBase::getContextMode() {
    return gameAPI::context::Mode::Attack;
}

UIElement* BattlePageBase::_createRootElem(const Params& params) {
    if (params.holds<gameAPI::context::Mode>())
        mMode = params.getValue<gameAPI::context::Mode>();
    else
        TOLMAR_SOFT_ASSERT(!"Invalid value type!");
    TOLMAR_SOFT_ASSERT((uint)mMode < (uint)gameAPI::context::Mode::Num);
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), true);
    return ui_tools::createPageRootElem(getName());
}

bool BattlePageBase::_processInputEvent(InputEvent& touch) {
    if (!BasePage::_processInputEvent(touch))
        return false;
    return _onUnhandledInput(touch);
}

bool BattlePageBase::_onUnhandledInput(InputEvent& touch) {
    if (BattleUnitTooltip::onTouch(touch))
        return false;
    if (touch.kind == 0)
        BattleUnitTooltip::hide();
    return mUnitsPanel ? mUnitsPanel->onInput(touch) : true;
}

// ---- HUD effects and the start

void BattlePageBase::_initShowUIEffect() {
    if (mHUDEffects.show[0].empty())
        return;
    _addShowHUDPattern();
    _startUIEffect(
        kShowHUD, [this] { _onShowHUDFinished(); }, -1);
}

void BattlePageBase::_initHideUIEffect() {
    if (mHUDEffects.hide[0].empty())
        return;
    if (!lib::isStarted(Battlefield::findDefaultInstance()))
        _addHideHUDPattern();
    _stopUIEffect(kShowHUD);
    _startUIEffect(kHideHUD, -1);
}

void BattlePageBase::_addShowHUDPattern() {
    if (ui_effects::hasPattern(getName(), kShowHUD))
        return;
    ui_effects::EffectInfo info(getName(), kShowHUD);
    float start = 0.3f;
    for (std::span<const lib::ShowRow> part : mHUDEffects.show)
        start = lib::addShowSteps(info, part, start);
    lib::addVersusSteps(info);
    ui_effects::addPattern(info);
}

void BattlePageBase::_addHideHUDPattern() {
    lib::addHidePattern(getName(), kHideHUD, mHUDEffects.hide, 0.3f, false);
}

void BattlePageBase::_addChangeHUDPatterns() {
    lib::addHidePattern(getName(), kChangeHUDHide, mHUDEffects.changeHide, 0.5f,
                        mHUDEffects.changeMovesAuras);
    lib::addShowPattern(getName(), kChangeHUDShow, mHUDEffects.changeShow, 0.5f, mHUDEffects.changePopIns);
}

void BattlePageBase::_runHoldingInput(const char* name, std::function<void()> then) {
    if (_startUIEffect(name, then, -1))
        setInputBlocked(true);
    else
        then();
}

bool BattlePageBase::_unitsReadyToStart() {
    BattleUnitTooltip::hide();
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    if (mWaitForStartBattle || (battleView && battleView->isLoaded()))
        return true;
    _waitUnitsLoading();
    return false;
}

void BattlePageBase::_turnToBattle(const char* hideEffect, std::function<void()> changeHUD) {
    event::send<game_event::Id::BattlePageStarted>();
    mBattleStarted = true;
    if (mWaitForStartBattle) {
        mLoadingVeil.lift();
        changeHUD();
    } else {
        _runHoldingInput(hideEffect, std::move(changeHUD));
    }
    sfx_manager::setMusic(sfx_manager::MusicBattle, 1, false);
    mWaitForStartBattle = true;
}

void BattlePageBase::_showBattleHUD(std::function<void()> then) {
    setInputBlocked(false);
    _createBattleHUD();
    if (mUnitsPanel)
        mUnitsPanel->_onBattleStarted();
    _runHoldingInput(kChangeHUDShow, std::move(then));
}

// ---- Battlefield listener

void BattlePageBase::onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) {
    _handOverFinish(info, rewards);
}

void BattlePageBase::onUnitDeath() {
    _updateAurasAmounts();
}

void BattlePageBase::onUpdateCommanders() {
    if (!mUnitsPanel)
        return;
    mUnitsPanel->updateCommanderSlots();
    mUnitsPanel->_updateMarkers();
    mUnitsPanel->_updateNotifications();
}

void BattlePageBase::onCommanderBonus(int commanderUid, float progress) {
    if (mCommandersUI)
        mCommandersUI->setCommanderProgress(unsigned(commanderUid), progress);
}

bool BattlePageBase::_refreshArmies() {
    _onArmyChanged(Team::Left);
    _onArmyChanged(Team::Right);
    if (mBattleStarted)
        return false;
    if (mUnitsPanel) {
        mUnitsPanel->_updateMarkers();
        mUnitsPanel->_updateNotifications();
    }
    return true;
}

void BattlePageBase::_updateAurasAmounts() {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    UIElement* root = getRoot();
    if (!battlefield || !root)
        return;
    const std::pair<const char*, Team> counters[] = {
        {"__content.PlayerAurasBtn.Panel.Amount", Team::Left},
        {"__content.OpponentAurasBtn.Panel.Amount", Team::Right}};
    for (const auto& [path, team] : counters)
        if (UIElement* amount = root->getChildByPath(path))
            ui_tools::changeText(amount,
                                 String::fromUInt(unsigned(battlefield->getAuras(team).size())).data());
}

// ---- Pause, back button and restart

bool BattlePageBase::_mayRestart() {
    uint32_t neededVipLevel = 0;
    if (canRestartBattle(neededVipLevel))
        return true;
    if (neededVipLevel != 0)
        InGameNotification::show(
            ui_tools::localizeWithParams("IDS_BATTLE_DEBRIEFING_NECESSARY_VIP_LEVEL",
                                         {{"&level", std::to_string(neededVipLevel), nullptr}})
                .c_str());
    return false;
}

void BattlePageBase::_showPausePopup(std::function<void()> quit, std::function<void()> restart) {
    uint32_t neededVipLevel = 0;
    BattlePausePopup::PopupBattleParam param;
    param.quit = std::move(quit);
    param.restart = std::move(restart);
    param.restartDisabled = !canRestartBattle(neededVipLevel);
    _showPausingPopup(BattlePausePopup::kPageName, Params(param));
}

void BattlePageBase::_showPausingPopup(const char* name, const Params& params) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (battlefield)
        battlefield->setPaused(true);
    mPausedByAd = false;
    if (!PopupPage::show(name, params, this) && battlefield)
        battlefield->setPaused(false);
}

std::function<void(bool)> BattlePageBase::_adResumer() {
    return [this, alive = getLivenessToken()](bool) {
        if (alive.expired() || !std::exchange(mPausedByAd, false))
            return;
        if (Battlefield* current = Battlefield::findDefaultInstance())
            current->setPaused(false);
    };
}

void BattlePageBase::onBackButtonPressed() {
    if (!_isInputAllowed())
        return;
    if (lib::isStarted(Battlefield::findDefaultInstance()))
        _openPausePopup();
    else
        _onCloseButton();
}

void BattlePageBase::_reopenForRestart(int mode) {
    mRestarting = true;
    page_context::gotoBattlePage(mode);
}

// ---- The battle's life

void BattlePageBase::_openBattle(Battlefield* battlefield, int viewParams) {
    if (Battlefield::findDefaultInstance())
        Battlefield::destroyDefaultInstance();
    Battlefield::setDefaultInstance(battlefield);
    BattleUnitTooltip::create(getRoot());
    view::params::init(viewParams);
    platform::setScreenDimming(false);
    BattleUIContext::destroyInstance();
    mUIContext = BattleUIContext::getInstance();
}

void BattlePageBase::_showStage(std::function<glm::vec2()> camera) {
    regEvent(event::number(event::Id::ScreenSizeChanged), [camera](void*) {
        render::get()->getCamera2D().setPosition(camera());
        if (view::BattlefieldView* battleView = view::getBattlefieldView())
            battleView->updateScale();
    });
    mHealthBars[0].reset();
    mHealthBars[1].reset();
    BasePage::_onShow();
    render::get()->getCamera2D().setPosition(camera());
    tolmar_fmod::setListenerPos({0.0f, 0.0f});
    UIElement* content = ui_tools::createElem("__content", kDrawOrderContent, getRoot(),
                                              ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
}

void BattlePageBase::_prepareBattleQueues(bool withPauseQueue) {
    if (vary::hasQueue(Battlefield::kBattleQueue)) {
        vary::clearQueue(Battlefield::kBattleQueue);
        if (withPauseQueue)
            vary::clearQueue(Battlefield::kPauseQueue);
    } else {
        vary::createQueue(Battlefield::kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
        if (withPauseQueue)
            vary::createQueue(Battlefield::kPauseQueue, {128, 0.01f, 0.05f, "VARY_BATTLE_PAUSE_QUEUE"});
    }
    vary::setQueuePaused(Battlefield::kBattleQueue, true);
}

view::BattlefieldView*
BattlePageBase::_attachBattleView(Battlefield& battlefield, api::BattlefieldListener& page,
                                  const std::function<view::BattlefieldView*()>& makeView) {
    view::destroyBattlefieldView();
    view::BattlefieldView* battleView = makeView();
    view::setBattlefieldView(battleView);
    mTranslator = std::make_unique<proxy::BattlefieldAPITranslator>(battlefield);
    mTranslator->addListener(battleView);
    battlefield.addListener(mTranslator.get());
    battlefield.addListener(&page);
    return battleView;
}

void BattlePageBase::_updateHealthBars(Battlefield& battlefield) {
    for (const Team team : {Team::Left, Team::Right}) {
        const std::unique_ptr<BattleHealthBar>& bar = mHealthBars[int(team)];
        if (!bar)
            continue;
        int current = 0;
        int maximum = 0;
        battlefield.getPower(team, current, maximum);
        bar->setHealth(unsigned(std::max(current, 0)), unsigned(std::max(maximum, 0)), current <= 0);
    }
}

void BattlePageBase::_auditField() {
    if (!ui_audit::isEnabled())
        return;
    if (const view::BattlefieldView* battleView = view::getBattlefieldView())
        mFieldAudit.run(*battleView, getName().c_str());
}

bool BattlePageBase::_handOverFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) {
    if (info.reason == gameAPI::BattleFinishReason::Surrender)
        return false;
    page_manager::closePopups(true, true);
    if (mUIContext)
        mUIContext->showDebriefing(info, lib::finishedDebriefing(rewards));
    return true;
}

void BattlePageBase::_endBattle(bool withPauseQueue) {
    platform::setScreenDimming(true);
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    // A lost battle the player did not leave through the debriefing is still
    // the feature's to hear.
    if (battlefield && battlefield->isFinished() &&
        battlefield->getFinishInfo().result < gameAPI::BattleResult::Num)
        battlefield->sendBattleResult();
    mTranslator.reset();
    view::destroyBattlefieldView();
    mHealthBars[0].reset();
    mHealthBars[1].reset();
    vary::removeQueue(Battlefield::kBattleQueue);
    if (withPauseQueue)
        vary::removeQueue(Battlefield::kPauseQueue);
    BattleUnitTooltip::destroy();
    if (Battlefield::findDefaultInstance())
        Battlefield::destroyDefaultInstance();
}

void BattlePageBase::_releaseBattle() {
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), false);
    if (!mRestarting)
        if (PacksManager* packs = PacksManager::find())
            packs->applyPackStates(false);
    BattleUIContext::destroyInstance();
    mUIContext = nullptr;
}

} // namespace battle::ui
