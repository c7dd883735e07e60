// Frames of the activity event popups over the placeholder art and the game
// fonts: the main popup's header with four tracks and the bonus panel, and
// the chest popup 1.2 s into its opening, when the chest has just opened
// under its glows. Compared with their goldens.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventRewardPopup.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace activity_event_ui_test {
namespace {

class ActivityEventFrame : public ActivityEventUITest {
protected:
    void SetUp() override {
        ActivityEventUITest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        ActivityEventUITest::TearDown();
    }
    void expectFrame(int frames, const char* name) {
        test_support::runShadingLast(*mView.device(), frames, [this] { frame(); });
        test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "activity_event_ui", name,
                                          2);
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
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
