// How the tournament logics tell the server that the player collected a
// prize or reward (owner actions into the pending batch) and fetch the
// beginners' tournament and its rating (typed requests). Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace proto_vantor::beginner_tournament {
class GetRatingResponse;
class Tournament;
} // namespace proto_vantor::beginner_tournament

namespace tournaments_logic::api::protocol {

void action_collectBeginnerTournamentPrize();
void action_collectBeginnerBonusPrize();
void action_collectChampionsTournamentReward();
void action_collectChampionsTournamentBonusReward();

// Run in the background, yet a failure restarts the game, so the callback
// only ever sees a parsed answer. Each returns the request's id, 0 when
// nothing was sent.
using TournamentCallback = std::function<void(const proto_vantor::beginner_tournament::Tournament*)>;
using RatingCallback = std::function<void(const proto_vantor::beginner_tournament::GetRatingResponse*)>;

uint32_t request_getBeginnerTournament(TournamentCallback callback);
uint32_t request_getBeginnerTournamentRating(RatingCallback callback);

} // namespace tournaments_logic::api::protocol
