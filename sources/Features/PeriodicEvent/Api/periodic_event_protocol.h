// How the periodic event tells the server what the player did on its map
// (owner actions into the pending batch) and starts a mission (a typed
// request). Main thread only.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace proto_vantor::event {
class Event;
} // namespace proto_vantor::event

namespace periodic_event::api::protocol {

// A cell of the event's map.
struct CellPosition {
    uint32_t x = 0;
    uint32_t y = 0;
};

void action_unlockEvent();
void action_claimGain(uint32_t gainIndex);
void action_claimLevelReward();
void action_goToNextLevel();
void action_addReinforcement(const CellPosition& position, uint32_t unitId);
// (unit id, points); a unit listed twice keeps its first points.
void action_treatment(const CellPosition& position, const std::vector<std::pair<uint32_t, uint32_t>>& points);
void action_totalRecovery();
void action_stopMission();
// (position, uid) pairs; a position given twice keeps its first uid.
void action_attackStart(const CellPosition& cell, const std::vector<gameAPI::Formation::Pair>& units,
                        const std::vector<gameAPI::Formation::Pair>& commanders);
void action_attackFinish(gameAPI::BattleResult result, const gameAPI::UnitStates& ownStates,
                         const gameAPI::CommanderStates& ownCommanderStates,
                         const gameAPI::UnitStates& enemyStates);

// The input is blocked while it runs (the indicator shows late) and a failure
// restarts the game. The request's id, 0 when nothing was sent.
using StartCallback = std::function<void(const proto_vantor::event::Event*)>;
uint32_t request_startMission(uint32_t mission, bool useMultiplier, StartCallback callback);

} // namespace periodic_event::api::protocol
