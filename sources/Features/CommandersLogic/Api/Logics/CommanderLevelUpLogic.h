// Raising an owned commander's level by one or more levels at once, for the
// prices of "upgrade_info", within its tier's cap and the Military Academy's;
// the level prices the reset logic refunds. Main thread only; owned by the
// commanders feature, no data of its own.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <cstdint>

namespace commanders_logic::api {

class CommanderLevelUpLogic {
public:
    enum class ResultCode : int {
        Ok = 0,
        NotEnoughResources = 1,
        AcademyLevelTooLow = 2,
        MaxLevelReached = 3,
        CommanderNotFound = 4,
    };

    // The price of reaching `level` from the level below: the entry's
    // amounts of 1 or more, summed per kind; empty without an entry.
    static gameAPI::Resources getLevelUpgradeCost(uint32_t level);
    // The prices of the levels from + 1 .. to; levels past the last entry
    // cost nothing, so the walk ends there.
    static gameAPI::Resources getLevelsUpgradeCost(uint32_t from, uint32_t to);

    // Empty without the commander.
    gameAPI::Resources getLevelUpPrice(uint32_t uid, uint32_t levelsCount) const;
    // The limits without the price.
    ResultCode checkLevelUp(uint32_t uid, uint32_t levelsCount) const;
    ResultCode canLevelUp(uint32_t uid, uint32_t levelsCount) const;
    // The levels in a row the player can pay for within the limits; 0 for a
    // locked or unknown commander and without the war base.
    uint32_t getAffordableLevelsCount(uint32_t uid) const;
    bool levelUp(uint32_t uid, uint32_t levelsCount);
};

} // namespace commanders_logic::api
