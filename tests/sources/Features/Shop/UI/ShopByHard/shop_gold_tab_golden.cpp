// The premium shop's gold tab after its opening effect, for a player who
// never paid: the rewarded-video card with three of five videos watched, a
// pack with a bonus and a plain one, over the placeholder art and the game
// fonts, compared with its golden.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_tabs_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace shop_by_hard_test {
namespace {

using GoldTabFrame = game_test::PopupFrameTest<ShopTabsTest>;

TEST_F(GoldTabFrame, TheGoldTabWithTheVideoCard) {
    goldPacks({{"gold_s", 500, 20}, {"gold_m", 1200}});
    proto_vantor::OwnerEnterResponse owner = shop_test::ownerState("");
    (*owner.mutable_gold_pack_bonuses())["gold_s"] = 2;
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    ASSERT_NO_FATAL_FAILURE(adSet(5, 3));
    ASSERT_TRUE(PopupPage::show(ShopByHardPopup::getPageName(), Page::Params(Kind::gold), nullptr));
    // 1.5 s at 60 frames a second: the fade, the opening and the banner's.
    expectGolden(90, "shop_by_hard", "premium_shop_gold_video", 2);
}

} // namespace
} // namespace shop_by_hard_test
