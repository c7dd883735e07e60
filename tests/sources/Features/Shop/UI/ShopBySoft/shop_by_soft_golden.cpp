// The soft shop's main tab with 13 slot cards, so the grid sits in its
// scroller: one discounted slot, one sold out, over the placeholder art and
// the game fonts, compared with its golden.
#include "tests/sources/Features/Shop/UI/ShopBySoft/soft_shop_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace soft_shop_test {
namespace {

using SoftShopFrame = game_test::PopupFrameTest<SoftShopTest>;

TEST_F(SoftShopFrame, ThirteenCardsInTheScroller) {
    std::string text = "update_at: " + std::to_string(shop_test::kNow + 7200) + " " +
                       steelSlot(0, 10, 5, "MONEY", 30) + steelSlot(1, 10, 0);
    for (int i = 2; i < 13; ++i)
        text += steelSlot(i, 10 * i, 5, i % 2 ? "OIL" : "MONEY");
    ASSERT_NO_FATAL_FAILURE(enterWith({{ShopType::Main, text}}));
    ASSERT_TRUE(
        PopupPage::show(shop::ui::ShopBySoftPopup::getPageName(), Page::Params(ShopType::Main), nullptr));
    // 1.5 s at 60 frames a second: the fade and the opening.
    expectGolden(90, "shop_by_soft", "soft_shop_13_cards", 2);
}

} // namespace
} // namespace soft_shop_test
