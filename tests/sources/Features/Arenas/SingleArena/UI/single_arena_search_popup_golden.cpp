// The opponent search of the gold arena one second after it opened, over the
// placeholder art and the game fonts: the radar's sweep, the counter from 3
// of 10 with its time and the gold glows and rays, from seeded draws.
// Compared with its golden.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSearchOpponentsPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_search_popup_fixture.h"

#include "tests/support/game/popup_frame.h"

namespace single_arena_ui_test {
namespace {

using SearchFrame = game_test::PopupFrameTest<ArenaBattleTest>;

TEST_F(SearchFrame, TheGoldArenasSearchAfterOneSecond) {
    configure("<key>enemies_count</key><integer>9</integer><key>search_opponent</key><dict>"
              "<key>min_time</key><integer>14</integer><key>max_time</key><integer>14</integer>"
              "<key>min_start_player</key><integer>3</integer><key>max_start_player</key><integer>3</"
              "integer></dict>");
    arena().setGoldArena(true);
    ASSERT_TRUE(PopupPage::show(single_arena::ui::SingleArenaSearchOpponentsPopup::getPageName(), nullptr));
    expectGolden(60, "single_arena_ui", "search_premium", 2);
}

} // namespace
} // namespace single_arena_ui_test
