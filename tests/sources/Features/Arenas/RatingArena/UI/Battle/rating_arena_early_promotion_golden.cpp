// The early promotion popup after its opening, drawn over the placeholder
// art and the game fonts: the promotion from league 6 to league 7 with
// league 6's first-place reward and the girl's bubble. Compared with its
// golden.
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaEarlyPromotionPopup.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_victory_fixture.h"

namespace rating_arena_victory_test {
namespace {

using rating_arena::ui::RatingArenaEarlyPromotionPopup;

TEST_F(VictoryTest, TheEarlyPromotionFromLeagueSixToSeven) {
    ASSERT_TRUE(reload("instance_type: \"7\""));
    ASSERT_TRUE(PopupPage::show(RatingArenaEarlyPromotionPopup::getPageName(), UniParam<1024u>(), nullptr));
    expectGolden(60, "rating_arena_ui", "early_promotion", 2);
}

} // namespace
} // namespace rating_arena_victory_test
