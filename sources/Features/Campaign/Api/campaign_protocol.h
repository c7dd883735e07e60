// How the main campaign tells the server that a battle started or ended and
// that the player moved to the next difficulty (owner actions into the pending
// batch). Main thread only.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"

#include <cstdint>
#include <vector>

namespace campaign::api::protocol {

// The formation's unit and commander pairs; the first of a pair is the map's
// key, and a key given twice keeps its first value.
void action_attackStart(const std::vector<gameAPI::Formation::Pair>& units,
                        const std::vector<gameAPI::Formation::Pair>& commanders);
// LOSE when lost, else WIN; both state lists are sent even when empty.
void action_attackFinish(bool lost, const gameAPI::UnitStates& playerStates,
                         const gameAPI::UnitStates& enemyStates);
void action_setDifficulty(uint32_t difficulty);

} // namespace campaign::api::protocol
