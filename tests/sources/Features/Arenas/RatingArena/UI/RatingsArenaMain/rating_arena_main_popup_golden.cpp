// The rating arena window's attack tab over ra_basic, drawn over the
// placeholder art and the game fonts: the boss row with its promotion from
// the current league to the next, above the other groups. Compared with its
// golden.
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_main_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace rating_arena_ui_test {
namespace {

class RatingArenaFrame : public game_test::PopupFrameTest<RatingArenaMainTest> {};

TEST_F(RatingArenaFrame, TheAttackTabWithItsBossRow) {
    // Arrived before: no help over the list.
    arena().setSavedData(true, "league_auto_help");
    ASSERT_TRUE(reload(
        "instance_type: \"12\" is_welcome_reward_collected: true enemy_pool { "
        "enemies { profile { account_id: \"b\" name: \"Boss\" level: 30 } difficulty: "
        "ENEMY_FOR_LEAGUE_COMPLETE } "
        "enemies { profile { account_id: \"e\" name: \"Elite\" level: 20 } difficulty: "
        "ENEMY_ELITE reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: "
        "GOLD amount: 1500 } } } } }"));
    RatingArenaMainPopup::open(nullptr, GlobalTab::Arena);
    expectGolden(90, "rating_arena_ui", "attack_tab_boss_row", 2);
}

} // namespace
} // namespace rating_arena_ui_test
