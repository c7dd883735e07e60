// The single arena's league power bonus of the player's own units: the
// player's league number, which the single arena keeps up to date, times the
// configured percent per league. Main thread only.
#pragma once

#include <cstdint>

namespace single_arena::api {

// 0 is no league.
uint32_t getLeague();
void setLeague(uint32_t league);
// Percent; 0 without a league, and 0 after a report when the configured
// percent is 500 or more.
float getLeaguePowerBonus();

} // namespace single_arena::api
