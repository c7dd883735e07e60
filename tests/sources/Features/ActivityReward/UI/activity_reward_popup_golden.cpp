// The activity reward popup with one collected, one open and one waiting
// slot after its opening effect, over the placeholder art and the game
// fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/ActivityReward/UI/activity_reward_popup_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace activity_reward_ui_test {
namespace {

class ActivityRewardFrame : public ActivityRewardPopupTest {
protected:
    void SetUp() override {
        ActivityRewardPopupTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        ActivityRewardPopupTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(ActivityRewardFrame, OneCollectedOneOpenAndOneWaitingSlot) {
    ASSERT_NO_FATAL_FAILURE(enter({Slot::Collected, Slot::Open, Slot::Waiting}));
    ASSERT_TRUE(PopupPage::show(activity_reward::ui::ActivityRewardPopup::getPageName(), nullptr));
    // 2 s at 60 frames a second; the countdowns do not move on the fixed clock.
    test_support::runShadingLast(*mView.device(), 120, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "activity_reward_ui",
                                      "activity_reward_popup", 2);
}

} // namespace
} // namespace activity_reward_ui_test
