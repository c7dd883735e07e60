// The rating arena window's ratings tab over ra_basic, drawn over the
// placeholder art and the game fonts: the top places tinted, the early
// promotion banner, and the player's row at place 45 pinned at the bottom
// of the list. Compared with its golden.
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_ratings_fixture.h"

namespace rating_arena_ui_test {
namespace {

TEST_F(RatingsTabTest, TheRatingsWithThePinnedOwnRow) {
    // Arrived before: no help over the list.
    arena().setSavedData(true, "league_auto_help");
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerRating(45));
    ASSERT_NE(pinned(popup), nullptr);
    ASSERT_TRUE(pinned(popup)->isVisible());
    expectGolden(30, "rating_arena_ui", "ratings_tab_pinned_own_row", 2);
}

} // namespace
} // namespace rating_arena_ui_test
