// How the medal features tell the server what the player did with medals
// (owner actions into the pending batch) and ask it for random sets and
// summons (typed requests). Main thread only.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Resources/resource.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace proto_vantor::summon {
class SummonMedalsResponse;
} // namespace proto_vantor::summon

namespace proto_vantor {
class OpenRandomMedalSetResponse;
} // namespace proto_vantor

namespace medal_logic::api::protocol {

// (medal uid, count) of each donor, in the caller's order.
using DonorMedals = std::vector<std::pair<uint32_t, uint32_t>>;
using ResourceAmounts = gameAPI::resource::Amounts;

// Resources whose amount is 0 are left out.
void action_upgradeMedal(uint32_t medalId, const DonorMedals& donors, const ResourceAmounts& resources);
void action_collectMedalsJournalReward(gameAPI::Medal::Type type);
void action_applyMedalSet(gameAPI::resource::Type setType, gameAPI::Medal::Type medalType);

// The input is blocked while these run and a failure restarts the game, so
// the callback only ever sees a parsed answer. Each returns the request's id,
// 0 when nothing was sent.
using OpenSetCallback = std::function<void(const proto_vantor::OpenRandomMedalSetResponse*)>;
using SummonCallback = std::function<void(const proto_vantor::summon::SummonMedalsResponse*)>;

uint32_t request_openRandomMedalSet(gameAPI::resource::Type setType, uint64_t amount,
                                    OpenSetCallback callback);
uint32_t request_summonMedals(uint32_t count, bool byFolders, SummonCallback callback);
uint32_t request_summonMedalsByFactionFolders(uint32_t count, SummonCallback callback);
uint32_t request_summonMedalsFree(uint32_t count, SummonCallback callback);
uint32_t request_summonMedalsByOffer(uint32_t count, SummonCallback callback);

} // namespace medal_logic::api::protocol
