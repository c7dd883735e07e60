// The leagues strip over the placeholder art and the game fonts: league 3
// current, the passed league 2 on the left, the open league 4 and the
// locked leagues 5 and 6 on the right. Compared with its golden.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace single_arena_ui_test {
namespace {

using LeaguesFrame = game_test::PopupFrameTest<SingleArenaUITest>;

TEST_F(LeaguesFrame, TheStripWithCurrentPassedAvailableAndLockedCards) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    // Seen before: no promotion.
    arena().setSavedData(int64_t(3), single_arena::ui::SingleArenaLeaguesPopup::kSeenLeagueKey);
    ASSERT_TRUE(PopupPage::show(single_arena::ui::SingleArenaLeaguesPopup::getPageName(), nullptr));
    // Past the opening; the countdown does not move on the fixed clock.
    expectGolden(90, "single_arena_ui", "leagues_strip", 2);
}

} // namespace
} // namespace single_arena_ui_test
