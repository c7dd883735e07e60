// The tournament wrappers: the prize and reward actions, and the two
// background fetches of the beginners' tournament.
#include "sources/Features/TournamentsLogic/Api/tournaments_logic_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace tournaments = tournaments_logic::api::protocol;
namespace beginner = proto_vantor::beginner_tournament;
using gameAPI::protocol::InputPolicy;

constexpr int kUncategorized = 3, kChampions = 21;

class TournamentWrappers : public game_test::WrapperTest {};

TEST_F(TournamentWrappers, ThePrizesCarryOneAndTheChampionsRewardsNothing) {
    const ActionCase cases[] = {
        {"beginner prize", [] { tournaments::action_collectBeginnerTournamentPrize(); }, kUncategorized, 14,
         "any_int: 1"},
        {"beginner bonus", [] { tournaments::action_collectBeginnerBonusPrize(); }, kUncategorized, 15,
         "any_int: 1"},
        {"champions reward", [] { tournaments::action_collectChampionsTournamentReward(); }, kChampions, 1,
         ""},
        {"champions bonus", [] { tournaments::action_collectChampionsTournamentBonusReward(); }, kChampions,
         2, ""},
    };
    expectActions(cases);
}

TEST_F(TournamentWrappers, BothFetchesSendZeroBytesInTheBackgroundAndRestartOnFailure) {
    const PostCase cases[] = {
        {"tournament",
         [&] {
             return post<beginner::GetTournamentRequest, beginner::Tournament>(
                 [](tournaments::TournamentCallback cb) {
                     return tournaments::request_getBeginnerTournament(cb);
                 });
         },
         "/proto_gs_api/beginner_tournament/get_tournament", "", InputPolicy::Background},
        {"rating",
         [&] {
             return post<beginner::GetRatingRequest, beginner::GetRatingResponse>(
                 [](tournaments::RatingCallback cb) {
                     return tournaments::request_getBeginnerTournamentRating(cb);
                 });
         },
         "/proto_gs_api/beginner_tournament/get_rating", "", InputPolicy::Background},
    };
    expectPosts(cases);
}

} // namespace
