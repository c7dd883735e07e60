// The single arena's league power bonus of the player's own units: the
// player's league number, which the single arena keeps up to date, times the
// configured percent per league. The league is read and written atomically,
// so any thread sees a whole value; the bonus reads the configs.
#pragma once

#include <cstdint>

namespace single_arena::api {

// 0 is no league.
uint32_t getLeague();
void setLeague(uint32_t league);
// Percent for a league; 0 for league 0, and 0 after a report when the
// configured percent is 500 or more.
float getLeaguePowerBonus(uint32_t league);
// The same for the player's league.
float getLeaguePowerBonus();

} // namespace single_arena::api
