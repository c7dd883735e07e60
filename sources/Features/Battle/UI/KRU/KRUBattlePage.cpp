#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/BattleUnitTooltip.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattleUnitSlots/BattleUnitSlotsView.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <utility>

namespace battle::ui {

namespace {

using uint = unsigned int;
using api::Battlefield;
using api::BattleState;

constexpr int kBattleConfig = 10;
constexpr int kBattleAtlases = 2;
// The ad place and the feature whose battles never show it.
constexpr auto kRatingArena = gameAPI::Feature::Type::RatingArena;
constexpr int kDrawOrderContent = 1;

using lib::isStarted;

float battleDuration() {
    if (config::getNum() <= kBattleConfig)
        return KRUBattlePage::kDefaultBattleTime;
    const plist::Elem battle(config::get(kBattleConfig));
    return battle.getElem("battle_time").getFloat(KRUBattlePage::kDefaultBattleTime);
}

} // namespace

KRUBattlePage::KRUBattlePage() {
    view::KRUBackground::rollVariants();
}

KRUBattlePage::~KRUBattlePage() {
    mAdCallback.reset();
    mAutoStartTimer.reset();
}

std::vector<String> KRUBattlePage::getRequiredPacks() {
    std::vector<String> packs{"common_0", "common", "battle"};
    const api::BattleContext* context = api::BattleContext::get();
    if (!context->isLoaded())
        return packs;
    view::mode_view::append(packs, view::KRUBattlefieldView::getBattlePacks(
                                       context->getCountry(), view::mode_view::bonusAbilities(*context)));
    view::mode_view::append(packs, view::KRUBattlefieldView::getAvailableUnitsPacks(context));
    view::mode_view::append(packs, view::KRUBattlefieldView::getAvailableCommandersPacks(context));
    return view::mode_view::sortedUnique(std::move(packs));
}

int KRUBattlePage::_getAtlasesSet() {
    return kBattleAtlases;
}

gameAPI::context::Mode KRUBattlePage::getContextMode() {
    return gameAPI::context::Mode::Attack;
}

// ---- Life

UIElement* KRUBattlePage::_createRootElem(const Params& params) {
    if (params.holds<gameAPI::context::Mode>())
        mMode = params.getValue<gameAPI::context::Mode>();
    else
        TOLMAR_SOFT_ASSERT(!"Invalid value type!");
    TOLMAR_SOFT_ASSERT((uint)mMode < (uint)gameAPI::context::Mode::Num);
    mHealthBars[0].reset();
    mHealthBars[1].reset();
    platform::setScreenDimming(false);
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), true);
    return ui_tools::createPageRootElem(getName());
}

void KRUBattlePage::_onShow() {
    // A battle left unreleased by its page (its init stopped early) goes first.
    if (Battlefield::findDefaultInstance())
        Battlefield::destroyDefaultInstance();
    Battlefield::setDefaultInstance(new api::KRUBattlefield());
    regEvent(event::number(event::Id::ScreenSizeChanged), [](void*) {
        render::get()->getCamera2D().setPosition({0.0f, 0.0f});
        if (view::BattlefieldView* battleView = view::getBattlefieldView())
            battleView->updateScale();
    });
    view::params::init(view::params::kKRU);
    BattleUIContext::destroyInstance();
    mUIContext = BattleUIContext::getInstance();
    mUnits.reset(_createUnitsPanel());
    mCommandersUI.reset(_createCommandersUI());
    BasePage::_onShow();
    render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    tolmar_fmod::setListenerPos({0.0f, 0.0f});
    UIElement* content = ui_tools::createElem("__content", kDrawOrderContent, getRoot(),
                                              ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    BattleUnitTooltip::create(getRoot());
    _createBeforeBattleHUD();
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, true);
}

void KRUBattlePage::_initBattle(bool withView) {
    if (vary::hasQueue(kBattleQueue)) {
        vary::clearQueue(kBattleQueue);
        vary::clearQueue(kPauseQueue);
    } else {
        vary::createQueue(kBattleQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_QUEUE"});
        vary::createQueue(kPauseQueue, {128, 0.01f, 0.05f, "VARY_BATTLE_PAUSE_QUEUE"});
    }
    vary::setQueuePaused(kBattleQueue, true);
    Battlefield* battlefield = Battlefield::getDefaultInstance();
    if (!battlefield)
        return;
    view::destroyBattlefieldView();
    auto* battleView = new view::KRUBattlefieldView(getRoot());
    view::setBattlefieldView(battleView);
    if (!withView) {
        battlefield->addListener(this);
        battlefield->init(nullptr, nullptr, battleDuration());
        return;
    }
    mTranslator = std::make_unique<proxy::BattlefieldAPITranslator>(*battlefield);
    mTranslator->addListener(battleView);
    battlefield->addListener(mTranslator.get());
    battlefield->addListener(this);
    battlefield->init(nullptr, nullptr, battleDuration());
    if (api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
        battleView->getUnitSlotsView()->init(!_isAutoBattle(), slots->getSlots(Team::Left),
                                             slots->getSlots(Team::Right), battleView);
    // Filter 0: every unit.
    mUnits->_fillCards(units_logic::ui::lib::UnitsFilterType(0));
}

void KRUBattlePage::_onClose() {
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), false);
    BattleUnitTooltip::destroy();
    mUnits.reset();
    mCommandersUI.reset();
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
    vary::removeQueue(kBattleQueue);
    vary::removeQueue(kPauseQueue);
    if (Battlefield::findDefaultInstance())
        Battlefield::destroyDefaultInstance();
    if (!mKeepPacks)
        if (PacksManager* packs = PacksManager::find())
            packs->applyPackStates(false);
    BattleUIContext::destroyInstance();
    mUIContext = nullptr;
}

// ---- Frames

bool KRUBattlePage::_onUpdate(float dt) {
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (isStarted(battlefield)) {
        if (UIElement* clock = getRoot()->getChildByPath("__content.Time.Panel.Value"))
            ui_tools::changeText(
                clock, ui_tools::timeToClockString(int64_t(battlefield->getBattleTime()), false).data());
        const api::BattleContext* context = battlefield->getContext();
        const bool ratingArena = context && context->getFeatureType() == kRatingArena;
        if (!ratingArena && battlefield->getState() == BattleState::Running &&
            video_ads::ui::lib::isMegaForceAdDue(true)) {
            const std::weak_ptr<const int> alive = getLivenessToken();
            mAdCallback = std::make_shared<std::function<void(bool)>>([this, alive](bool) {
                if (alive.expired() || !std::exchange(mPausedByAd, false))
                    return;
                if (Battlefield* current = Battlefield::findDefaultInstance())
                    current->setPaused(false);
            });
            if (video_ads::ui::lib::tryShowMegaForceAd(true, mAdCallback, false)) {
                battlefield->setPaused(true);
                mPausedByAd = battlefield->getState() == BattleState::Paused;
            }
        }
        for (const Team team : {Team::Left, Team::Right}) {
            int current = 0;
            int maximum = 0;
            battlefield->getPower(team, current, maximum);
            if (const std::unique_ptr<BattleHealthBar>& bar = mHealthBars[int(team)])
                bar->setHealth(unsigned(std::max(current, 0)), unsigned(std::max(maximum, 0)), current <= 0);
        }
        if (mCommandersUI)
            mCommandersUI->update(dt);
    }
    mRefreshClock += dt;
    if (mRefreshClock > 1.0f) {
        mRefreshClock = 0.0f;
        onUpdateUnits();
    }
    return true;
}

// ---- Army power and auras

void KRUBattlePage::_writeArmyPower(Team team) {
    UIElement* value =
        getRoot() ? getRoot()->getChildByPath(String("__content.ArmyPower_%d.Value", int(team)).data())
                  : nullptr;
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!value || !battlefield)
        return;
    unsigned power = 0;
    if (const api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
        for (const api::BattleUnitSlot& slot : slots->getSlots(team))
            if (const api::BattleUnit* unit = slot.getBattleUnit())
                power += unit->getPower();
    for (const Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(team))
        if (const std::shared_ptr<gameAPI::Commander> commander = slot.getCommander())
            power += commander->getPower(commander->getLevel(), commander->getTier());
    ui_tools::changeText(value, ui_tools::numberToString(power, true).data());
}

void KRUBattlePage::_writeAuraCounters() {
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!battlefield || !getRoot())
        return;
    const std::pair<const char*, Team> counters[] = {
        {"__content.PlayerAurasBtn.Panel.Amount", Team::Left},
        {"__content.OpponentAurasBtn.Panel.Amount", Team::Right}};
    for (const auto& [path, team] : counters)
        if (UIElement* amount = getRoot()->getChildByPath(path))
            ui_tools::changeText(amount,
                                 ui_tools::numberToString(battlefield->getAuras(team).size(), false).data());
}

void KRUBattlePage::_onArmyChanged(Team team) {
    _writeArmyPower(team);
    _writeAuraCounters();
}

// ---- Battlefield listener

void KRUBattlePage::onUnitDeath() {
    _writeAuraCounters();
}

void KRUBattlePage::onUpdateUnits() {
    _writeArmyPower(Team::Left);
    _writeArmyPower(Team::Right);
    _writeAuraCounters();
    if (mBattleStarted)
        return;
    if (mUnits) {
        mUnits->_updateMarkers();
        mUnits->_updateNotifications();
    }
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    const bool ready = battleView && battleView->isLoaded();
    if (UIElement* start = getRoot() ? getRoot()->getChildByPath("__content.StartBtn") : nullptr)
        start->setDisabled(!ready, true);
    if (ready && _isAutoBattle())
        mAutoStartTimer = VantorTimer::create([this] { _startBattle(); }, false, "", kAutoStartDelay);
}

void KRUBattlePage::onUpdateCommanders() {
    if (!mUnits)
        return;
    mUnits->updateCommanderSlots();
    mUnits->_updateMarkers();
    mUnits->_updateNotifications();
}

void KRUBattlePage::onCommanderBonus(int commanderUid, float progress) {
    if (mCommandersUI)
        mCommandersUI->setCommanderProgress(unsigned(commanderUid), progress);
}

void KRUBattlePage::onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) {
    if (info.reason == gameAPI::BattleFinishReason::Surrender)
        return;
    page_manager::closePopups(true, true);
    if (mUIContext)
        mUIContext->showDebriefing(info, lib::finishedDebriefing(rewards));
}

// ---- Popups, back button, leaving and restarting

void KRUBattlePage::onBackButtonPressed() {
    if (!_isInputAllowed())
        return;
    if (isStarted(Battlefield::findDefaultInstance()))
        _openPausePopup();
    else
        _onCloseButton();
}

void KRUBattlePage::_openPausePopup() {
    // The pause is the player's from now on, whoever made it.
    mPausedByAd = false;
    _showPausePopup([this] { _leave(); }, [this] { _restart(); });
}

void KRUBattlePage::_leave() {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->surrender();
    if (!_onLeaveBattle())
        page_context::goBackFromBattle(0, false);
}

void KRUBattlePage::_restart() {
    if (!_mayRestart())
        return;
    mKeepPacks = true;
    page_context::gotoBattlePage(int(mMode));
}

void KRUBattlePage::_onCloseButton() {
    if (mUIContext)
        mUIContext->closeBeforeBattle([this] { _leave(); });
}

// ---- Touches

bool KRUBattlePage::_processInputEvent(InputEvent& touch) {
    if (!BasePage::_processInputEvent(touch))
        return false;
    return _onUnhandledInput(touch);
}

bool KRUBattlePage::_onUnhandledInput(InputEvent& touch) {
    if (BattleUnitTooltip::onTouch(touch))
        return false;
    // Any other touch that begins closes the tooltip.
    if (touch.kind == 0)
        BattleUnitTooltip::hide();
    return mUnits ? mUnits->onInput(touch) : true;
}

BattlePageUnits* KRUBattlePage::_createUnitsPanel() {
    return new BattlePageUnits(this);
}

KRUBattleCommandersUI* KRUBattlePage::_createCommandersUI() {
    return new KRUBattleCommandersUI(this);
}

void registerKRUBattlePage() {
    static KRUBattlePageCreator<KRUBattlePage> creator;
}

} // namespace battle::ui
