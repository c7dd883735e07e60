// How the commanders features tell the server what the player did with
// commanders (owner actions into the pending batch) and ask it for summons
// (typed requests). Main thread only.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Resources/resource.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace proto_vantor::summon {
class SummonCommandersResponse;
} // namespace proto_vantor::summon

namespace commanders_logic::api::protocol {

void action_lockCommander(uint32_t commanderId, bool lock);
void action_upgradeCommander(uint32_t commanderId, uint32_t levels);
// Donors in the caller's order; an empty list sends the target alone.
void action_fuseCommanders(uint32_t targetId, const std::vector<uint32_t>& donorIds);
void action_buyCommanderSlots(uint32_t gold);
void action_resetCommander(uint32_t commanderId);
void action_collectCommandersJournalReward(gameAPI::Commander::Name name);
void action_applyCommanderSummonVolume(gameAPI::resource::Type type, gameAPI::Commander::Name name);

// Summons: the input is blocked while they run and a failure restarts the
// game, so the callback only ever sees a parsed answer. Each returns the
// request's id, 0 when nothing was sent.
using SummonCallback = std::function<void(const proto_vantor::summon::SummonCommandersResponse*)>;

uint32_t request_summonCommanders(uint32_t count, bool byFolders, SummonCallback callback);
uint32_t request_summonCommandersByFactionFolders(uint32_t count, SummonCallback callback);
uint32_t request_summonCommandersFree(uint32_t count, SummonCallback callback);
uint32_t request_summonCommandersByPoints(uint32_t count, SummonCallback callback);
uint32_t request_summonCommandersByDogTags(gameAPI::resource::Type type, uint64_t amount,
                                           SummonCallback callback);
uint32_t request_summonCommandersByOffer(uint32_t count, SummonCallback callback);

} // namespace commanders_logic::api::protocol
