// The ad set's briefing with five milestones, two of them collected, over the
// placeholder art and the game fonts, compared with its golden.
#include "tests/sources/Features/VideoAds/UI/video_ads_popups_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace video_ads_popups_test {
namespace {

using BriefingFrame = game_test::PopupFrameTest<VideoAdsPopupsTest>;

TEST_F(BriefingFrame, FiveMilestonesTwoCollected) {
    ASSERT_NO_FATAL_FAILURE(adSet(5, 2));
    ASSERT_TRUE(PopupPage::show(VideoAdsBriefingPopup::getPageName(), Page::Params(), nullptr));
    expectGolden(60, "vip_ui", "video_ads_briefing_5", 2);
}

} // namespace
} // namespace video_ads_popups_test
