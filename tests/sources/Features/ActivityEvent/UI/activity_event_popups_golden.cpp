// Frames of the activity event popups over the placeholder art and the game
// fonts: the main popup's header with four tracks and the bonus panel, and
// the chest popup 1.2 s into its opening, when the chest has just opened
// under its glows. Compared with their goldens.
#include "sources/Features/ActivityEvent/UI/ActivityEventRewardPopup.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace activity_event_ui_test {
namespace {

class ActivityEventFrame : public game_test::PopupFrameTest<ActivityEventUITest> {
protected:
    void expectFrame(int frames, const char* name) {
        expectGolden(frames, "activity_event_ui", name, 2);
    }
};

TEST_F(ActivityEventFrame, TheHeaderWithFourTracksAndTheBonusPanel) {
    ASSERT_NE(enter(), nullptr);
    ASSERT_TRUE(PopupPage::show(ActivityEventMainPopup::getPageName(), Page::Params(int32_t(30)), nullptr));
    // Past the opening; the timer does not move on the fixed clock.
    expectFrame(90, "main_popup_header");
}

TEST_F(ActivityEventFrame, TheChestJustOpened) {
    ASSERT_NE(enter(), nullptr);
    activity_event::ui::ActivityEventRewardPopup::PopupParam param;
    param.reward.addItem(gameAPI::RewardItem(ResourceType::Gold, 10), false);
    param.uniqueReward.addItem(gameAPI::RewardItem(ResourceType::Radio, 3), false);
    param.startPosition = {-300.0f, 150.0f};
    param.startSize = {60.0f, 60.0f};
    param.featureType = 30;
    param.mainPrizeType = Prize::Prize1;
    ASSERT_TRUE(PopupPage::show(activity_event::ui::ActivityEventRewardPopup::getPageName(),
                                Page::Params(UniParam<1024u>(param)), nullptr));
    expectFrame(72, "chest_at_1_2_s");
}

} // namespace
} // namespace activity_event_ui_test
