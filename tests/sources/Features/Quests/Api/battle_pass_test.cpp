// The battle passes loaded from owner states on the virtual clock: which
// rewards are collectable (premium, empty, after the end), the points for
// gold with its window, price and config faults, the VIP pass's points, the
// premium purchase through the store, the owner actions of each pass type,
// the season timer and the oil pass's tie to the periodic event.
#include "sources/Features/Quests/Api/BattlePass.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Features/Quests/Api/battle_pass_protocol.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Quests/Api/battle_pass_script.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <string>
#include <vector>

namespace battle_pass_test {
namespace {

using battle_pass::api::BattlePass;
using R = gameAPI::resource::Type;

constexpr int64_t kNow = 10000000;
constexpr uint32_t kDay = 86400;

std::vector<std::string>& storeCalls() {
    static std::vector<std::string> calls;
    return calls;
}
bool recordStoreCall(const char* productId, const char*, platform::PurchaseCallback) {
    storeCalls().emplace_back(productId);
    return true;
}

class BattlePassTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        storeCalls().clear();
        battle_pass_test::registerPasses();
        rewards_logic::api::RewardsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(battle_pass_test::installConfig());
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        mListener.regEvent(BattlePass::kChangedEvent, [this](void*) { ++mChanged; });
    }
    void TearDown() override {
        ContextTest::TearDown();
        rewards_logic::api::RewardsLogic::registerFeature(false);
        battle_pass_test::registerPasses(false);
    }
    // The price and window keys of the pass's section of "quests_battle_pass".
    static void installPassConfig(const std::string& section, const std::string& keys) {
        ASSERT_NO_FATAL_FAILURE(
            game_test::installConfigText(42, "<key>" + section + "</key><dict>" + keys + "</dict>"));
    }
    static BattlePass& pass(FeatureType type = FeatureType::BattlePass) {
        return *battle_pass_test::pass(type);
    }
    static void setGold(uint64_t amount) { PlayerProfile::get().setResourceAmount({R::Gold, amount}); }
    void advance(int64_t seconds) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        for (int i = 0; i < 130; ++i)
            frame();
    }

    event::SmartListener mListener;
    int mChanged = 0;
};

TEST_F(BattlePassTest, PremiumOpensTheFirstPremiumRewardBelowItsThreshold) {
    proto_vantor::BattlePass message = battle_pass_test::running(kDay, {10, 20});
    message.set_is_premium(true);
    // The second checkpoint pays nothing on the free track.
    message.mutable_checkpoints(1)->clear_reward();
    message.set_bp_points(0);
    ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(FeatureType::BattlePass, message));
    EXPECT_TRUE(pass().isActive());
    EXPECT_TRUE(pass().canCollectReward(0, true));
    EXPECT_FALSE(pass().canCollectReward(0, false));
    EXPECT_FALSE(pass().canCollectReward(1, true));
    EXPECT_EQ(pass().getCurrentCheckpointIndex(), 0);

    PlayerProfile::get().setResourceAmount({R::DogTagsBattlePassPoint, 20});
    EXPECT_FALSE(pass().canCollectReward(1, false)) << "an empty reward is never collectable";
    EXPECT_EQ(pass().getCurrentCheckpointIndex(), -1);
    ASSERT_TRUE(pass().collectReward(0, true));
    EXPECT_TRUE(pass().getReward(0, true, false).isCollected());
    EXPECT_FALSE(pass().canCollectReward(0, true));
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    const proto_vantor::CollectRewardFromBattlePass& action =
        batch.actions(0).battle_pass_action().collect_reward_from_battle_pass();
    EXPECT_EQ(action.checkpoint_index(), 0u);
    EXPECT_TRUE(action.is_premium());
    EXPECT_EQ(mChanged, 0) << "collecting sends no event";

    test_support::logs().expectLog("!\"Fail to \" \"canCollectReward(index, premium)\"\" !!!\"");
    EXPECT_FALSE(pass().collectReward(0, true));
    test_support::logs().expectLog("!\"(int)index\" \" greater than \" \"(int)mCheckpoints.size()-1\"");
    EXPECT_TRUE(pass().getReward(2, false, false).isEmpty());
}

TEST_F(BattlePassTest, AfterTheEndNothingIsCollectableOrBuyable) {
    setGold(1000);
    ASSERT_NO_FATAL_FAILURE(
        battle_pass_test::load(FeatureType::BattlePass, battle_pass_test::running(100, {10, 20}, 10)));
    EXPECT_TRUE(pass().canCollectReward(0, false));
    EXPECT_TRUE(pass().canBuyPoints(5)) << "the whole season lies inside the window";
    advance(100);
    EXPECT_FALSE(pass().isActive());
    EXPECT_FALSE(pass().canCollectReward(0, false));
    EXPECT_FALSE(pass().canBuyPoints(5));
    EXPECT_TRUE(pass().hasRewardsToCollect()) << "the end is not considered";
}

TEST_F(BattlePassTest, TheBuyingWindowOpensBeforeTheEnd) {
    struct Case {
        uint32_t endTimestamp;
        uint64_t windowStart;
    };
    for (const Case& c : {Case{static_cast<uint32_t>(kNow + 10 * kDay), kNow + 10 * kDay - 259200},
                          Case{259200, 0}, Case{100, 0}}) {
        proto_vantor::BattlePass message = battle_pass_test::running(kDay);
        message.set_end_timestamp(c.endTimestamp);
        ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(FeatureType::BattlePass, message));
        EXPECT_EQ(pass().getBuyPointsStartTime(), c.windowStart) << c.endTimestamp;
    }
    EXPECT_TRUE(pass().isBuyPointsTimeReached());
}

TEST_F(BattlePassTest, ThePriceOfPointsFollowsTheConfigRoundedUp) {
    struct Case {
        const char* value;
        int count;
        uint64_t gold;
        bool reported;
    };
    for (const Case& c :
         {Case{"<real>0.5</real>", 3, 2, false}, Case{"<real>1.0</real>", 3, 3, false},
          Case{"<real>1.5</real>", 7, 11, false}, Case{"<real>nan</real>", 3, 3, true},
          Case{"<real>-1</real>", 3, 3, true}, Case{"<real>1e30</real>", 1000000, UINT32_MAX, false}}) {
        test_support::logs().clear();
        installPassConfig("battle_pass", std::string("<key>gold_per_battle_pass_point</key>") + c.value);
        if (c.reported)
            test_support::logs().expectLog("gold_per_battle_pass_point");
        const gameAPI::Resources price = pass().getBuyPointsPrice(c.count);
        EXPECT_EQ(price.getAmount(R::Gold), c.gold) << c.value;
        EXPECT_EQ(test_support::logs().contains("gold_per_battle_pass_point"), c.reported) << c.value;
    }
    // A missing key takes the default after the report.
    installPassConfig("battle_pass", "");
    test_support::logs().expectLog("elem.isValid()");
    EXPECT_EQ(pass().getBuyPointsPrice(3).getAmount(R::Gold), 3u);
    EXPECT_EQ(pass().getBuyPointsDuration(), 259200u);

    test_support::logs().expectLog("!\"count\" \" less than \" \"1\"");
    test_support::logs().expectLog("!\"count\" \" greater than \" \"1000000\"");
    for (int count : {0, 1000001}) {
        EXPECT_TRUE(pass().getBuyPointsPrice(count).isEmpty()) << count;
        EXPECT_FALSE(pass().canBuyPoints(count)) << count;
    }
}

TEST_F(BattlePassTest, BuyingPointsPaysGoldAndReachesCheckpoints) {
    setGold(30);
    ASSERT_NO_FATAL_FAILURE(
        battle_pass_test::load(FeatureType::BattlePass, battle_pass_test::running(100, {10, 20, 30}, 5)));
    EXPECT_EQ(pass().getPointsToFinish(), 25u);
    EXPECT_EQ(pass().getCheckpointsForPoints(15), 2);
    EXPECT_EQ(pass().getRewardForPoints(15).getResources().getAmount(R::Gold), 10u) << "free rewards only";
    EXPECT_FALSE(pass().canBuyPoints(31)) << "not enough gold";
    ASSERT_TRUE(pass().buyPoints(25));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(R::Gold), 5u);
    EXPECT_EQ(pass().getPoints(), 30u);
    EXPECT_EQ(mChanged, 1);
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).battle_pass_action().buy_battle_pass_points().points_count(), 25u);
    EXPECT_FALSE(pass().canBuyPoints(1)) << "the last threshold is reached";
}

TEST_F(BattlePassTest, TheVipPassCountsVipPointsGainedSinceItsLoad) {
    PlayerProfile::get().setResourceAmount({R::VipPoints, 500});
    ASSERT_NO_FATAL_FAILURE(
        battle_pass_test::load(FeatureType::VipBattlePass, battle_pass_test::running(kDay, {10}, 40)));
    BattlePass& vip = pass(FeatureType::VipBattlePass);
    EXPECT_EQ(vip.getPoints(), 40u);
    PlayerProfile::get().addResourceWithLimit({R::VipPoints, 25});
    EXPECT_EQ(vip.getPoints(), 65u);
    EXPECT_EQ(vip.getPointsResourceType(), R::Num);

    // More server points than VIP points: reported, the points start at 0
    // and never wrap below it.
    PlayerProfile::get().setResourceAmount({R::VipPoints, 10});
    test_support::logs().expectLog("curVipPoints >= bpPoints");
    ASSERT_NO_FATAL_FAILURE(
        battle_pass_test::load(FeatureType::VipBattlePass, battle_pass_test::running(kDay, {10}, 40)));
    EXPECT_EQ(vip.getPoints(), 10u);
}

TEST_F(BattlePassTest, ThePremiumTrackIsBoughtThroughTheStoreOnce) {
    game_test::configDict(2, "items.krubattlepass").addString("def_price", "$4.99");
    game_test::sendConfigsApplied({2});
    platform::install::getNetworkStatus([] { return 1; });
    platform::install::startPurchase(recordStoreCall);
    game_center::loggedInStatusChanged(true, false);
    ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(FeatureType::BattlePass, battle_pass_test::running(kDay)));
    EXPECT_EQ(pass().checkPremiumPurchase(), gameAPI::Purchasable::NoErrors);
    EXPECT_EQ(pass().getPremiumPriceText(), String("$4.99"));

    std::vector<std::string> results;
    pass().buyPremium([&](bool success) { results.push_back(success ? "first ok" : "first failed"); });
    test_support::logs().expectLog("!\"Fail to \" \"!isPurchasing()\"\" !!!\"");
    pass().buyPremium([&](bool) { results.push_back("second"); });
    EXPECT_EQ(storeCalls(), std::vector<std::string>{"krubattlepass"});

    purchase::Response answer;
    answer.kind = purchase::Response::KindBought;
    answer.itemName = "krubattlepass";
    answer.productId = answer.itemName;
    event::send<event::Id::PurchaseFinished>(&answer);
    EXPECT_EQ(results, std::vector<std::string>{"first ok"});
    EXPECT_TRUE(pass().isPremium());
    EXPECT_FALSE(pass().isPurchasing());
    EXPECT_FALSE(pass().onPurchaseFinished(true, String("other")));
    game_center::loggedInStatusChanged(false, false);
    platform::install::startPurchase(nullptr);
    platform::install::getNetworkStatus(nullptr);
}

TEST_F(BattlePassTest, EachPassTypeHasItsOwnPointsProductAndActions) {
    using Actions = proto_vantor::BattlePassActions;
    struct Case {
        FeatureType type;
        R points;
        const char* product;
        Actions::ActionCase collect;
        Actions::ActionCase buy;
        int purchaseFlag;
    };
    for (const Case& c :
         {Case{FeatureType::BattlePass, R::DogTagsBattlePassPoint, "krubattlepass",
               Actions::kCollectRewardFromBattlePass, Actions::kBuyBattlePassPoints, 0},
          Case{FeatureType::OilBattlePass, R::OilBattlePassPoint, "vozidireri",
               Actions::kCollectRewardFromOilBattlePass, Actions::kBuyOilBattlePassPoints, 1},
          Case{FeatureType::VipBattlePass, R::Num, "krubattlepass", Actions::kCollectRewardFromVipBattlePass,
               Actions::kBuyVipBattlePassPoints, 0},
          Case{FeatureType::GoldBattlePass, R::GoldBattlePassPoint, "kru_battlepass_gold_1",
               Actions::kCollectRewardFromGoldBattlePass, Actions::kBuyGoldBattlePassPoints, 0}}) {
        installPassConfig(c.type == FeatureType::GoldBattlePass  ? "gold_battle_pass"
                          : c.type == FeatureType::OilBattlePass ? "oil_battle_pass"
                                                                 : "battle_pass",
                          "<key>gold_per_battle_pass_point</key><real>2</real>"
                          "<key>num_hours_to_buy_points</key><integer>72</integer>");
        PlayerProfile::get().setResourceAmount({R::VipPoints, 100});
        setGold(100);
        ASSERT_NO_FATAL_FAILURE(
            battle_pass_test::load(c.type, battle_pass_test::running(kDay, {10, 20}, 10)));
        BattlePass& each = pass(c.type);
        EXPECT_EQ(each.getType(), c.type);
        EXPECT_EQ(each.getPointsResourceType(), c.points);
        EXPECT_EQ(each.getProductId(), String(c.product));
        EXPECT_EQ(each.getPoints(), 10u);
        EXPECT_EQ(each.getBuyPointsPrice(3).getAmount(R::Gold), 6u) << "its own config section";
        gameAPI::PurchaseInfo info;
        ASSERT_TRUE(each.getPurchaseInfo(each.getProductId(), info));
        EXPECT_EQ(info.kind, 0);
        EXPECT_EQ(info.index, c.purchaseFlag);

        ASSERT_TRUE(each.collectReward(0, false));
        ASSERT_TRUE(each.buyPoints(1)) << static_cast<int>(c.type);
        EXPECT_EQ(each.getPoints(), 11u);
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        ASSERT_EQ(batch.actions_size(), 2);
        EXPECT_EQ(batch.actions(0).battle_pass_action().action_case(), c.collect);
        EXPECT_EQ(batch.actions(1).battle_pass_action().action_case(), c.buy);
    }
    // A kind that is no pass has no action, not even an empty one.
    gameAPI::protocol::collectRewardFromBattlePass(FeatureType::Campaign, 0, false);
    gameAPI::protocol::buyBattlePassPoints(FeatureType::Campaign, 1);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

TEST_F(BattlePassTest, TheTimerFiresAtTheWindowThenAtTheEndThenMarksThePassOutOfDate) {
    installPassConfig("battle_pass", "<key>gold_per_battle_pass_point</key><real>1</real>"
                                     "<key>num_hours_to_buy_points</key><integer>1</integer>");
    ASSERT_NO_FATAL_FAILURE(
        battle_pass_test::load(FeatureType::BattlePass, battle_pass_test::running(3600 + 100)));
    advance(90);
    EXPECT_EQ(mChanged, 0);
    advance(20);
    EXPECT_EQ(mChanged, 1) << "the window opened";
    EXPECT_TRUE(pass().isBuyPointsTimeReached());
    EXPECT_FALSE(pass().isOutOfDate());
    advance(3600);
    EXPECT_EQ(mChanged, 2) << "the season ended";
    EXPECT_TRUE(pass().isOutOfDate());
    advance(3600);
    EXPECT_EQ(mChanged, 2);
}

TEST_F(BattlePassTest, TheOilPassRunsOnlyWithThePeriodicEventUnlocked) {
    PlayerProfile::get().setResourceAmount({R::OilBattlePassPoint, 50});
    ASSERT_NO_FATAL_FAILURE(battle_pass_test::load(FeatureType::OilBattlePass, proto_vantor::BattlePass()));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(R::OilBattlePassPoint), 0u) << "an absent message";
    EXPECT_FALSE(pass(FeatureType::OilBattlePass).isActive());

    ASSERT_NO_FATAL_FAILURE(
        battle_pass_test::load(FeatureType::OilBattlePass, battle_pass_test::running(kDay)));
    EXPECT_TRUE(pass(FeatureType::OilBattlePass).isActive());
    rewards_logic::api::RewardsLogic* rewards = rewards_logic::api::RewardsLogic::get();
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(rewards->isResourceSkipped(R::OilBattlePassPoint));
    gameAPI::Feature* periodicEvent = gameAPI::context::getFeatureByType(FeatureType::PeriodicEvent);
    ASSERT_NE(periodicEvent, nullptr);
    // Kind 0: a headquarters level the entered base lacks.
    game_test::FakeWarBase::get()->setHQLevel(1);
    periodicEvent->lock({0, 99, 0});
    EXPECT_FALSE(pass(FeatureType::OilBattlePass).isActive());
    EXPECT_TRUE(rewards->isResourceSkipped(R::OilBattlePassPoint)) << "oil points from rewards are skipped";
}

} // namespace
} // namespace battle_pass_test
