// The rating arena's victory debriefing after its opening, drawn over the
// placeholder art and the game fonts: the battle result block of a climb
// from place 12 to place 9 in an alliance, above the battle's reward.
// Compared with its golden.
#include "tests/sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_victory_fixture.h"

namespace rating_arena_victory_test {
namespace {

TEST_F(VictoryTest, TheBattleResultWithAPlaceChangeAndAlliancePoints) {
    wonBattle(12, 9, true);
    ASSERT_TRUE(open());
    // "OpenPopup" ends after 2.3 s.
    expectGolden(3 * 60, "rating_arena_ui", "victory_battle_result", 2);
}

} // namespace
} // namespace rating_arena_victory_test
