// The VIP level-up popup at level 2 after its opening effect (two seconds),
// over the placeholder art and the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/sources/Features/Vip/UI/vip_ui_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace vip_ui_test {
namespace {

uint32_t gDraws = 0;
uint32_t fixedDraw() {
    gDraws = gDraws * 1664525u + 1013904223u;
    return gDraws;
}

class VipFrame : public VipUITest {
protected:
    void SetUp() override {
        VipUITest::SetUp();
        // The rays draw their angles and sizes: a fixed sequence keeps the frame.
        gDraws = 0;
        math::setRandomSource(fixedDraw);
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        VipUITest::TearDown();
        math::setRandomSource(nullptr);
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(VipFrame, TheLevelUpPopupAfterItsOpening) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 2}));
    ASSERT_TRUE(PopupPage::show(VipNewLevelPopup::getPageName(), Page::Params(), nullptr));
    // 2 s at 60 frames a second.
    test_support::runShadingLast(*mView.device(), 120, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "vip_ui", "vip_level_up_popup", 2);
}

} // namespace
} // namespace vip_ui_test
