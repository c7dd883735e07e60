// The rating arena window's alliances war rating over ra_basic with the
// player leading an alliance in the war, drawn over the placeholder art and
// the game fonts: the two global tabs and the alliance's power and war
// points in the header above the rating's rows. Compared with its golden.
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_alliance_tabs_fixture.h"

namespace rating_arena_ui_test {
namespace {

TEST_F(AllianceTabsTest, TheWarRatingUnderTheGlobalTabs) {
    // Arrived before: no help over the list.
    arena().setSavedData(true, "league_auto_help");
    RatingArenaMainPopup* popup = openWar();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(find(popup, "Screen.Header.GlobalTab_1"), nullptr);
    ASSERT_NO_FATAL_FAILURE(answerWarRating());
    expectGolden(30, "rating_arena_ui", "alliance_war_rating_global_tabs", 2);
}

} // namespace
} // namespace rating_arena_ui_test
