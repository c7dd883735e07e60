// The frame of the reward popup with seven cards, six to a row, over the
// placeholder art and the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/RewardsLogic/UI/reward_popup_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>

namespace reward_popup_test {
namespace {

class RewardPopupFrame : public RewardPopupStage<game_test::MedalFeatureTest> {
protected:
    void SetUp() override {
        RewardPopupStage::SetUp();
        // The view gives the render its size on the next frame.
        gs_test::EngineTest::frames.setFrameBracket(
            [this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        gs_test::EngineTest::frames.setFrameBracket({});
        RewardPopupStage::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(RewardPopupFrame, SevenCardsInTwoRows) {
    const Reward reward = rewardOf({RewardItem(Resource::Gold, 5), RewardItem(Resource::Money, 1200),
                                    RewardItem(Resource::Steel, 300), RewardItem(Resource::Oil, 40),
                                    RewardItem(Resource::Folders, 2), RewardItem(Resource::FactionFolders, 1),
                                    RewardItem(Resource::EquipmentFactionFolders, 3)});
    ASSERT_TRUE(PopupPage::show(RewardPopup::getPageName(), Page::Params(reward), nullptr));
    test_support::runShadingLast(*mView.device(), 60, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "rewards_ui",
                                      "reward_popup_7_cards", 2);
}

} // namespace
} // namespace reward_popup_test
