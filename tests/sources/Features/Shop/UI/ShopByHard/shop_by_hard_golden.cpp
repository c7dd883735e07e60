// The premium shop on the gold tab after its opening effect, for a player
// who never paid: the frame, the tab column of two offers tabs and gold, and
// the attention banner, over the placeholder art and the game fonts,
// compared with its golden.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace shop_by_hard_test {
namespace {

using ShopByHardFrame = game_test::PopupFrameTest<ShopByHardTest>;

TEST_F(ShopByHardFrame, TheGoldTabAfterTheOpening) {
    ASSERT_NO_FATAL_FAILURE(load("offers { offers_tabs { tab_id: 'a' title: 'Week' priority: 1 } offers_tabs { "
                                 "tab_id: 'b' title: 'Month' priority: 2 } offers { " +
                                 shop_test::offerText("a1", "a", kEnd) + " } offers { " +
                                 shop_test::offerText("b1", "b", kEnd) + " } }"));
    ASSERT_TRUE(PopupPage::show(ShopByHardPopup::getPageName(), Page::Params(Kind::gold), nullptr));
    // 1.5 s at 60 frames a second: the fade, the opening and the banner's.
    expectGolden(90, "shop_by_hard", "premium_shop_gold", 2);
}

} // namespace
} // namespace shop_by_hard_test
