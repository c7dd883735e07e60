// The activity reward loaded from an owner state on the virtual clock: slot
// order and cooldowns, the day's renewal, the bonus with its products and
// VIP points, collect-all, and the discount the supply starts.
#include "sources/Features/ActivityReward/Api/ActivityReward.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using activity_reward::api::ActivityReward;
using QuestType = gameAPI::QuestEvent::Type;

constexpr int64_t kNow = 1000000;
constexpr uint32_t kCooldown = 300;
constexpr const char* kGold = "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                              "amount: 10 } }";

std::vector<std::string>& storeCalls() {
    static std::vector<std::string> calls;
    return calls;
}
bool recordStoreCall(const char* productId, const char*, platform::PurchaseCallback) {
    storeCalls().emplace_back(productId);
    return true;
}

class QuestEvents : public gameAPI::QuestEvent::Listener {
public:
    void onQuestEvent(QuestType type, uint32_t value, int32_t) override {
        if (type == QuestType::CollectActivityReward)
            values.push_back(value);
    }
    std::vector<uint32_t> values;
};

class ActivityRewardTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        storeCalls().clear();
        ActivityReward::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        mListener.regEvent(ActivityReward::kChangedEvent, [this](void*) { mEvents.push_back(210); });
        mListener.regEvent(ActivityReward::kFreeCollectedEvent, [this](void*) { mEvents.push_back(211); });
        gameAPI::QuestEvent::addListener(&mQuests);
    }
    void TearDown() override {
        gameAPI::QuestEvent::removeListener(&mQuests);
        platform::install::getNetworkStatus(nullptr);
        ContextTest::TearDown();
        ActivityReward::registerFeature(false);
    }

    // Slots of 10 gold, free and bonus: (collect_at, free collected).
    void enter(std::initializer_list<std::pair<int64_t, bool>> slots, bool bonusBought = false,
               int64_t dayEnd = kNow + 86400, proto_vantor::OwnerEnterResponse response = {}) {
        proto_vantor::ActivityReward* message = response.mutable_activity_reward();
        message->set_cooldown(kCooldown);
        message->set_is_bonus_reward_purchased(bonusBought);
        message->set_update_datetime(static_cast<uint32_t>(dayEnd));
        for (const auto& [collectAt, collected] : slots) {
            proto_vantor::ActivityRewardSlot* slot = message->add_slots();
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(kGold, slot->mutable_reward()));
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(kGold, slot->mutable_bonus_reward()));
            slot->mutable_reward()->set_is_collected(collected);
            slot->set_collect_at(static_cast<uint32_t>(collectAt));
        }
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        mEvents.clear();
    }
    static ActivityReward& feature() { return *ActivityReward::get(); }
    void advance(int64_t seconds) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        for (int i = 0; i < 130; ++i)
            frame();
    }

    event::SmartListener mListener;
    std::vector<int> mEvents;
    QuestEvents mQuests;
};

TEST_F(ActivityRewardTest, NoSlotsGiveNothingToCollectAndNoItemTimer) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    EXPECT_TRUE(feature().isActive());
    EXPECT_EQ(feature().getItemsCount(), 0);
    EXPECT_EQ(feature().getCurrentItemIndex(), -1);
    EXPECT_FALSE(feature().hasUncollectedRewards());
    EXPECT_FALSE(feature().canCollectReward(0, false));
    advance(600);
    EXPECT_TRUE(mEvents.empty());
}

TEST_F(ActivityRewardTest, FreeRewardsOpenInOrderAfterTheirCooldown) {
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}, {kNow - 10, false}, {kNow - 10, false}}));
    // Slot 1 is due by its time but waits for slot 0.
    EXPECT_TRUE(feature().canCollectReward(0, false));
    EXPECT_FALSE(feature().canCollectReward(1, false));
    EXPECT_FALSE(feature().canCollectReward(0, true)) << "bonus not bought";

    feature().collectReward(0, false);
    // The free collection goes out at once, not with the next batch.
    EXPECT_EQ(gameAPI::protocol::testing::applyRequestsInFlight().size(), 1u);
    EXPECT_EQ(mEvents, (std::vector<int>{210, 211}));
    EXPECT_EQ(mQuests.values, std::vector<uint32_t>{1});
    EXPECT_TRUE(feature().isRewardCollected(0, false));
    EXPECT_EQ(feature().getCurrentItemIndex(), 1);
    EXPECT_EQ(feature().getTimeToCollect(1), kCooldown);
    EXPECT_FALSE(feature().canCollectReward(1, false));

    // The "Item" timer announces the slot once it opens.
    mEvents.clear();
    advance(kCooldown);
    EXPECT_EQ(mEvents, std::vector<int>{210});
    EXPECT_TRUE(feature().canCollectReward(1, false));
    feature().collectReward(1, false);
    advance(kCooldown);
    feature().collectReward(2, false);
    EXPECT_EQ(feature().getTimeToCollect(2), 0u) << "the last slot moves no time";
    EXPECT_EQ(feature().getCurrentItemIndex(), -1);
    EXPECT_TRUE(feature().hasUncollectedRewards()) << "bonus rewards remain";
}

TEST_F(ActivityRewardTest, BadIndicesAndClosedRewardsAreReportedAndChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(enter({{kNow + 100, false}}));
    for (const char* report : {"\"index\" \" less than \" \"0\"", "\"index\" \" greater than \"",
                               "canCollectReward(index, bonus)"})
        test_support::logs().expectLog(report);
    EXPECT_TRUE(feature().getReward(-1, false).isEmpty());
    EXPECT_EQ(feature().getTimeToCollect(1), 0u);
    feature().collectReward(0, false);
    EXPECT_FALSE(feature().isRewardCollected(0, false));
    EXPECT_TRUE(mEvents.empty());
    EXPECT_EQ(test_support::logs().count("canCollectReward(index, bonus)"), 1u);
}

TEST_F(ActivityRewardTest, TheDayEndClosesEverySlotAndTheRenewalReopensThem) {
    const int64_t dayEnd = kNow + 1000;
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, true}, {kNow - 10, false}}, false, dayEnd));
    feature().collectReward(1, false);
    GSProtocol::testing::setServerTime(dayEnd);
    EXPECT_FALSE(feature().isActive());
    EXPECT_FALSE(feature().canCollectReward(0, false));
    mEvents.clear();
    advance(5);
    EXPECT_FALSE(mEvents.empty());
    EXPECT_EQ(feature().getNextDayTime(), dayEnd + 86400) << "one day after the old end, not after now";
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(feature().isRewardCollected(i, false)) << i;
        EXPECT_FALSE(feature().isRewardCollected(i, true)) << i;
        EXPECT_EQ(feature().getTimeToCollect(i), 0u) << i;
    }
    EXPECT_TRUE(feature().canCollectReward(0, false));
}

TEST_F(ActivityRewardTest, TheBoughtBonusOpensEverythingAndCollectAllCountsIt) {
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, true}, {kNow + 500, false}, {kNow + 900, false}}, true));
    EXPECT_TRUE(feature().canCollectReward(2, false)) << "no order, no cooldown";
    EXPECT_TRUE(feature().canCollectReward(0, true));
    feature().collectAllRewards();
    EXPECT_EQ(mQuests.values, std::vector<uint32_t>{5});
    EXPECT_EQ(mEvents, std::vector<int>{210});
    EXPECT_FALSE(feature().hasUncollectedRewards());
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_TRUE(batch.actions(0).uncategorized_actions().has_collect_all_activity_rewards());
}

TEST_F(ActivityRewardTest, CollectAllWithoutTheBonusDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}}));
    feature().collectAllRewards();
    EXPECT_TRUE(mEvents.empty());
    EXPECT_TRUE(mQuests.values.empty());
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

TEST_F(ActivityRewardTest, TheBonusProductsAndTheirPurchase) {
    // A bonus without VIP points, which the bundle's has.
    game_test::configDict(4, "").removeElem("vip_points");
    platform::install::getNetworkStatus([] { return 1; });
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}}));
    EXPECT_EQ(feature().checkBonusPurchase(), gameAPI::Purchasable::NoErrors);
    gameAPI::PurchaseInfo info;
    EXPECT_TRUE(feature().getPurchaseInfo(ActivityReward::kDiscountProductId, info));
    EXPECT_EQ(info.kind, 7);
    EXPECT_FALSE(feature().getPurchaseInfo(String("other"), info));
    EXPECT_EQ(feature().checkPurchase(String("other")), gameAPI::Purchasable::Error);
    EXPECT_FALSE(feature().onPurchaseFinished(true, String("other")));
    EXPECT_FALSE(feature().isBonusPurchased());

    // "vip_points" absent (0): no points, yet the bonus is bought.
    const uint64_t vipBefore = PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::VipPoints);
    EXPECT_TRUE(feature().onPurchaseFinished(true, ActivityReward::kProductId));
    EXPECT_TRUE(feature().isBonusPurchased());
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::VipPoints), vipBefore);
    EXPECT_EQ(mEvents, std::vector<int>{210});
    EXPECT_EQ(feature().checkBonusPurchase(), gameAPI::Purchasable::Error) << "already bought";
}

// A supply of one due 10-gold reward.
proto_vantor::OwnerEnterResponse withSupply() {
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::SupplyItem* item = response.mutable_supply()->add_supply_items();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(kGold, item->mutable_reward()));
    item->set_cooldown(60);
    return response;
}

TEST_F(ActivityRewardTest, CollectingTheLastSupplyRewardStartsTheDiscount) {
    supply::api::Supply::registerFeature();
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}}, false, kNow + 86400, withSupply()));
    EXPECT_FALSE(feature().isDiscountActive());
    ASSERT_TRUE(supply::api::Supply::get()->collectCurrentReward());
    EXPECT_TRUE(feature().isDiscountActive());
    EXPECT_EQ(feature().getDiscountTimeLeft(), 86400u) << "the bundle's day of discount";
    EXPECT_EQ(feature().getDiscountValue(), 50);
    EXPECT_EQ(ActivityReward::getProductId(feature().isDiscountActive()), ActivityReward::kDiscountProductId);
    supply::api::Supply::registerFeature(false);
}

TEST_F(ActivityRewardTest, AnAnswersDiscountPastTheWholeIsHeldTo100) {
    proto_vantor::OwnerEnterResponse response;
    response.mutable_activity_reward()->set_discount_value(4294967295u);
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}}, false, kNow + 86400, response));
    EXPECT_EQ(feature().getDiscountValue(), 100) << "never shown as -1";
    EXPECT_TRUE(test_support::logs().contains("The activity reward's discount_value of 4294967295 is held to 100"));
}

TEST_F(ActivityRewardTest, AConfigsDiscountOutsideTheWholeIsHeldToItsEnds) {
    // The discount the supply starts is the config's, held as the answer's is.
    game_test::setConfigInt(4, "discount", "value", 150);
    supply::api::Supply::registerFeature();
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}}, false, kNow + 86400, withSupply()));
    ASSERT_TRUE(supply::api::Supply::get()->collectCurrentReward());
    EXPECT_EQ(feature().getDiscountValue(), 100);
    EXPECT_TRUE(test_support::logs().contains("The activity reward's discount.value of 150 is held to 100"));
    supply::api::Supply::registerFeature(false);
}

TEST_F(ActivityRewardTest, ABoughtBonusStartsNoDiscount) {
    supply::api::Supply::registerFeature();
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}}, true, kNow + 86400, withSupply()));
    ASSERT_TRUE(supply::api::Supply::get()->collectCurrentReward());
    EXPECT_FALSE(feature().isDiscountActive());
    supply::api::Supply::registerFeature(false);
}

TEST_F(ActivityRewardTest, TheBonusIsBoughtAsTheDiscountProductWhileItRuns) {
    platform::install::getNetworkStatus([] { return 1; });
    platform::install::startPurchase(recordStoreCall);
    game_center::loggedInStatusChanged(true, false);
    proto_vantor::OwnerEnterResponse response;
    response.mutable_activity_reward()->set_discount_available_until(static_cast<uint32_t>(kNow + 600));
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, false}}, false, kNow + 86400, response));

    std::vector<bool> results;
    feature().buyBonus([&](bool success) { results.push_back(success); });
    EXPECT_EQ(storeCalls(), std::vector<std::string>{"kru_activity_reward_with_discount"});
    purchase::Response answer;
    answer.kind = purchase::Response::KindBought;
    answer.itemName = "kru_activity_reward_with_discount";
    answer.productId = answer.itemName;
    event::send<event::Id::PurchaseFinished>(&answer);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(feature().isBonusPurchased());
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::VipPoints), 50u)
        << "the bundle's VIP points of the bonus";
    EXPECT_TRUE(feature().canCollectReward(0, true));
    game_center::loggedInStatusChanged(false, false);
    platform::install::startPurchase(nullptr);
}

} // namespace
