// The premium shop on the gold tab after its opening effect, for a player
// who never paid: the frame, the tab column of two offers tabs and gold, and
// the attention banner, over the placeholder art and the game fonts,
// compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace shop_by_hard_test {
namespace {

class ShopByHardFrame : public ShopByHardTest {
protected:
    void SetUp() override {
        ShopByHardTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        ShopByHardTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(ShopByHardFrame, TheGoldTabAfterTheOpening) {
    ASSERT_NO_FATAL_FAILURE(load("offers { offers_tabs { tab_id: 'a' title: 'Week' priority: 1 } offers_tabs { "
                                 "tab_id: 'b' title: 'Month' priority: 2 } offers { " +
                                 shop_test::offerText("a1", "a", kEnd) + " } offers { " +
                                 shop_test::offerText("b1", "b", kEnd) + " } }"));
    ASSERT_TRUE(PopupPage::show(ShopByHardPopup::getPageName(), Page::Params(Kind::gold), nullptr));
    // 1.5 s at 60 frames a second: the fade, the opening and the banner's.
    test_support::runShadingLast(*mView.device(), 90, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "shop_by_hard", "premium_shop_gold", 2);
}

} // namespace
} // namespace shop_by_hard_test
