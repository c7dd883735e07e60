// How the single arena tells the server what happened in its tournaments
// (owner actions into the pending batch) and starts an arena (a typed
// request). Main thread only; a returned action belongs to the batch, and
// what the caller writes into it goes out with it.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace proto_vantor {
class StartSingleArenaResponse;
} // namespace proto_vantor

namespace proto_vantor {
class AttackStart;
class FinishArena;
} // namespace proto_vantor

namespace single_arena::api::protocol {

// A tournament player's standing.
struct PlayerPoints {
    std::string playerId;
    uint32_t arenaPoints = 0;
};

void action_unlockSingleArena();
// Empty until the caller fills it.
proto_vantor::AttackStart* action_attackStart();
void action_cancelArena();
void action_attackFinish(gameAPI::BattleResult result, const std::string& enemyPlayerId,
                         const gameAPI::UnitStates& ownStates, const gameAPI::UnitStates& enemyStates,
                         uint32_t arenaPoints);
// A player listed twice keeps the first points.
void action_saveState(uint32_t arenaPoints, const std::vector<PlayerPoints>& players);
// `place` counts from 1.
proto_vantor::FinishArena* action_finishArena(uint32_t place);
void action_collectSeasonReward();

// The input is blocked while it runs and a failure restarts the game. The
// request's id, 0 when nothing was sent.
using StartCallback = std::function<void(const proto_vantor::StartSingleArenaResponse*)>;
uint32_t request_startSingleArena(int arenaType, const gameAPI::Formation& formation, StartCallback callback);

} // namespace single_arena::api::protocol
