#include "sources/Features/Battle/Api/Battlefield.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace battle::api {
namespace {

constexpr int kModesConfig = 27;
constexpr int kQorKind = 1;
constexpr uint32_t kWinOneFactionQuest = 48;
constexpr uint32_t kKillFactionQuest = 62;

Team otherTeam(Team team) {
    return team == Team::Left ? Team::Right : Team::Left;
}

bool isPlayableFaction(gameAPI::Unit::Faction faction) {
    return int(faction) >= 0 && faction < gameAPI::Unit::Faction::None;
}

void notifyQuest(uint32_t type) {
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type(type), 1, 0);
}

// Quest 59 infantry, 61 tank, 60 artillery.
void notifyKillByType(gameAPI::Unit::Type type) {
    constexpr uint32_t kByType[] = {59, 61, 60};
    if (int(type) >= 0 && type < gameAPI::Unit::Type::Num)
        notifyQuest(kByType[int(type)]);
}

} // namespace

Battlefield* Battlefield::msDefaultInstance = nullptr;

Battlefield::Battlefield(int battleKind)
    : mCommanderOrdersManager(new CommanderOrdersManager(this, battleKind)), mBattleKind(battleKind) {
    mCommanderOrdersManager->start();
}

Battlefield::~Battlefield() {
    mCommanderOrdersManager->stop();
    delete mCommanderOrdersManager;
    mListeners.clear();
    // Bullets in flight go with the battle; each leaves the list as it goes.
    while (!mBullets.empty())
        delete mBullets.back();
    mBattleUnits.clear();
    delete mUnitSlots;
    _setState(BattleState::None);
    for (BattleUnit*& carrier : mAbilityCarriers)
        delete std::exchange(carrier, nullptr);
    mTimers.clear();
}

float Battlefield::getSpeed() const {
    if (!mBFVaryManager)
        return 1.0f;
    const float queueSpeed = mBFVaryManager->getQueueSpeed(kBattleQueue);
    const float scale = getTimeScale();
    return std::fabs(scale) < 0.001f ? queueSpeed : queueSpeed / scale;
}

void Battlefield::setSpeed(bool withPauseQueue, bool store, float factor) {
    if (store)
        mSpeedSetting = factor;
    if (!TOLMAR_SOFT_ASSERT(mBFVaryManager))
        return;
    const float queueSpeed = getTimeScale() * factor;
    mBFVaryManager->setQueueSpeed(kBattleQueue, queueSpeed);
    if (withPauseQueue)
        mBFVaryManager->setQueueSpeed(kPauseQueue, queueSpeed);
    _notify([&](BattlefieldListener& listener) { listener.onChangeSpeed(withPauseQueue, queueSpeed); });
}

void Battlefield::setPaused(bool paused) {
    // A finished battle stays finished: resuming it would let the mode finish it again.
    if (!isStarted() || isFinished())
        return;
    _setState(paused ? BattleState::Paused : BattleState::Running);
    if (mBFVaryManager) {
        mBFVaryManager->setQueuePaused(kBattleQueue, paused);
        mBFVaryManager->setQueuePaused(kPauseQueue, paused);
    }
}

void Battlefield::sendBattleResult() {
    if (!mContext || mContext->isTestAttack())
        return;
    if (!BATTLE_FAIL_TO(isFinished() && mFinishInfo.result < gameAPI::BattleResult::Num))
        return;
    if (mFinishInfo.result == gameAPI::BattleResult::Win && !mContext->isAsync() && mUnitSlots) {
        auto faction = gameAPI::Unit::Faction::Num;
        bool oneFaction = true;
        for (const BattleUnitSlot& slot : mUnitSlots->getSlots(Team::Left)) {
            const gameAPI::Unit& unit = slot.getUnitName();
            if (!unit.isValid())
                continue;
            const auto own = gameAPI::Unit::getFactionByName(unit.getName());
            oneFaction = oneFaction && (faction == gameAPI::Unit::Faction::Num || faction == own);
            faction = own;
        }
        if (oneFaction && isPlayableFaction(faction))
            notifyQuest(kWinOneFactionQuest + uint32_t(faction));
    }
    if (gameAPI::AttackingFeature* feature = mContext->getFeature())
        feature->onBattleFinished(mFinishInfo);
    mFinishInfo.result = gameAPI::BattleResult::Num;
}

void Battlefield::surrender() {
    if (!isStarted() || isFinished())
        return;
    _finish(gameAPI::BattleResult::Lose, gameAPI::BattleFinishReason::Surrender);
    sendBattleResult();
}

bool Battlefield::isStarted() const {
    return mState == BattleState::Running || mState == BattleState::Paused || mState == BattleState::Finished;
}

void Battlefield::notifyStartAbility(Ability* ability) {
    _notify([&](BattlefieldListener& listener) { listener.onStartAbility(ability); });
}

unsigned Battlefield::getBattleSeconds() const {
    const float seconds = mDuration - mTimeLeft;
    if (!(seconds > 0))
        return 0;
    return seconds < 4294967040.0f ? unsigned(seconds) : std::numeric_limits<unsigned>::max();
}

float Battlefield::getBattleTime() const {
    return std::max(mDuration - mTimeLeft, 0.0f);
}

BattleUnit* Battlefield::getBattleUnit(int uid) const {
    const auto it = std::find_if(mBattleUnits.begin(), mBattleUnits.end(),
                                 [uid](const BattleUnit* unit) { return unit->getUID() == uid; });
    if (!TOLMAR_SOFT_ASSERT(it != mBattleUnits.end()))
        return nullptr;
    return *it;
}

void Battlefield::addListener(BattlefieldListener* listener) {
    if (TOLMAR_SOFT_ASSERT(listener) && TOLMAR_SOFT_ASSERT(mListeners.canAdd()))
        mListeners.add(listener);
}

void Battlefield::notifyUnitAttack(BattleUnit* unit, BattleUnit* target) {
    _notify([&](BattlefieldListener& listener) { listener.onUnitAttack(unit, target); });
}

bool Battlefield::hasLiveUnitOfType(Team team, gameAPI::Unit::Type type, bool excludeHeadquarters, int line) {
    for (BattleUnit* unit : getUnits(team, line, false)) {
        if (unit->getHealth() > 0 && gameAPI::Unit::getTypeByName(unit->getUnit().getName()) == type &&
            !(excludeHeadquarters && unit->isHQ()))
            return true;
    }
    return false;
}

void Battlefield::clearUnitSlots(Team team) {
    if (mUnitSlots)
        mUnitSlots->removeAllUnits(team);
    _notify([](BattlefieldListener& listener) { listener.onUpdateUnits(); });
}

bool Battlefield::addVary(Vary* vary, int queue) {
    if (!TOLMAR_SOFT_ASSERT(mBFVaryManager))
        return false;
    return mBFVaryManager->add(vary, queue);
}

void Battlefield::addBullet(Bullet* bullet) {
    mBullets.push_back(bullet);
}

void Battlefield::removeBullet(Bullet* bullet) {
    const auto it = std::find(mBullets.begin(), mBullets.end(), bullet);
    if (it != mBullets.end())
        mBullets.erase(it);
}

void Battlefield::onChangeHP(const BattleUnit& unit) {
    for (BattleUnit* other : mBattleUnits)
        other->onUnitChanged(unit);
    if (unit.getHealth() > 0)
        return;
    for (const Aura& aura : unit.getAuras()) {
        for (BattleUnit* affected : getUnits(_auraTeam(unit, aura), -1, false))
            affected->removeAurasOf(&aura);
    }
    _notify([](BattlefieldListener& listener) { listener.onUnitDeath(); });
    if (!mContext || mContext->isAsync() || unit.getCurrentTeam() != Team::Right || unit.mNotCounted)
        return;
    const gameAPI::Unit::Name name = unit.getUnit().getName();
    notifyKillByType(gameAPI::Unit::getTypeByName(name));
    const auto faction = gameAPI::Unit::getFactionByName(name);
    if (isPlayableFaction(faction))
        notifyQuest(kKillFactionQuest + uint32_t(faction));
}

Team Battlefield::_auraTeam(const BattleUnit& unit, const Aura& aura) {
    return aura.positive ? unit.getCurrentTeam() : otherTeam(unit.getCurrentTeam());
}

void Battlefield::_spreadAuras() {
    for (BattleUnit* unit : getUnits(Team::Both, -1, false))
        _spreadAurasOf(*unit, nullptr);
}

void Battlefield::_spreadAurasOf(const BattleUnit& unit, BattleUnit* onto) {
    for (const Aura& aura : unit.getAuras()) {
        const ModifierType type = aura.getModifierType();
        if (type == ModifierType::Num)
            continue;
        for (BattleUnit* affected : getUnits(_auraTeam(unit, aura), -1, false)) {
            if (!onto || affected == onto)
                affected->addAura(&aura, type, aura.getSignedValue());
        }
    }
}

SimpleArray<Aura, 32> Battlefield::getAuras(Team) const {
    return {};
}

std::vector<std::shared_ptr<gameAPI::Commander>> Battlefield::getCommanders(Team team) const {
    std::vector<std::shared_ptr<gameAPI::Commander>> commanders;
    for (const CommanderSlot& slot : getCommanderSlots(team)) {
        if (auto commander = slot.getCommander())
            commanders.push_back(std::move(commander));
    }
    return commanders;
}

void Battlefield::_updateTime(float dt) {
    if (mTimeLeft < 0)
        return;
    mTimeLeft -= dt;
    if (mTimeLeft < 0 && !isFinished())
        _finish(gameAPI::BattleResult::Lose, gameAPI::BattleFinishReason::TimeOut);
}

void Battlefield::_setState(BattleState state) {
    if (state == mState || !VANTOR_CHECK_ENUM(BattleState, state, 5))
        return;
    const BattleState old = std::exchange(mState, state);
    _notify([&](BattlefieldListener& listener) { listener.onChangeState(state, old); });
    for (BattleUnit* unit : mBattleUnits)
        unit->notifyBattleStateChanged(state, old);
}

Battlefield* Battlefield::getDefaultInstance() {
    TOLMAR_SOFT_ASSERT(msDefaultInstance != nullptr);
    return msDefaultInstance;
}

void Battlefield::setDefaultInstance(Battlefield* battlefield) {
    TOLMAR_SOFT_ASSERT(msDefaultInstance == nullptr);
    msDefaultInstance = battlefield;
}

void Battlefield::destroyDefaultInstance() {
    if (!TOLMAR_SOFT_ASSERT(msDefaultInstance != nullptr))
        return;
    delete std::exchange(msDefaultInstance, nullptr);
}

void Battlefield::destroy(Battlefield* battlefield) {
    if (battlefield && battlefield == msDefaultInstance)
        destroyDefaultInstance();
    else
        delete battlefield;
}

const Battlefield::CommanderSlots& Battlefield::getCommanderSlots(Team team) const {
    static const CommanderSlots none;
    return team == Team::Left || team == Team::Right ? mCommanderSlots[int(team)] : none;
}

bool Battlefield::hasCommanders(Team team) const {
    return !getCommanders(team).empty();
}

bool Battlefield::addCommander(Team team, std::shared_ptr<gameAPI::Commander> commander) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    for (CommanderSlot& slot : mCommanderSlots[int(team)]) {
        if (!slot.getCommander()) {
            setCommander(team, slot, std::move(commander));
            return true;
        }
    }
    return false;
}

void Battlefield::setCommander(Team team, CommanderSlot& slot,
                               std::shared_ptr<gameAPI::Commander> commander) {
    if (!BATTLE_CHECK_TEAM(team))
        return;
    slot.setCommander(std::move(commander));
    _notify([](BattlefieldListener& listener) { listener.onUpdateCommanders(); });
    _rebuildInventories();
}

Battlefield::CommanderSlot* Battlefield::findCommanderSlot(Team team, const gameAPI::Commander& commander) {
    if (!BATTLE_CHECK_TEAM(team))
        return nullptr;
    for (CommanderSlot& slot : mCommanderSlots[int(team)]) {
        const auto held = slot.getCommander();
        if (held && held->getUID() == commander.getUID())
            return &slot;
    }
    return nullptr;
}

bool Battlefield::hasCommander(Team team, gameAPI::Commander::Name name) const {
    const auto commanders = getCommanders(team);
    return std::any_of(commanders.begin(), commanders.end(),
                       [name](const auto& commander) { return commander->getName() == name; });
}

bool Battlefield::removeCommander(Team team, const gameAPI::Commander& commander) {
    CommanderSlot* slot = findCommanderSlot(team, commander);
    if (!slot)
        return false;
    setCommander(team, *slot, nullptr);
    return true;
}

void Battlefield::clearCommanders(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return;
    for (CommanderSlot& slot : mCommanderSlots[int(team)]) {
        if (slot.getCommander())
            setCommander(team, slot, nullptr);
    }
    _notify([](BattlefieldListener& listener) { listener.onUpdateCommanders(); });
}

void Battlefield::applyCommanderBonuses() {
    _rebuildInventories();
    for (const auto& commander : getCommanders(Team::Left)) {
        const uint32_t uid = commander->getUID();
        const float percent = mContext ? mContext->getSquad(Team::Left).getCommanderState(uid).energy : 0.0f;
        mCommanderOrdersManager->setEnergy(Team::Left, uid, percent);
        _notify(
            [&](BattlefieldListener& listener) { listener.onCommanderBonus(int(uid), 1 - percent / 100); });
    }
}

void Battlefield::notifyCommanderBonus(int commanderUid, float percent) {
    _notify(
        [&](BattlefieldListener& listener) { listener.onCommanderBonus(commanderUid, 1 - percent / 100); });
}

void Battlefield::setPausedByOrder(const OrderPositions& positions, float speedFactor, float duration) {
    const bool paused = std::fabs(speedFactor) < 0.001f;
    if (paused == mPausedByOrder)
        return;
    mPausedByOrder = paused;
    if (paused)
        setSpeed(false, false, 0);
    else
        setSpeed(true, true, mSpeedSetting);
    _notify([&](BattlefieldListener& listener) { listener.onSetPausedByOrder(paused, positions, duration); });
}

void Battlefield::notifyOrderEvent(int first, int second, int third) {
    _notify([&](BattlefieldListener& listener) { listener.onOrderEvent(first, second, third); });
}

BattleUnit* Battlefield::getAbilityCarrier(Team team) const {
    if (!BATTLE_CHECK_TEAM(team))
        return nullptr;
    BattleUnit* u = mAbilityCarriers[int(team)];
    TOLMAR_SOFT_ASSERT(u);
    return u;
}

void Battlefield::raiseMineId(int id) {
    mLastMineId = std::max(mLastMineId, id);
}

std::shared_ptr<Timer> Battlefield::createTimer(Timer::Callback callback, bool repeat, float interval,
                                                bool pauseQueue) {
    if (!TOLMAR_SOFT_ASSERT(mBFVaryManager))
        return {};
    auto timer = Timer::createIn(*mBFVaryManager, pauseQueue ? kPauseViewQueue : kBattleQueue,
                                 std::move(callback), repeat, "battle_timer", interval);
    Timer::addOwned(mTimers, timer);
    return timer;
}

bool Battlefield::_initBattle(BattleContext* context, VaryManager* manager, float duration, Vary* self) {
    if (!TOLMAR_SOFT_ASSERT(mState == BattleState::None))
        return false;
    mPausedByOrder = false;
    mBFVaryManager = manager ? manager : VaryManager::getDefaultManager();
    mContext = context ? context : BattleContext::get();
    mTypeCoefs = mContext->getTypeCoefs();
    if (mUnitSlots)
        mUnitSlots->reset();
    mDuration = mTimeLeft = duration;
    _setState(BattleState::Inited);
    for (Team team : {Team::Left, Team::Right})
        mAbilityCarriers[int(team)] = new BattleUnit(this, team, gameAPI::EquippedUnitWithState());
    _initCommanderSlots();
    _loadCommanders();
    if (!addVary(self, kBattleQueue)) {
        TOLMAR_SOFT_ASSERT(!"Fail to add battlefield to vary!");
        return false;
    }
    _rebuildInventories();
    return true;
}

bool Battlefield::_startBattle() {
    if (!TOLMAR_SOFT_ASSERT(mState == BattleState::Inited))
        return false;
    // With this seed (the battle_seed setting) a reported battle plays again.
    LOG_INFO("battle seed %llu", static_cast<unsigned long long>(mRandom.getSeed()));
    _spreadAuras();
    _setState(BattleState::Running);
    applyCommanderBonuses();
    return true;
}

bool Battlefield::_beginFinish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) {
    if (!BATTLE_FAIL_TO(!isFinished()))
        return false;
    _setState(BattleState::Finished);
    const gameAPI::AttackingFeature* feature = mContext ? mContext->getFeature() : nullptr;
    mFinishInfo.result = feature ? feature->countedResult(result) : result;
    mFinishInfo.reason = reason;
    mFinishInfo.battleSeconds = getBattleSeconds();
    mFinishInfo.ownerUnitStates.clear();
    mFinishInfo.enemyUnitStates.clear();
    for (const BattleUnit* unit : mBattleUnits) {
        const uint32_t uid = unit->getUnit().getUID();
        if (uid == 0 || unit->mNotCounted)
            continue;
        auto& states =
            unit->getTeam() == Team::Left ? mFinishInfo.ownerUnitStates : mFinishInfo.enemyUnitStates;
        const double health = double(std::max(unit->getHealth(), 0.0f));
        // Units summoned from one record share its uid: the server hears of
        // the record once, with the best health any of them kept.
        const auto same =
            std::find_if(states.begin(), states.end(),
                         [uid](const std::pair<uint32_t, double>& state) { return state.first == uid; });
        if (same == states.end())
            states.emplace_back(uid, health);
        else
            same->second = std::max(same->second, health);
    }
    mFinishInfo.commanderStates.clear();
    for (const auto& commander : getCommanders(Team::Left))
        mFinishInfo.commanderStates.emplace_back(
            commander->getUID(), mCommanderOrdersManager->getEnergy(Team::Left, commander->getUID()));
    return true;
}

void Battlefield::_endFinish() {
    _fillDebriefing(mFinishInfo.result);
    const gameAPI::Reward rewards = mDebriefing.reward;
    // The listeners see the result even after a victory was reported, which
    // clears it.
    const FinishInfo info = mFinishInfo;
    if (info.result == gameAPI::BattleResult::Win)
        sendBattleResult();
    _notify([&](BattlefieldListener& listener) { listener.onBattleFinish(info, rewards); });
}

void Battlefield::_fillDebriefing(gameAPI::BattleResult result) {
    mDebriefing = {};
    if (gameAPI::AttackingFeature* feature = mContext ? mContext->getFeature() : nullptr)
        feature->getBattleReward(result, mDebriefing);
}

void Battlefield::_initCommanderSlots() {
    if (mBattleKind == kQorKind) {
        const plist::Elem modes(config::getNum() > kModesConfig ? config::get(kModesConfig) : nullptr);
        if (!modes.getElemByPath("trench_assault.commanders_enabled").getBool(false))
            return;
    }
    for (Team team : {Team::Left, Team::Right}) {
        CommanderSlots& slots = mCommanderSlots[int(team)];
        slots.clear();
        for (unsigned index = 1; index <= kCommanderSlots; ++index)
            slots.emplace_back(int(index), team);
    }
    _notify([](BattlefieldListener& listener) { listener.onUpdateCommanders(); });
}

void Battlefield::_loadCommanders() {
    for (Team team : {Team::Left, Team::Right}) {
        const gameAPI::Squad& squad = mContext->getSquad(team);
        // In slot order: each commander set makes its orders' abilities, so
        // the same squads give the same battle whatever order the formation
        // lists its commanders in.
        for (CommanderSlot& slot : mCommanderSlots[int(team)]) {
            const uint32_t uid = squad.getFormation().getCommanderAt(uint32_t(slot.index));
            if (auto commander = uid ? squad.getCommander(uid) : nullptr)
                setCommander(team, slot, std::move(commander));
        }
    }
}

void Battlefield::_rebuildInventories() {
    auto left = std::make_shared<gameAPI::CommandersInventory>();
    auto right = std::make_shared<gameAPI::CommandersInventory>();
    for (const auto& commander : getCommanders(Team::Left))
        left->addCommander(*commander);
    for (const auto& commander : getCommanders(Team::Right))
        right->addCommander(*commander);
    BattleUnit* leftUnit = getAbilityCarrier(Team::Left);
    BattleUnit* rightUnit = getAbilityCarrier(Team::Right);
    if (!TOLMAR_SOFT_ASSERT(leftUnit && rightUnit))
        return;
    mCommanderOrdersManager->setInventories(left, right, leftUnit, rightUnit, mInventoriesFlag);
}

void Battlefield::_killUnit(BattleUnit& unit) {
    // What a killing blow deals; kind 2: taken from nobody.
    constexpr float kKillDamage = 100000;
    constexpr int kKillDamageKind = 2;
    // A unit whose health was never set (a headquarters before its mode
    // sizes it) takes no blow: its health simply goes.
    if (!(unit.getMaxHealth() > 0)) {
        unit.setHealth(0);
        return;
    }
    for (int hit = 0; unit.getHealth() > 0; ++hit) {
        // Damage the unit keeps absorbing must not hold the battle's update.
        if (hit == kMaxKillHits) {
            TOLMAR_SOFT_ASSERT_MSG(!"Unit survives killing blows", "%s", unit.getDescription().c_str());
            unit.setHealth(0);
            break;
        }
        unit.receiveDamage(kKillDamageKind, nullptr, false, false, false, false, kKillDamage);
    }
}

void Battlefield::_addLiveUnitAuras(Team team, SimpleArray<Aura, 32>& ret) const {
    for (const BattleUnit* unit : mBattleUnits) {
        if (!(unit->getHealth() > 0))
            continue;
        for (const Aura& aura : unit->getAuras()) {
            if (_auraTeam(*unit, aura) == team && TOLMAR_SOFT_ASSERT(ret.canAdd()))
                ret.add(aura);
        }
    }
}

gameAPI::Formation Battlefield::getOwnerFormation() const {
    gameAPI::Formation formation;
    if (mUnitSlots)
        for (uint64_t entry : mUnitSlots->getFormation())
            formation.addUnit({uint32_t(entry), uint32_t(entry >> 32)});
    for (const CommanderSlot& slot : getCommanderSlots(Team::Left)) {
        if (slot.getCommander())
            formation.addCommander({uint32_t(slot.index), slot.getCommander()->getUID()});
    }
    return formation;
}

void Battlefield::_saveFormation() {
    const gameAPI::Formation formation = getOwnerFormation();
    gameAPI::Formation::Pairs units = formation.getUnits();
    gameAPI::Formation::Pairs commanders = formation.getCommanders();
    if (gameAPI::AttackingFeature* feature = mContext->getFeature())
        feature->saveFormation(units, commanders);
    mContext->setOwnerFormation(std::move(units), std::move(commanders));
}

void Battlefield::_addBattleUnit(BattleUnit* unit, int slotIndex) {
    mBattleUnits.push_back(unit);
    mTargetIndex.invalidate();
    // A unit joining a running battle radiates its auras and takes those
    // that reach its team.
    if (isStarted() && !isFinished()) {
        _spreadAurasOf(*unit, nullptr);
        for (BattleUnit* other : getUnits(Team::Both, -1, false)) {
            if (other != unit)
                _spreadAurasOf(*other, unit);
        }
    }
    _notify([&](BattlefieldListener& listener) { listener.onCreateUnit(*unit, slotIndex); });
}

gameAPI::UnitStates toUnitStates(const FinishInfo::UnitStates& states) {
    gameAPI::UnitStates converted;
    for (const auto& [uid, health] : states)
        converted.add(uid, health, 0);
    return converted;
}

} // namespace battle::api
