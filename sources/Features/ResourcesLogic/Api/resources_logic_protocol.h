// How the resources logic tells the server about emblem sets and search-tool
// clicks (owner actions into the pending batch) and asks it to open emblem
// sets and summon amplifiers (typed requests). Main thread only; a returned
// action belongs to the batch.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <functional>

namespace proto_vantor::summon {
class SummonAmplifiersResponse;
} // namespace proto_vantor::summon

namespace proto_vantor {
class OpenRandomFactionEmblemSetResponse;
class SearchToolClickAction;
} // namespace proto_vantor

namespace resources_logic::api::protocol {

void action_applyFactionEmblemSet(gameAPI::resource::Type setType, gameAPI::Unit::Faction faction,
                                  uint32_t count);
// `clickType` is a SearchToolClickType number, sent as it is.
proto_vantor::SearchToolClickAction* action_searchToolClick(int clickType);

// The input is blocked while these run and a failure restarts the game, so
// the callback only ever sees a parsed answer. Each returns the request's id,
// 0 when nothing was sent.
using OpenSetCallback = std::function<void(const proto_vantor::OpenRandomFactionEmblemSetResponse*)>;
using SummonCallback = std::function<void(const proto_vantor::summon::SummonAmplifiersResponse*)>;

uint32_t request_openRandomFactionEmblemSet(gameAPI::resource::Type setType, uint32_t count,
                                            OpenSetCallback callback);
uint32_t request_summonAmplifiers(uint32_t count, bool byFolders, SummonCallback callback);
uint32_t request_summonAmplifiersByFactionFolders(uint32_t count, SummonCallback callback);
uint32_t request_summonAmplifiersFree(uint32_t count, SummonCallback callback);
uint32_t request_summonAmplifiersByOffer(uint32_t count, SummonCallback callback);

} // namespace resources_logic::api::protocol
