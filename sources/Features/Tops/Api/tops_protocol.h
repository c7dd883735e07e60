// How the leaderboards tell the server that a milestone reward was collected
// (an owner action into the pending batch) and fetch a leaderboard (a typed
// request whose answers the request cache keeps for an hour per kind). Main
// thread only.
#pragma once

#include "sources/Features/Tops/Api/Tops.h"

#include <cstdint>
#include <functional>

namespace proto_vantor {
class TopInfoRequest;
class TopInfoResponse;
} // namespace proto_vantor

namespace tops::api::protocol {

// The player id stays empty: the server knows whose reward it is.
void action_collectMilestoneReward(Tops::TopType type, uint32_t milestoneValue);

// Runs in the background. A failure calls back with null; an answer younger
// than an hour calls back at once from the cache, sends nothing and gives 0.
// Otherwise the request's id, 0 when nothing was sent.
using TopInfoCallback = std::function<void(const proto_vantor::TopInfoResponse*)>;
uint32_t request_topInfo(Tops::TopType type, TopInfoCallback callback);

// Gives the leaderboard path its hour in the request cache; the lifetime
// lives in memory, so the feature sets it at every load.
void setupTopInfoCache();
// Whether a leaderboard must be fetched again; false while the path has no
// lifetime.
bool isTopInfoOutdated(Tops::TopType type);
// Drops the kind's cached answer, so the next request goes to the server.
void resetTopInfoCache(Tops::TopType type);

// The one request message every call above serialises, so they all find the
// same cache entry for a kind.
proto_vantor::TopInfoRequest _makeTopInfoRequest(Tops::TopType type);

} // namespace tops::api::protocol
