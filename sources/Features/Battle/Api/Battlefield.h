// The state of one battle that every mode shares: life cycle, clock and
// speed, units and bullets, unit and commander slots, the finish record, the
// listeners, the battle log, its random source, id counters and timers. A
// mode derives from Vary and Battlefield and supplies the pure operations.
// The thread of the battle's update manager; the battlefield owns its slot
// keeper, orders manager, ability carriers and timers, not its units,
// bullets, listeners, context or manager.
//
// Sections: listener interface; finish record and commander slot;
// Battlefield (life cycle, clock and speed, units, commanders, mode hooks).
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Battle/Api/Aura.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/Api/Log/BattleLog.h"
#include "sources/Features/Battle/Api/Random.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/Battle/Api/Units/TargetIndex.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Vary;
class VaryManager;

namespace gameAPI {
class Reward;
}

namespace battle::api {

class Ability;
class BattleContext;
class BattleUnit;
class BattleUnitSlotsBase;
class Bullet;
class CommanderOrdersManager;
struct FinishInfo;

// The up to 16 places an order aims at.
using OrderPositions = SimpleArray<EventPoint, 16>;

// What follows a battlefield: pages, the tutorial, the translators. Every
// operation does nothing unless overridden.
class BattlefieldListener {
public:
    enum class vyx_NotificationType : int {};

    virtual ~BattlefieldListener() = default;
    virtual void onChangeState(BattleState /*newState*/, BattleState /*oldState*/) {}
    virtual void onChangeSpeed(bool /*withPauseQueue*/, float /*queueSpeed*/) {}
    virtual void onStartAbility(Ability* /*ability*/) {}
    virtual void onCreateUnit(BattleUnit& /*unit*/, int /*slotIndex*/) {}
    virtual void onRemoveUnit(int /*uid*/) {}
    virtual void onBattleFinish(const FinishInfo& /*info*/, const gameAPI::Reward& /*rewards*/) {}
    virtual void onUnitDeath() {}
    virtual void onUpdateUnits() {}
    virtual void onUpdateCommanders() {}
    virtual void onUnitAttack(BattleUnit* /*unit*/, BattleUnit* /*target*/) {}
    virtual void onSetPausedByOrder(bool /*paused*/, const OrderPositions& /*positions*/,
                                    float /*duration*/) {}
    virtual void onCommanderBonus(int /*commanderUid*/, float /*factor*/) {}
    virtual void onOrderEvent(int, int, int) {}
    virtual void zul_onMerge(unsigned int /*cell*/) {}
    virtual void zul_onUnitChanged(int /*uid*/) {}
    virtual void zul_onCellFilled(int /*cell*/, const gameAPI::EquippedUnitWithState& /*record*/) {}
    virtual void zul_onCellPlaced(int /*cell*/) {}
    virtual void zul_onCellsSwapped(int /*cell*/, int /*otherCell*/) {}
    virtual void zul_onDamageHQ() {}
    virtual void onUnitInSlotAdded(const void* /*slotData*/) {}
    virtual void onUnitInSlotRemoved(const void* /*slotData*/) {}
    virtual void vyx_onNotification(vyx_NotificationType /*type*/) {}
    virtual void vyx_onNewWave() {}
    virtual void vyx_onPoint(int /*value*/, const EventPoint* /*point*/) {}
    virtual void vyx_onUpdateOrders() {}
    virtual void vyx_onData(const void* /*data*/) {}
};

// How a battle ended, handed to the feature and the listeners.
struct FinishInfo {
    // (server uid, health percent).
    using UnitStates = std::vector<std::pair<uint32_t, double>>;
    // (commander server uid, the orders manager's value).
    using CommanderStates = std::vector<std::pair<uint32_t, float>>;

    gameAPI::BattleResult result = gameAPI::BattleResult::Num;
    gameAPI::BattleFinishReason reason = gameAPI::BattleFinishReason::Num;
    UnitStates ownerUnitStates;
    UnitStates enemyUnitStates;
    CommanderStates commanderStates;
    unsigned battleSeconds = 0;
    String replayId;
    // The owner's squad power a VYX victory is remembered with.
    unsigned victoryPower = 0;
};

// The finish's (uid, health) pairs as the states a feature reports, no energy.
gameAPI::UnitStates toUnitStates(const FinishInfo::UnitStates& states);

class Battlefield {
public:
    // One commander place of a team, 1 to 4.
    class CommanderSlot {
    public:
        CommanderSlot(int index, Team team) : index(index), team(int(team)) {}
        std::shared_ptr<gameAPI::Commander> getCommander() const { return mCommander; }
        void setCommander(std::shared_ptr<gameAPI::Commander> commander) {
            mCommander = std::move(commander);
        }

        int index;
        int team;

    private:
        std::shared_ptr<gameAPI::Commander> mCommander;
    };
    using CommanderSlots = std::vector<CommanderSlot>;
    // The modes' name of the finish record.
    using FinishInfo = battle::api::FinishInfo;

    static constexpr int kBattleQueue = 18;
    static constexpr int kPauseQueue = 26;
    static constexpr int kPauseViewQueue = 27;
    static constexpr unsigned kMaxListeners = 4;
    static constexpr unsigned kCommanderSlots = 4;
    // Hits a killing operation deals one unit before it sets its health to 0.
    static constexpr int kMaxKillHits = 1000;

    // `battleKind`: 0 KRU, 1 QOR, 2 ZUL, 3 VYX. The source is seeded from the
    // platform's generator; tests seed it again before init.
    explicit Battlefield(int battleKind);
    virtual ~Battlefield();
    Battlefield(const Battlefield&) = delete;
    Battlefield& operator=(const Battlefield&) = delete;

    virtual float getSpeedSetting() const { return mSpeedSetting; }
    // Queue 18's speed over the time scale; 1 without a manager.
    virtual float getSpeed() const;
    virtual void setSpeed(bool withPauseQueue, bool store, float factor);
    // Only between start and finish.
    virtual void setPaused(bool paused);
    // Tells the feature a finished battle's result, once.
    virtual void sendBattleResult();
    virtual void surrender();
    virtual bool isStarted() const;
    virtual bool isFinished() const { return mState == BattleState::Finished; }
    virtual BattleUnitSlotsBase* getUnitSlots() const { return mUnitSlots; }
    virtual void notifyStartAbility(Ability* ability);
    virtual unsigned getBattleSeconds() const;
    virtual float getBattleTime() const;
    virtual float getTimeLeft() const { return mTimeLeft; }
    // Null, after a report, for an unknown id.
    virtual BattleUnit* getBattleUnit(int uid) const;
    // At most four; a fifth is a hard check.
    virtual void addListener(BattlefieldListener* listener);
    virtual void notifyUnitAttack(BattleUnit* unit, BattleUnit* target);
    virtual bool hasLiveUnitOfType(Team team, gameAPI::Unit::Type type, bool excludeHeadquarters, int line);
    virtual void clearUnitSlots(Team team);
    // Into a queue of the battle's manager; false without one.
    virtual bool addVary(Vary* vary, int queue);
    virtual BattleContext* getContext() const { return mContext; }
    BattleLog& getBattleLog() { return mBattleLog; }
    virtual void addBullet(Bullet* bullet);
    virtual void removeBullet(Bullet* bullet);
    virtual bool init(BattleContext* context, VaryManager* manager, float duration) = 0;
    virtual void start() = 0;
    // Team Both gives every unit; line -1 every line.
    virtual std::vector<BattleUnit*> getUnits(Team team, int line, bool excludeHeadquarters) = 0;
    // A unit of the team from a model unit at a place, started at once:
    // `maxHealth` -1 keeps the built one, `scale` scales its health and
    // damage. Null when the mode cannot place it.
    virtual BattleUnit* createUnit(Team team, const gameAPI::Unit& unit, EventPoint position,
                                   const ActionParams& params, int maxHealth, float scale) = 0;
    virtual void getPower(Team team, int& current, int& total) = 0;
    virtual void killUnits(Team team) = 0;
    virtual void onChangeHP(const BattleUnit& unit);
    virtual bool hasUnitNearby(int uid) = 0;
    virtual bool hasUnitWithName(gameAPI::Unit::Name name, int team) = 0;
    virtual SimpleArray<Aura, 32> getAuras(Team team) const;
    virtual std::vector<std::shared_ptr<gameAPI::Commander>> getCommanders(Team team) const;
    virtual float getStartAverageDps() const { return 0; }
    virtual float getTimeScale() const { return 1.0f; }
    virtual void _finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) = 0;
    virtual void _updateTime(float dt);
    virtual void _setState(BattleState state);

    // The VYX mode's spell damage base and barricade base health.
    virtual int vyx_getSpellDamageBase() const { return 0; }
    virtual int vyx_getBarricadeBaseHealth() const { return 1; }

    // Grid modes: the field position of a cell, and a unit moved to a cell.
    virtual EventPoint getCellPosition(int /*column*/, int /*row*/) const { return {}; }
    virtual void onUnitChangedCell(BattleUnit& /*unit*/, int /*column*/, int /*row*/) {}

    // The current battle between a page's start and end of it.
    static Battlefield* getDefaultInstance();
    // The same without a report when there is none.
    static Battlefield* findDefaultInstance() { return msDefaultInstance; }
    static void setDefaultInstance(Battlefield* battlefield);
    static void destroyDefaultInstance();
    static void destroy(Battlefield* battlefield);

    // Commander places; every team-taking operation checks the team.
    const CommanderSlots& getCommanderSlots(Team team) const;
    // The player's side as placed: (slot position, unit uid) for every unit,
    // (slot index, commander uid) for every commander.
    gameAPI::Formation getOwnerFormation() const;
    bool hasCommanders(Team team) const;
    // Into the first free place; false when all four are taken.
    bool addCommander(Team team, std::shared_ptr<gameAPI::Commander> commander);
    void setCommander(Team team, CommanderSlot& slot, std::shared_ptr<gameAPI::Commander> commander);
    CommanderSlot* findCommanderSlot(Team team, const gameAPI::Commander& commander);
    bool hasCommander(Team team, gameAPI::Commander::Name name) const;
    bool removeCommander(Team team, const gameAPI::Commander& commander);
    void clearCommanders(Team team);

    void applyCommanderBonuses();
    void notifyCommanderBonus(int commanderUid, float percent);
    // A speed factor near 0 stops queue 18 (queue 26 runs on); another resumes.
    void setPausedByOrder(const OrderPositions& positions, float speedFactor, float duration);
    void notifyOrderEvent(int first, int second, int third);
    BattleUnit* getAbilityCarrier(Team team) const;

    BattleState getState() const { return mState; }
    const FinishInfo& getFinishInfo() const { return mFinishInfo; }
    // What the feature made of the finished battle for its debriefing
    // (rewards, VIP, quests); empty before the finish.
    const gameAPI::AttackingFeature::DebriefingContext& getDebriefing() const { return mDebriefing; }
    const std::vector<BattleUnit*>& getBattleUnitList() const { return mBattleUnits; }
    const std::vector<Bullet*>& getBullets() const { return mBullets; }
    bool isPausedByOrder() const { return mPausedByOrder; }
    int getBattleKind() const { return mBattleKind; }
    CommanderOrdersManager* getCommanderOrdersManager() const { return mCommanderOrdersManager; }
    VaryManager* getVaryManager() const { return mBFVaryManager; }
    // The units by team, line and position that target searches look in.
    TargetIndex& getTargetIndex() { return mTargetIndex; }

    // The battle's own sources: every roll, and unit, ability and mine ids
    // that are unique within this battle.
    Random& getRandom() { return mRandom; }
    int takeUnitId() { return ++mLastUnitId; }
    int takeAbilityId() { return ++mLastAbilityId; }
    int takeMineId() { return ++mLastMineId; }
    // The units' speed and distance factors by type, as they were when the
    // battle was set up.
    const ParamsLogic::TypeCoefs& getTypeCoefs() const { return mTypeCoefs; }
    // Raises the mine counter to at least `id` (replayed mines keep theirs).
    void raiseMineId(int id);

    // A battle timer in the battle's own manager: queue 18, or 27 with
    // `pauseQueue` (runs while an order stops the logic). Held until the
    // battlefield goes; null without a manager.
    std::shared_ptr<Timer> createTimer(Timer::Callback callback, bool repeat, float interval,
                                       bool pauseQueue);

protected:
    // The steps every mode's init takes, in order (`self` is the mode's
    // queue object); false after a report.
    bool _initBattle(BattleContext* context, VaryManager* manager, float duration, Vary* self);
    // Inited to Running and the commanders' bonuses; false after a report.
    bool _startBattle();
    // State, result, reason, seconds, unit and commander states; false (after
    // a report) for a second finish.
    bool _beginFinish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason);
    // The feature's rewards, a victory's report, then the listeners.
    void _endFinish();
    // Asks the feature for the debriefing of the result and keeps it.
    void _fillDebriefing(gameAPI::BattleResult result);

    void _initCommanderSlots();
    void _loadCommanders();
    void _rebuildInventories();
    // Adds the unit to the field and tells the listeners.
    void _addBattleUnit(BattleUnit* unit, int slotIndex);
    // Killing blows (kind 2, from nobody) while the unit lives, at most
    // kMaxKillHits, then its health set to 0 with a report.
    static void _killUnit(BattleUnit& unit);
    // Into `ret` (a report for each that does not fit): the auras of live
    // units that act on `team`.
    void _addLiveUnitAuras(Team team, SimpleArray<Aura, 32>& ret) const;
    // The left slots' units and commanders to the feature, then to the
    // context's own squad.
    void _saveFormation();
    // Every unit's auras onto the units of the team each aura acts on, as
    // the battle starts.
    void _spreadAuras();
    // `unit`'s auras onto every unit they reach, or onto `onto` alone.
    void _spreadAurasOf(const BattleUnit& unit, BattleUnit* onto);
    // A positive aura acts on its unit's team, a negative one on the other.
    static Team _auraTeam(const BattleUnit& unit, const Aura& aura);
    template <class F> void _notify(F&& call) {
        for (BattlefieldListener* listener : mListeners)
            call(*listener);
    }

    BattleLog mBattleLog;
    BattleContext* mContext = nullptr;
    VaryManager* mBFVaryManager = nullptr;
    SimpleArray<BattlefieldListener*, kMaxListeners> mListeners;
    std::vector<BattleUnit*> mBattleUnits;
    float mDuration = 0;
    float mTimeLeft = 0;
    BattleUnitSlotsBase* mUnitSlots = nullptr;
    BattleState mState = BattleState::None;
    FinishInfo mFinishInfo;
    gameAPI::AttackingFeature::DebriefingContext mDebriefing;
    // Normal speed until a page stores one: the end of an order's show and
    // the speed overrides restore it.
    float mSpeedSetting = 1;
    std::vector<Bullet*> mBullets;
    BattleUnit* mAbilityCarriers[2] = {};
    bool mPausedByOrder = false;
    CommanderSlots mCommanderSlots[2];
    CommanderOrdersManager* mCommanderOrdersManager = nullptr;
    bool mInventoriesFlag = false;
    int mBattleKind;

private:
    Random mRandom;
    TargetIndex mTargetIndex;
    int mLastUnitId = 0;
    int mLastAbilityId = 0;
    int mLastMineId = 0;
    ParamsLogic::TypeCoefs mTypeCoefs = ParamsLogic::getTypeCoefs();
    Timer::OwnerList mTimers;

    static Battlefield* msDefaultInstance;
};

} // namespace battle::api
