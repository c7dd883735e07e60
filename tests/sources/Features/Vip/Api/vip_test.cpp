// The VIP feature in an entered context over a small "vip" config: the level
// that follows the player's points with one level-up event, the progress in
// a level, the first purchase's points, the level rewards collected once with
// one owner action, and the bonus parts of other rewards.
#include "sources/Features/Vip/Api/Vip.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

namespace {

using vip::api::Vip;
using Ability = Vip::LevelAbility;
using gameAPI::resource::Type;

constexpr unsigned kVipConfig = 68;

std::string integers(std::initializer_list<int64_t> values) {
    std::string text = "<array>";
    for (int64_t value : values)
        text += "<integer>" + std::to_string(value) + "</integer>";
    return text + "</array>";
}

std::string levels(std::initializer_list<int64_t> thresholds) {
    std::string text = "<key>levels</key><array>";
    for (int64_t threshold : thresholds)
        text += "<dict><key>exp_required</key><integer>" + std::to_string(threshold) + "</integer></dict>";
    return text + "</array>";
}

// 100 gold, as the server sends a reward.
constexpr const char* kGoldReward =
    "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 100 } }";

class VipFeature : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Vip::registerFeature();
        installVip(levels({0, 100, 300}));
        ASSERT_NO_FATAL_FAILURE(beginSession());
        mListener.regEvent<game_event::Id::VipLevelUp>(
            [this](unsigned level) { mLevelUps.push_back(level); });
    }
    void TearDown() override {
        ContextTest::TearDown();
        Vip::registerFeature(false);
    }
    struct Enter {
        uint32_t level = 0;
        uint64_t points = 0;
        bool buyer = true;
        std::initializer_list<bool> rewards = {};
    };
    // Enters the owner state; each level reward is 100 gold, collected or not.
    void enter(const Enter& state) {
        proto_vantor::OwnerEnterResponse response;
        proto_vantor::VipLevel* vipLevel = response.mutable_profile()->mutable_vip_level();
        vipLevel->set_level(state.level);
        vipLevel->set_points(state.points);
        response.mutable_profile()->mutable_player_info()->set_is_buyer(state.buyer);
        for (bool collected : state.rewards) {
            proto_vantor::rewards::Reward* reward = vipLevel->add_rewards();
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(kGoldReward, reward));
            reward->set_is_collected(collected);
        }
        enterOwner(response);
        mLevelUps.clear();
    }
    static void installVip(const std::string& body) { game_test::installConfigText(kVipConfig, body); }
    static Vip& vip() { return *Vip::get(); }
    static uint64_t amount(Type type) { return PlayerProfile::get().getResourceAmount(type); }
    static void addPoints(uint64_t amount) {
        PlayerProfile::get().addResourceWithLimit({Type::VipPoints, amount});
    }

    event::SmartListener mListener;
    std::vector<unsigned> mLevelUps;
};

TEST_F(VipFeature, TheLevelFollowsThePointsWithOneEventForTheFinalLevel) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    ASSERT_NE(Vip::get(), nullptr);
    addPoints(99);
    EXPECT_EQ(vip().getLevel(), 0u);
    // Another resource changes nothing.
    PlayerProfile::get().addResourceWithLimit({Type::Gold, 500});
    EXPECT_EQ(vip().getLevel(), 0u);
    addPoints(1);
    EXPECT_EQ(vip().getLevel(), 1u);
    EXPECT_EQ(mLevelUps, (std::vector<unsigned>{1}));
    EXPECT_EQ(vip().getPointsInLevel(), 0u);
    EXPECT_EQ(vip().getPointsForNextLevel(), 200u);
    addPoints(50);
    EXPECT_EQ(vip().getPointsInLevel(), 50u);

    // Two thresholds at once: one event with the final level.
    mLevelUps.clear();
    vip().setLevel(0);
    addPoints(150);
    EXPECT_EQ(vip().getLevel(), 2u);
    EXPECT_EQ(mLevelUps, (std::vector<unsigned>{2}));
    EXPECT_EQ(vip().getPointsInLevel(), 0u);
    EXPECT_EQ(vip().getPointsForNextLevel(), 0u);
}

TEST_F(VipFeature, ProgressIsCountedFromThePassedThreshold) {
    struct Case {
        std::initializer_list<int64_t> thresholds;
        uint64_t points;
        uint32_t level, inLevel, forNext;
    };
    const Case cases[] = {
        {{0, 100, 300}, 5000000000, 2, UINT32_MAX, 0},
        // The last threshold reached wins, even past one that is not.
        {{0, 300, 100}, 200, 2, 100, 0},
        // Points under every threshold count none, rather than a wrapped many.
        {{10, 20}, 5, 0, 0, 10},
    };
    ASSERT_NO_FATAL_FAILURE(enter({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points);
        installVip(levels(c.thresholds));
        vip().setLevel(0);
        PlayerProfile::get().setResourceAmount({Type::VipPoints, c.points});
        EXPECT_EQ(vip().getLevel(), c.level);
        EXPECT_EQ(vip().getPointsInLevel(), c.inLevel);
        EXPECT_EQ(vip().getPointsForNextLevel(), c.forNext);
    }
}

TEST_F(VipFeature, TheServersLevelStandsAtLoad) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 1, .points = 130}));
    EXPECT_EQ(vip().getLevel(), 1u);
    EXPECT_EQ(vip().getPointsInLevel(), 30u);
    EXPECT_EQ(vip().getPointsForNextLevel(), 200u);
    EXPECT_TRUE(mLevelUps.empty());
}

TEST_F(VipFeature, ANextThresholdBelowThePassedOneLeavesNoGap) {
    installVip(levels({0, 300, 100}));
    ASSERT_NO_FATAL_FAILURE(enter({.level = 1, .points = 350}));
    EXPECT_EQ(vip().getPointsInLevel(), 50u);
    EXPECT_EQ(vip().getPointsForNextLevel(), 0u);
}

class FirstPurchase : public VipFeature, public testing::WithParamInterface<bool> {};

TEST_P(FirstPurchase, OnlyAPlayerWhoNeverBoughtGetsThePointsAndOnlyOnce) {
    const bool buyer = GetParam();
    installVip(levels({0, 100, 300, 600}) + "<key>first_purchase_bonus_levels</key><integer>2</integer>");
    ASSERT_NO_FATAL_FAILURE(enter({.buyer = buyer}));
    const gameAPI::PurchaseInfo info;
    event::send<game_event::Id::PurchaseSucceeded>(&info);
    event::send<game_event::Id::PurchaseSucceeded>(&info);
    EXPECT_EQ(amount(Type::VipPoints), buyer ? 0u : 300u);
    EXPECT_EQ(vip().getLevel(), buyer ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(BuyerOrNot, FirstPurchase, testing::Bool());

TEST_F(VipFeature, ALevelRewardIsCollectedOnceWithOneAction) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 1, .rewards = {false, false, true}}));
    EXPECT_TRUE(vip().canCollectLevelReward(1));
    EXPECT_FALSE(vip().canCollectLevelReward(2)); // not reached
    EXPECT_FALSE(vip().canCollectLevelReward(3)); // collected
    EXPECT_TRUE(vip().isLevelRewardCollected(3));
    EXPECT_FALSE(vip().isLevelRewardCollected(1));

    EXPECT_TRUE(vip().collectLevelReward(1));
    EXPECT_TRUE(vip().isLevelRewardCollected(1));
    test_support::logs().expectLog(test_support::checkReport("!\"Fail to \" \"!mIsCollected\"\" !!!\""));
    EXPECT_FALSE(vip().collectLevelReward(1));
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(game_test::describe(batch.actions(0)).fields, "");
    EXPECT_TRUE(batch.actions(0).uncategorized_actions().has_collect_vip_level_reward());

    // A level reward's index is its level - 1.
    vip().setLevel(2);
    EXPECT_TRUE(vip().collectLevelReward(2));
    EXPECT_EQ(game_test::describe(game_test::takePendingBatch().actions(0)).fields, "reward_index: 1");
}

TEST_F(VipFeature, LevelRewardsOutOfRangeAreReportedAndChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 5, .rewards = {false}}));
    test_support::logs().expectLog(test_support::checkReport("!\"(int)level - 1\" \" less than \" \"0\""));
    test_support::logs().expectLog(
        test_support::checkReport("!\"(int)level - 1\" \" greater than \" \"(int)mLevelRewards.size()-1\""));
    EXPECT_TRUE(vip().getLevelReward(0).isEmpty());
    EXPECT_FALSE(vip().canCollectLevelReward(2));
    test_support::logs().expectLog(test_support::checkReport("level > 0u && level <= mLevelRewards.size()"));
    EXPECT_FALSE(vip().collectLevelReward(2));
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

TEST_F(VipFeature, BonusPartsFollowTheirGroupsLevel) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    installVip(levels({0, 100, 300}) + "<key>abilities</key><dict><key>daily_quest_vip_reward</key>" +
               integers({0, 0, 50}) + "<key>campaign_stage_reward</key>" + integers({0, 20, 50}) + "</dict>");
    gameAPI::Reward base;
    base.addItem(gameAPI::RewardItem(Type::Gold, 100), false);
    struct Case {
        Ability ability;
        bool preview;
        uint32_t level;
        uint64_t gold; // 0: an empty reward
    };
    const Case cases[] = {
        // Group B always takes at least the first level that has it.
        {Ability::DailyQuestVipReward, false, 0, 50},
        // Group A at the player's level, or its first level in a preview.
        {Ability::CampaignStageReward, false, 0, 0},
        {Ability::CampaignStageReward, true, 0, 20},
        {Ability::CampaignStageReward, false, 2, 50},
        // Abilities that are no reward part give none.
        {Ability::BuildingUpgradePrice, true, 2, 0},
        {Ability::FreeSummon, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ability) << " " << c.level);
        vip().setLevel(c.level);
        const gameAPI::Reward part = vip().getBonusReward(base, c.ability, c.preview, false);
        if (c.gold == 0) {
            EXPECT_TRUE(part.isEmpty());
            continue;
        }
        ASSERT_EQ(part.getNumItems(), 1u);
        EXPECT_EQ(part.getItems()[0].getResource().amount, c.gold);
    }
}

TEST_F(VipFeature, ContractRewardsAreReadPerLevelAndEmptyWhenUnset) {
    installVip("<key>levels</key><array><dict/><dict><key>common_contract</key><dict>"
               "<key>reward_type</key><string>resource</string><key>resource_info</key><dict>"
               "<key>resource_type</key><string>gold</string><key>count</key><integer>7</integer>"
               "</dict></dict></dict></array>");
    EXPECT_TRUE(Vip::getCommonContractReward(0).isEmpty());
    EXPECT_TRUE(Vip::getSuperContractReward(1).isEmpty());
    // Past the end reads the last entry.
    for (uint32_t level : {1u, 9u}) {
        const gameAPI::Reward reward = Vip::getCommonContractReward(level);
        ASSERT_EQ(reward.getNumItems(), 1u) << level;
        EXPECT_EQ(reward.getItems()[0].getResource().amount, 7u);
    }
}

} // namespace
