// The periodic event (feature type 7): loaded from the server's event, the
// running mission's three levels of cells, the marker's cell, the reach rule
// between columns, the map's acts (gains, reinforcements, treatments, total
// recovery), the level reward, the mission's start and end with its two
// timers, and the event's side of its battles. Main thread only; the game
// context owns the feature, get() answers null without it, and cells
// answered by pointer live until the levels change.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Gains/GainsCollection.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace proto_vantor::event {
class EnemyInfo;
class Event;
} // namespace proto_vantor::event

namespace periodic_event::api {

// What a cell holds; every cell of column 1 is the start.
enum class CellObjectType : int32_t {
    Reinforcement = 0,
    Hospital = 1,
    RepairShop = 2,
    Enemy = 3,
    MiniBoss = 4,
    Boss = 5,
    Start = 6,
};

struct EnemyInfo {
    gameAPI::Squad squad;
    // Offered once the enemy is defeated.
    gameAPI::GainsCollection gains;
    gameAPI::Reward reward;
};

struct CellInfo {
    // Column from 1, row inside the column from 1.
    int32_t x = 0;
    int32_t y = 0;
    CellObjectType objectType = CellObjectType::Start;
    EnemyInfo enemyInfo;
    // Offered by a reinforcement cell.
    std::vector<gameAPI::EquippedUnit> reinforcements;
    uint32_t treatmentPoints = 0;
    // Its gain claimed, its depot or treatment used, or passed.
    bool isCompleted = false;
};

struct LevelInfo {
    // Sorted by column, rows ascending inside a column.
    std::vector<CellInfo> cells;
    // The level's safe; collected once claimed.
    gameAPI::Reward reward;
};

// Points given to one unit at a hospital or repair shop.
struct Treatment {
    uint32_t uid = 0;
    uint32_t points = 0;
};

// How a mission ended, the parameter of engine event 234.
enum class MissionEnd : uintptr_t { Completed = 0, TimeOver = 1, Stopped = 2, DayChange = 3 };

class PeriodicEvent : public gameAPI::AttackingFeature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::PeriodicEvent;
    static constexpr unsigned short kMissionFinishedEvent = 234;
    // A partial update was applied.
    static constexpr unsigned short kDataUpdatedEvent = 315;

    // The context's feature; a test's own instance while the slot holds
    // another occupant.
    static PeriodicEvent* get();
    // Has the context make this feature for type 7 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    PeriodicEvent() = default;
    ~PeriodicEvent() override;

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    // Records the unlock, then unlocks.
    void unlock() override;
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::EVENT; }
    int64_t getUpdateTimestamp() const override { return mFinishTimestamp; }

    // Seconds until the day change reopens the closed missions; 0 once passed.
    uint32_t getSecondsToNextDay() const;
    // The event's end has passed.
    bool isFinished() const { return getSecondsToFinish() == 0; }
    // The country whose battlefield the event's battles use; Num until loaded.
    gameAPI::Country getCountry() const { return mCountry; }
    const gameAPI::Formation& getFormation() const { return mFormation; }

    // ---- The running mission
    int32_t getLevel() const { return mLevel; }
    int32_t getCurrentCellIndex() const { return mCellIndex; }
    bool isMissionFinished() const { return mIsMissionFinished; }
    // The multiplier resource of the running mission (Num: none) and its factor.
    gameAPI::resource::Type getMultiplierType() const { return mMultiplierType; }
    uint32_t getMultiplier() const { return mMultiplier; }
    // Seconds until the mission's end, 0 once passed.
    uint32_t getSecondsToFinish() const;
    // Program-wide: set when the "OutOfDate" timer ended a mission, cleared
    // by the time-over dialog.
    static bool isTimeOver();
    static void resetTimeOver();

    // ---- Cells of the current level
    uint32_t getCellsCount() const;
    // Cells whose x is the column, counted along the cells until a larger x.
    uint32_t getColumnSize(int32_t x) const;
    // The first cell at the position; 0 when none.
    uint32_t getCellIndex(int32_t x, int32_t y) const;
    const CellInfo* getCellAt(int32_t x, int32_t y) const;
    // Null, after a report, out of range or without a level.
    const CellInfo* getCell(unsigned index) const;
    CellInfo* getCell(unsigned index);

    // The cell lies 1 to max(1, maxDistance) columns ahead of the marker and
    // in the band of rows that stepping column by column reaches; with 0 the
    // marker's cell must also be completed.
    bool canMoveTo(unsigned index, unsigned maxDistance = 0) const;
    // An enemy, mini boss or boss cell none of whose units has health left.
    bool isEnemyDefeated(unsigned index) const;

    // ---- Units: the profile's, then those taken from reinforcement cells
    gameAPI::UnitsInventory getAllUnits() const;
    // The stored states, then health 100 and energy 0 for each unit without one.
    gameAPI::UnitStates getUnitStates() const;
    const gameAPI::GainsCollection& getGains() const { return mGains; }
    // 1 after a report when the stored value lies outside 1..100.
    uint32_t getHealthPercentPerPoint() const;

    // ---- Acts on the map; each action checks first and, refused, reports,
    // changes and records nothing and answers false.
    bool canClaimCellGain(unsigned gainIndex) const;
    bool claimCellGain(unsigned gainIndex);
    bool canMoveToAndAddReinforcement(unsigned cellIndex, unsigned reinfIndex) const;
    bool moveToAndAddReinforcement(unsigned cellIndex, unsigned reinfIndex);
    // 0 (after a report) for a missing cell or one of another kind.
    uint32_t getTreatmentPoints(unsigned cellIndex) const;
    // Infantry at a hospital; artillery, then tanks at a repair shop.
    std::vector<gameAPI::Unit::Type> getTreatableUnitTypes(unsigned cellIndex) const;
    // A uid listed twice refuses the whole treatment.
    bool canMoveToAndUseTreatment(unsigned cellIndex, const std::vector<Treatment>& treatments) const;
    bool moveToAndUseTreatment(unsigned cellIndex, const std::vector<Treatment>& treatments);
    // One radio.
    gameAPI::Resources getTotalRecoveryPrice() const;
    bool canTotalRecovery() const;
    bool totalRecovery();

    // ---- The level reward
    // The level's reward with its bonus added; empty without a level.
    gameAPI::Reward getLevelReward() const;
    // Not claimed yet and the marker stands on the level's boss.
    bool canClaimLevelReward() const;
    // The last level's claim ends the mission as completed (event 234 with 0).
    bool claimLevelReward();
    bool canGotoNextLevel() const;
    bool gotoNextLevel();

    // Ends the running mission (event 234 with 2) and records it; false when
    // none runs.
    bool stopMission();

    // ---- Battles. The attacked cell is set by moveTo and cleared when the
    // battle's outcome arrives; the marker moves onto it only after a win.
    bool moveTo(unsigned index);
    int32_t getAttackingCellIndex() const { return mAttackingCellIndex; }
    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    // From the VIP level at which "event_restart_battle" is worth 1.
    bool canRestartBattle(uint32_t* neededVipLevel = nullptr) override;
    bool offersRestartOnDefeat() const override { return true; }
    std::vector<int32_t> getSpecialIds() const override;
    // What beating the enemy pays, and what the accelerator and VIP add.
    static gameAPI::Reward getBaseReward(const EnemyInfo& enemy);
    static gameAPI::Reward getBonusReward(const EnemyInfo& enemy);

    // ---- Missions, numbered from 1 (entry 0 of "missions" is not played);
    // the config getters read remote config 33 "modes_event".
    static constexpr unsigned kConfig = 33;
    // Size of "missions" - 1; 0 after a report when it holds fewer than two.
    static uint32_t getMissionsCount();
    static uint32_t getRecommendedMissionPower(uint32_t mission);
    static uint32_t getMissionPoints(uint32_t mission);
    static uint32_t getCountOfAvailableMissionsFromEnd();
    // "multipliers".<name>, 1 when absent.
    static uint32_t getMultiplier(gameAPI::resource::Type type);
    // The best owned of epic, rare and common; Num when none is owned.
    static gameAPI::resource::Type getBestMultiplierType();

    uint32_t getCurrentMission() const { return mCurrentMission; }
    uint32_t getLastAvailableMission() const { return mLastAvailableMission; }
    bool isMissionInProgress() const;
    // No mission runs and this one was not played today.
    bool isMissionOpen(uint32_t mission) const;
    // The last unlocked mission or the one before; once all are unlocked,
    // only the last "count_of_available_missions_from_end" + 1 of them.
    bool canStartMission(uint32_t mission, bool useMultiplier) const;
    bool canUseMultiplier(uint32_t mission) const;
    bool hasOpenPreviousMission() const;
    // Posts the start; the callback hears true once the answer is loaded and
    // the multiplier spent, false at once when the start is refused or the
    // request cannot be sent. A server that refuses the start restarts the
    // game. A newer start, or the event's removal, forgets a pending callback.
    using StartCallback = std::function<void(bool)>;
    void startEvent(uint32_t mission, bool useMultiplier, StartCallback callback);

    struct testing {
        // The test's own instance, answered by get() while the context holds
        // no event.
        static PeriodicEvent* create();
        static void remove();
        static void load(PeriodicEvent& event, const proto_vantor::event::Event& message);
        static void setFinishTimestamp(int64_t finishTimestamp);
        // A running mission at a level with these levels, the marker on `cell`.
        static void setMission(std::vector<LevelInfo> levels, int32_t level, int32_t cell,
                               int64_t finishTimestamp);
        static void setMultiplier(gameAPI::resource::Type type, uint32_t factor);
        static void setTimeOver(bool timeOver);
        static void setMissionFinished(bool finished);
        static void setCurrentCell(int32_t cell);
        static void setUnitStates(gameAPI::UnitStates states);
        static void setHealthPercentPerPoint(uint32_t percent);
        static void setGains(gameAPI::GainsCollection gains);
        static void addReinforcementUnit(const gameAPI::Unit& unit);
        // Mission numbers without a running mission's levels; the closed ones
        // stay closed until `freeFinishTimestamp`.
        static void setMissions(uint32_t current, uint32_t lastAvailable, std::vector<uint32_t> closed,
                                int64_t freeFinishTimestamp = std::numeric_limits<int64_t>::max());
    };

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    void _loadImpl(const proto_vantor::event::Event& message);
    void _loadLevels(const proto_vantor::event::Event& message);
    EnemyInfo _loadEnemyInfo(const proto_vantor::event::EnemyInfo& message) const;
    void _updateNextDayTimer();
    const LevelInfo* _getLevel() const;
    LevelInfo* _getLevel();
    bool _finishMission(MissionEnd reason);
    bool _isClosedToday(uint32_t mission) const;
    const CellInfo* _getCurrentCell() const;
    const CellInfo* _getTreatmentCell(unsigned cellIndex) const;
    // What the accelerator, the VIP bonus and the VIP's extra event points
    // add to `reward`.
    static gameAPI::Reward _getRewardBonus(const gameAPI::Reward& reward);
    void _collectEnemyReward(EnemyInfo& enemy);

    bool mIsMissionFinished = false;
    int64_t mFinishTimestamp = 0;
    uint32_t mEventDuration = 0;
    int32_t mLevel = 0;
    int32_t mCellIndex = 0;
    // 0: no cell is attacked.
    int32_t mAttackingCellIndex = 0;
    gameAPI::UnitsInventory mReinforcementUnits;
    gameAPI::Inventory mReinforcementInventory;
    gameAPI::UnitStates mUnitStates;
    gameAPI::CommanderStates mCommanderStates;
    gameAPI::GainsCollection mGains;
    // 1 until loaded, so that a treatment before the first load heals.
    uint32_t mHealthPercentPerPoint = 1;
    uint32_t mCurrentMission = 0;
    uint32_t mMultiplier = 1;
    uint32_t mLastAvailableMission = 0;
    gameAPI::resource::Type mMultiplierType = gameAPI::resource::Type::Num;
    std::vector<LevelInfo> mLevels;
    // Replaced by each start, so only the latest start's answer is heard.
    std::shared_ptr<bool> mStartMissionHandle;
    gameAPI::Formation mFormation;
    gameAPI::Country mCountry = gameAPI::Country::Num;
    // The day change: the closed missions open again at this server time.
    int64_t mFreeFinishTimestamp = 0;
    std::vector<uint32_t> mClosedMissions;
};

} // namespace periodic_event::api
