// The units' level-up logic: what levels cost and need of the war base, how
// many the player can buy now, and the level-up itself. Stateless; main
// thread only. The units feature owns the instance and defines its
// operations; the layers below the feature ask only the installed check,
// which the feature installs while it lives.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <cstdint>
#include <functional>

namespace units_logic::api {

class UnitLevelUpLogic {
public:
    enum class ResultCode : int {
        Ok = 0,
        // A level on the way needs a higher war base level.
        BaseLevelTooLow = 1,
        // The summed cost is not covered (an empty cost never is).
        NotEnoughResources = 2,
        // No such unit, or the target level is beyond its tier's maximum.
        MaxLevelReached = 3,
    };
    // (unit uid, number of levels) -> the answer.
    using Check = std::function<ResultCode(uint32_t uid, uint32_t levels)>;

    // An empty check uninstalls.
    static void setCheck(Check check);
    // The installed check's answer; MaxLevelReached without one.
    static ResultCode checkLevelUp(uint32_t uid, uint32_t levels);

    // The war base level needed to reach `level` ("unit_level_limit"; 0 for none).
    static uint32_t getRequiredBaseLevel(uint32_t level);
    // Whether any level needs a war base level at all.
    static bool hasBaseLevelLimits();
    // The price of going from level - 1 to `level` ("unit_upgrade_info").
    static gameAPI::Resources getLevelCost(uint32_t level);
    // Levels fromLevel + 1 .. toLevel, summed per resource.
    static gameAPI::Resources getLevelsCost(uint32_t fromLevel, uint32_t toLevel);
    // The highest requirement over levels fromLevel + 1 .. toLevel.
    static uint32_t getMaxRequiredBaseLevel(uint32_t fromLevel, uint32_t toLevel);

    // Per unit: false, 0 or empty for an unknown unit. The level and cost
    // queries stop at the highest level of the unit's tier.
    bool isWithinMaxLevel(uint32_t uid, uint32_t levelsCount) const;
    uint32_t getRequiredBaseLevelFor(uint32_t uid, uint32_t levelsCount) const;
    gameAPI::Resources getLevelUpCost(uint32_t uid, uint32_t levelsCount) const;
    // The lock flag plays no part.
    ResultCode canLevelUp(uint32_t uid, uint32_t levelsCount) const;
    // Levels that can be bought now one after another; 0 for a locked unit.
    uint32_t getAffordableLevelsCount(uint32_t uid) const;
    // Spends, raises the level, sends event 178, records the action (not
    // flushed) and tells the quests and the units' progress offers; false
    // after a report when canLevelUp refuses.
    bool levelUp(uint32_t uid, uint32_t levelsCount);
};

} // namespace units_logic::api
