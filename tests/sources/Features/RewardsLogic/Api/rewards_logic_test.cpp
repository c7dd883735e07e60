// The rewards logic behind every reward: collected rewards reach it once,
// unresolved ranged amounts are refused, and activity rewards get their
// points.
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <vector>

namespace rewards_logic_test {

using gameAPI::Reward;
using gameAPI::RewardedActivityType;
using gameAPI::RewardItem;
using rewards_logic::api::RewardsLogic;
using test_support::checkReport;
using test_support::logs;
using R = gameAPI::resource::Type;

class RewardsLogicTest : public game_test::ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        RewardsLogic::install(&logic);
    }
    void TearDown() override {
        RewardsLogic::install(nullptr);
        ModelConfigTest::TearDown();
    }

    RewardsLogic logic;
};

TEST_F(RewardsLogicTest, CollectedRewardsAreAppliedOnce) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem ranged(root);
    ranged.addString("reward_type", "resource");
    plist::Elem info = ranged.addDict("resource_info");
    info.addString("resource_type", "money");
    plist::Elem range = info.addDict("range_count");
    range.addInt("min_count", 5);
    range.addInt("max_count", 10);
    Reward reward;
    ASSERT_TRUE(reward.addItem(RewardItem::fromPlist(ranged), true));
    plist::destroyElement(root);
    ASSERT_TRUE(reward.addItem(RewardItem(R::Gold, 40), true));

    logs().expectLog(checkReport("!\"Fail to \" \"!rewardItem.getPossibleRange().isValid()\"\" !!!\""));
    EXPECT_EQ(RewardsLogic::get(), &logic);
    EXPECT_TRUE(reward.collect());
    ASSERT_EQ(logic.getApplied().size(), 1u);
    EXPECT_EQ(logic.getApplied()[0].getItems(), std::vector<RewardItem>{RewardItem(R::Gold, 40)})
        << "the unresolved range is skipped";

    logs().expectLog(checkReport("!\"Attempt to apply collected reward!\""));
    logs().expectLog(checkReport("!\"Fail to \" \"!mIsCollected\"\" !!!\""));
    EXPECT_FALSE(logic.applyReward(reward));
    EXPECT_FALSE(reward.collect());
    EXPECT_EQ(logic.getApplied().size(), 1u);
}

TEST_F(RewardsLogicTest, ResourcesOfASkippedKindAreDropped) {
    logic.setResourceSkipped(R::DogTagsBattlePassPoint, true);
    Reward reward;
    ASSERT_TRUE(reward.addItem(RewardItem(R::DogTagsBattlePassPoint, 50), true));
    ASSERT_TRUE(reward.addItem(RewardItem(R::Gold, 40), true));
    EXPECT_TRUE(reward.collect());
    ASSERT_EQ(logic.getApplied().size(), 1u);
    EXPECT_EQ(logic.getApplied()[0].getItems(), std::vector<RewardItem>{RewardItem(R::Gold, 40)});
}

TEST_F(RewardsLogicTest, ActivityRewardsGetTheTablesPoints) {
    logic.setActivityPoints(RewardedActivityType::IdleQuest, 15);
    proto_vantor::rewards::Reward message;
    auto* item = message.add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(
        proto_vantor::ResourceType(static_cast<int>(R::ActivityEventPoints) + 1));
    item->mutable_resource_info()->set_amount(5);
    Reward idle;
    idle.load(message, RewardedActivityType::IdleQuest, true);
    EXPECT_EQ(idle.getItems(), std::vector<RewardItem>{RewardItem(R::ActivityEventPoints, 20)}) << "merged";
    Reward daily;
    daily.load(message, RewardedActivityType::DailyQuest, true);
    EXPECT_EQ(daily.getItems(), std::vector<RewardItem>{RewardItem(R::ActivityEventPoints, 5)})
        << "no points";

    logs().expectLog(checkReport("!\"Invalid \" \"gameAPI::RewardedActivityType\" \" enum value!!!\""));
    EXPECT_FALSE(logic.addActivityPoints(idle, RewardedActivityType::Num));
    EXPECT_TRUE(logs().contains("value '13'"));
}

} // namespace rewards_logic_test
