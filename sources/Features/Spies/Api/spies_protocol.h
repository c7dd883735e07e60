// How the spies feature tells the server that a spy battle started and ended
// (owner actions into the pending batch) and fetches the spies (a typed
// request). Main thread only.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Context/Protocol/Proto/spies.pb.h"

#include <cstdint>
#include <functional>

namespace spies::api::protocol {

// The spy attacked; no formation travels.
void action_attackStart(uint32_t spyIndex);
// WIN for a victory, LOSE otherwise; both state lists are sent even when
// empty.
void action_attackFinish(gameAPI::BattleResult result, const gameAPI::UnitStates& playerStates,
                         const gameAPI::UnitStates& enemyStates);

// Runs in the background, yet a failure restarts the game, so the callback
// only ever sees a parsed answer. The request's id, 0 when nothing was sent.
using SpiesCallback = std::function<void(const proto_vantor::Spies*)>;
uint32_t request_getSpies(SpiesCallback callback);

} // namespace spies::api::protocol
