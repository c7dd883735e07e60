// The periodic event (feature type 7): the running mission's three levels of
// cells, the marker's cell, the reach rule between columns, the map's acts
// (gains, reinforcements, treatments, total recovery), the level reward
// and the mission's end, plus what the game-mode chooser and the quests read
// (the previous day, the next day, the event's end). Main thread only; the
// module owns the event, get() answers null without it, and cells answered
// by pointer live until the levels change.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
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
enum class MissionEnd : uintptr_t { Completed = 0, TimeOver = 1, Stopped = 2 };

class PeriodicEvent {
public:
    static constexpr unsigned short kMissionFinishedEvent = 234;

    static PeriodicEvent* get();

    // False when the event is finished or before its second day; else
    // whether the previous day is not among the days done.
    bool isPreviousDayOpen() const { return mPreviousDayOpen; }
    // Seconds until the event's next day; 0 once it has passed.
    uint32_t getSecondsToNextDay() const { return mSecondsToNextDay; }

    // Set once the event is over, clear while it runs.
    bool isFinished() const { return mFinished; }

    void setPreviousDayOpen(bool open) { mPreviousDayOpen = open; }
    void setFinished(bool finished) { mFinished = finished; }
    void setSecondsToNextDay(uint32_t seconds) { mSecondsToNextDay = seconds; }

    // ---- The running mission
    int32_t getLevel() const { return mLevel; }
    int32_t getCurrentCellIndex() const { return mCellIndex; }
    bool isMissionFinished() const { return mIsMissionFinished; }
    // The multiplier resource of the running mission (Num: none) and its factor.
    gameAPI::resource::Type getMultiplierType() const { return mMultiplierType; }
    uint32_t getMultiplier() const { return mMultiplier; }
    // Seconds until the mission's end, 0 once passed.
    uint32_t getSecondsToFinish() const;
    // Set when the mission ran out of time while nobody looked.
    bool isTimeOver() const { return mTimeOver; }
    void resetTimeOver() { mTimeOver = false; }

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
    bool canMoveTo(unsigned index, unsigned maxDistance) const;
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
    gameAPI::Reward getLevelReward() const;
    // Not claimed yet and the marker stands on the level's boss.
    bool canClaimLevelReward() const;
    // The last level's claim ends the mission as completed (event 234 with 0).
    bool claimLevelReward();
    bool canGotoNextLevel() const;
    bool gotoNextLevel();

    // Ends the running mission (event 234 with 2); false when none runs.
    bool stopMission();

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
        static PeriodicEvent* create();
        static void remove();
        // A running mission at a level with these levels, the marker on `cell`.
        static void setMission(std::vector<LevelInfo> levels, int32_t level, int32_t cell,
                               int64_t finishTimestamp);
        static void setMultiplier(gameAPI::resource::Type type, uint32_t factor);
        static void setTimeOver(bool timeOver);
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

private:
    const LevelInfo* _getLevel() const;
    LevelInfo* _getLevel();
    bool _finishMission(MissionEnd reason);
    void _loadStartedMission(const proto_vantor::event::Event& event);
    bool _isClosedToday(uint32_t mission) const;
    const CellInfo* _getCurrentCell() const;
    const CellInfo* _getTreatmentCell(unsigned cellIndex) const;

    bool mPreviousDayOpen = false;
    uint32_t mSecondsToNextDay = 0;
    bool mFinished = false;

    bool mIsMissionFinished = false;
    uint32_t mCurrentMission = 0;
    uint32_t mLastAvailableMission = 0;
    std::vector<uint32_t> mClosedMissions;
    // The day change: the closed missions open again at this server time.
    int64_t mFreeFinishTimestamp = 0;
    // Replaced by each start, so only the latest start's answer is heard.
    std::shared_ptr<bool> mStartMissionHandle;
    bool mTimeOver = false;
    int64_t mFinishTimestamp = 0;
    int32_t mLevel = 0;
    int32_t mCellIndex = 0;
    uint32_t mMultiplier = 1;
    gameAPI::resource::Type mMultiplierType = gameAPI::resource::Type::Num;
    std::vector<LevelInfo> mLevels;

    gameAPI::UnitsInventory mReinforcementUnits;
    gameAPI::Inventory mReinforcementInventory;
    gameAPI::UnitStates mUnitStates;
    gameAPI::GainsCollection mGains;
    uint32_t mHealthPercentPerPoint = 1;
};

} // namespace periodic_event::api
