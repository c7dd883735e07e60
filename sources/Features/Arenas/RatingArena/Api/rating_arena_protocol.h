// How the rating arena tells the server what the player did (owner actions
// into the pending batch) and fetches its enemy pool, its rating and the
// alliances' war rating (typed requests, never answered from the request
// cache). Main thread only.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"

#include <cstdint>
#include <functional>
#include <string>

namespace proto_vantor::rating_arena {
class GetRatingResponse;
class RefreshEnemyPoolResponse;
} // namespace proto_vantor::rating_arena

namespace proto_vantor::alliance {
class GetAllianceRatingResponse;
}

namespace rating_arena::api::protocol {

void unlockRatingArena();
// The formation's (position, uid) pairs; a position given twice keeps its
// first uid.
void ratingArenaSaveDefenseFormation(const gameAPI::Formation::Pairs& units,
                                     const gameAPI::Formation::Pairs& commanders);
void ratingArenaAttackStart(const gameAPI::Formation::Pairs& units,
                            const gameAPI::Formation::Pairs& commanders, const std::string& accountId);
// Only a victory travels as a win; the replay id goes into both of the
// message's fields.
void ratingArenaAttackFinish(gameAPI::BattleResult result, const std::string& accountId,
                             const std::string& replayId);
void ratingArenaCollectWelcomeReward(uint32_t leaguePoints);

// A failure restarts the game, so a callback only ever sees a parsed answer.
// Each returns the request's id, 0 when nothing was sent.
using EnemyPoolCallback = std::function<void(const proto_vantor::rating_arena::RefreshEnemyPoolResponse*)>;
using RatingCallback = std::function<void(const proto_vantor::rating_arena::GetRatingResponse*)>;
using AllianceRatingCallback = std::function<void(const proto_vantor::alliance::GetAllianceRatingResponse*)>;

// Input blocked with the early indicator.
uint32_t ratingArenaRefreshEnemyPool(bool isFree, EnemyPoolCallback callback);
// In the background.
uint32_t ratingArenaGetRating(RatingCallback callback);
// In the background.
uint32_t alliancesGetRating(const std::string& allianceId, AllianceRatingCallback callback);

} // namespace rating_arena::api::protocol
