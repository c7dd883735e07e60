// The tournament's pyramid over the placeholder art and the game fonts: ten
// of twelve participants in round 2 while the round finishes, the premium,
// marked, beaten and own items, and one enemy still fighting under its
// spinner. Compared with its golden.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"

#include "sources/Tools/api_tools.h"
#include "tests/support/game/popup_frame.h"

namespace single_arena_ui_test {
namespace {

using PyramidFrame = game_test::PopupFrameTest<TournamentScreensTest>;

TEST_F(PyramidFrame, ThePyramidWithOneWaitPanel) {
    tournament->setState(TournamentState::WaitEnemies);
    participant(3).setEndTimestamp(api_tools::getServerTime() + 60);
    ASSERT_TRUE(PopupPage::show(single_arena::ui::SingleArenaMainPopup::getPageName(), nullptr));
    expectGolden(90, "single_arena_ui", "main_pyramid", 2);
}

} // namespace
} // namespace single_arena_ui_test
