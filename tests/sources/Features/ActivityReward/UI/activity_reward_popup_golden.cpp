// The activity reward popup with one collected, one open and one waiting
// slot after its opening effect, over the placeholder art and the game
// fonts, compared with its golden.
#include "tests/sources/Features/ActivityReward/UI/activity_reward_popup_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace activity_reward_ui_test {
namespace {

using ActivityRewardFrame = game_test::PopupFrameTest<ActivityRewardPopupTest>;

TEST_F(ActivityRewardFrame, OneCollectedOneOpenAndOneWaitingSlot) {
    ASSERT_NO_FATAL_FAILURE(enter({Slot::Collected, Slot::Open, Slot::Waiting}));
    ASSERT_TRUE(PopupPage::show(activity_reward::ui::ActivityRewardPopup::getPageName(), nullptr));
    // 2 s at 60 frames a second; the countdowns do not move on the fixed clock.
    expectGolden(120, "activity_reward_ui", "activity_reward_popup", 2);
}

} // namespace
} // namespace activity_reward_ui_test
