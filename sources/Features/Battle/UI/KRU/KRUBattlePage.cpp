#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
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
    std::vector<String> packs = lib::kruBattlePacks();
    // Without a battle the common packs keep their order.
    if (!api::BattleContext::get()->isLoaded())
        return packs;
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
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), true);
    return ui_tools::createPageRootElem(getName());
}

void KRUBattlePage::_onShow() {
    _openBattle(new api::KRUBattlefield(), view::params::kKRU);
    mUnits.reset(_createUnitsPanel());
    mCommandersUI.reset(_createCommandersUI());
    _showStage([] { return glm::vec2(0.0f, 0.0f); });
    _createBeforeBattleHUD();
    sfx_manager::setMusic(sfx_manager::MusicBattle, 0, true);
}

void KRUBattlePage::_initBattle(bool withView) {
    _prepareBattleQueues(true);
    Battlefield* battlefield = Battlefield::getDefaultInstance();
    if (!battlefield)
        return;
    if (!withView) {
        view::destroyBattlefieldView();
        view::setBattlefieldView(new view::KRUBattlefieldView(getRoot()));
        battlefield->addListener(this);
        battlefield->init(nullptr, nullptr, battleDuration());
        return;
    }
    auto* battleView = static_cast<view::KRUBattlefieldView*>(
        _attachBattleView(*battlefield, *this, [this] { return new view::KRUBattlefieldView(getRoot()); }));
    battlefield->init(nullptr, nullptr, battleDuration());
    if (api::BattleUnitSlotsBase* slots = battlefield->getUnitSlots())
        battleView->getUnitSlotsView()->init(!_isAutoBattle(), slots->getSlots(Team::Left),
                                             slots->getSlots(Team::Right), battleView);
    // Filter 0: every unit.
    mUnits->_fillCards(units_logic::ui::lib::UnitsFilterType(0));
}

void KRUBattlePage::_onClose() {
    InGameNotification::setPaused(InGameNotification::Type(kBattleToasts), false);
    mUnits.reset();
    mCommandersUI.reset();
    _endBattle(true);
    _releaseBattle();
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
            mAdCallback = std::make_shared<std::function<void(bool)>>(_adResumer());
            if (video_ads::ui::lib::tryShowMegaForceAd(true, mAdCallback, false)) {
                battlefield->setPaused(true);
                mPausedByAd = battlefield->getState() == BattleState::Paused;
            }
        }
        _updateHealthBars(*battlefield);
        _auditField();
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
    _handOverFinish(info, rewards);
}

// ---- Popups, back button, leaving and restarting

void KRUBattlePage::onBackButtonPressed() {
    _onBackButton([this] { _openPausePopup(); }, [this] { _onCloseButton(); });
}

void KRUBattlePage::_openPausePopup() {
    _showPausePopup([this] { _leave(); }, [this] { _restart(); });
}

void KRUBattlePage::_leave() {
    if (Battlefield* battlefield = Battlefield::findDefaultInstance())
        battlefield->surrender();
    if (!_onLeaveBattle())
        page_context::goBackFromBattle(0, false);
}

void KRUBattlePage::_restart() {
    if (_mayRestart())
        _reopenForRestart(int(mMode));
}

void KRUBattlePage::_onCloseButton() {
    if (mUIContext)
        mUIContext->closeBeforeBattle([this] { _leave(); });
}

// ---- Touches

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
