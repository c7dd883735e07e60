// The ad set's briefing with five milestones, two of them collected, over the
// placeholder art and the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/VideoAds/UI/video_ads_popups_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace video_ads_popups_test {
namespace {

class BriefingFrame : public VideoAdsPopupsTest {
protected:
    void SetUp() override {
        VideoAdsPopupsTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        VideoAdsPopupsTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(BriefingFrame, FiveMilestonesTwoCollected) {
    ASSERT_NO_FATAL_FAILURE(adSet(5, 2));
    ASSERT_TRUE(PopupPage::show(VideoAdsBriefingPopup::getPageName(), Page::Params(), nullptr));
    test_support::runShadingLast(*mView.device(), 60, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "vip_ui", "video_ads_briefing_5", 2);
}

} // namespace
} // namespace video_ads_popups_test
