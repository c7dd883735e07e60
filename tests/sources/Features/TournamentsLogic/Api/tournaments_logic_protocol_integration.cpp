// The beginners' tournament rating through real libcurl at the loopback
// fixture server: an empty body on the wire, and the scripted rating reaching
// the callback.
#include "sources/Features/TournamentsLogic/Api/tournaments_logic_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace tournaments = tournaments_logic::api::protocol;
using Rating = proto_vantor::beginner_tournament::GetRatingResponse;

class TournamentsLoopback : public game_test::WrapperLoopback {};

TEST_F(TournamentsLoopback, TheRatingPostsNoBytesAndGetsTheScriptedPlayers) {
    constexpr const char* kPath = "/proto_gs_api/beginner_tournament/get_rating";
    Rating scripted;
    scripted.add_players()->set_points(300);
    scripted.add_players()->set_points(120);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    std::vector<uint32_t> points;
    ASSERT_NE(tournaments::request_getBeginnerTournamentRating([&](const Rating* rating) {
                  for (const auto& player : rating->players())
                      points.push_back(player.points());
              }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return !points.empty(); }));
    EXPECT_EQ(points, (std::vector<uint32_t>{300, 120}));

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(messageOf(records[0]), "");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace
