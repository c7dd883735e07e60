// The progress offers in a loaded Shop: products by kind and price variant,
// restored and idle store answers, the discount that new milestones start,
// collecting, and the seen index.
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"

#include "TolmarEngine/native/common/game_center.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/progress_offer.pb.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_progress_offers_test {
namespace {

using shop::api::ShopProgressOffersLogic;
using Kind = ShopProgressOffersLogic::ShopType;
using Discount = ShopProgressOffersLogic::DiscountType;
using gameAPI::resource::Type;
using shop_test::kNow;
using test_support::logs;

constexpr int kShopActions = 20;

class ProgressOffersTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        ShopContextTest::SetUp();
        sell({"hq_sale", "hq_new", "hq_full", "shared"});
        platform::install::startPurchase(
            [](const char*, const char*, platform::PurchaseCallback) { return true; });
        game_center::loggedInStatusChanged(true, false);
        plist::Elem root = game_test::configDict(ShopProgressOffersLogic::kConfig, "");
        root.removeElem("vip");
        root.addInt("vip", 40);
        setProducts("hq", "hq_sale", "hq_full", "hq_new", "1h", "2h");
        gameAPI::Reward::setCollector([this](const gameAPI::Reward&) { ++collected; });
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        ShopContextTest::TearDown();
    }

    static void setProducts(const char* kind, const char* sale, const char* full, const char* forNew,
                            const char* saleTimer, const char* newTimer) {
        plist::Elem root = game_test::configDict(ShopProgressOffersLogic::kConfig, "");
        for (const char* group : {"sale", "sale_for_new_players"}) {
            plist::Elem groupDict = root.getElem(group).isValid() ? root.getElem(group) : root.addDict(group);
            groupDict.removeElem(kind);
            plist::Elem entry = groupDict.addDict(kind);
            const bool isSale = std::string(group) == "sale";
            entry.addString("new_price_purchase_id", isSale ? sale : forNew);
            if (isSale)
                entry.addString("old_price_purchase_id", full);
            entry.addString("timer", isSale ? saleTimer : newTimer);
        }
    }

    // HQ items at the levels given, each 10 gold; the HQ at `hqLevel`.
    ShopProgressOffersLogic& enterWithHq(std::vector<uint32_t> levels, bool purchased, uint32_t hqLevel) {
        proto_vantor::OwnerEnterResponse owner;
        proto_vantor::ProgressOffer* hq = owner.mutable_progress_offers()->mutable_hq();
        hq->set_is_purchased(purchased);
        for (uint32_t level : levels) {
            proto_vantor::ProgressOfferReward* entry = hq->add_rewards();
            entry->mutable_reward()->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            entry->mutable_reward()->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            entry->mutable_reward()->mutable_resource_info()->set_amount(10);
            entry->mutable_hq_reward_condition()->set_hq_level(level);
        }
        enter(owner);
        game_test::FakeWarBase::get()->setHQLevel(hqLevel);
        return *ShopProgressOffersLogic::get();
    }

    static uint64_t vipPoints() { return PlayerProfile::getResources().getAmount(Type::VipPoints); }

    int collected = 0;
};

TEST_F(ProgressOffersTest, ASharedProductResolvesToTheSaleFirst) {
    setProducts("hq", "shared", "shared", "hq_new", "1h", "2h");
    Discount variant = Discount::None;
    EXPECT_EQ(ShopProgressOffersLogic::findByPurchaseId("shared", variant), Kind::Hq);
    EXPECT_EQ(variant, Discount::Sale);
    EXPECT_EQ(ShopProgressOffersLogic::findByPurchaseId("hq_new", variant), Kind::Hq);
    EXPECT_EQ(variant, Discount::NewPlayers);
    EXPECT_EQ(ShopProgressOffersLogic::findByPurchaseId("coins", variant), Kind::Num);
}

TEST_F(ProgressOffersTest, ARestoredPackIsMarkedOnceAndItsPointsComeOnce) {
    ShopProgressOffersLogic& offers = enterWithHq({1}, false, 1);
    const uint64_t before = vipPoints();
    storeAnswer("hq_full", purchase::Response::KindRestored);
    EXPECT_TRUE(offers.isPurchased(Kind::Hq));
    EXPECT_EQ(vipPoints(), before + 40);
    storeAnswer("hq_full", purchase::Response::KindRestored);
    EXPECT_EQ(vipPoints(), before + 40);
    EXPECT_EQ(offers.checkPurchase(Kind::Hq, Discount::None), gameAPI::Purchasable::Error);
}

TEST_F(ProgressOffersTest, ABoughtPackAnswersTheLiveCallbackOnly) {
    ShopProgressOffersLogic& offers = enterWithHq({1}, false, 1);
    std::vector<bool> answers;
    auto callback =
        std::make_shared<ShopProgressOffersLogic::Callback>([&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(offers.buy(Kind::Hq, Discount::Sale, callback));
    logs().expectLog("!\"Fail to \" \"!isPurchasing()\"\" !!!\"");
    EXPECT_FALSE(offers.buy(Kind::Hq, Discount::None, callback));
    storeAnswer("hq_sale", purchase::Response::KindBought);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_TRUE(offers.isPurchased(Kind::Hq));
}

TEST_F(ProgressOffersTest, NewMilestonesStartTheNewPlayersSaleThenTheGeneralOne) {
    ShopProgressOffersLogic& offers = enterWithHq({2, 4, 6}, false, 2);
    offers.checkProgress(Kind::Hq);
    EXPECT_EQ(offers.getDiscountType(Kind::Hq), Discount::NewPlayers);
    EXPECT_EQ(offers.getDiscountSecondsLeft(Kind::Hq), 7200u);
    // A milestone reached while the sale runs waits for its end.
    game_test::FakeWarBase::get()->setHQLevel(4);
    offers.checkProgress(Kind::Hq);
    EXPECT_FALSE(offers.getShopInfo(Kind::Hq).items[1].isAchieved);
    GSProtocol::testing::setServerTime(kNow + 7200);
    offers.checkProgress(Kind::Hq);
    EXPECT_EQ(offers.getDiscountType(Kind::Hq), Discount::Sale);
    EXPECT_EQ(offers.getDiscountSecondsLeft(Kind::Hq), 3600u);
    // An empty timer ends the sale at once.
    setProducts("hq", "hq_sale", "hq_full", "hq_new", "", "");
    GSProtocol::testing::setServerTime(kNow + 20000);
    game_test::FakeWarBase::get()->setHQLevel(6);
    offers.checkProgress(Kind::Hq);
    EXPECT_TRUE(offers.getShopInfo(Kind::Hq).items[2].isAchieved);
    EXPECT_EQ(offers.getDiscountType(Kind::Hq), Discount::None);
}

TEST_F(ProgressOffersTest, TheServersDiscountTypeIsKeptOnZeroAndCappedAboveTheKinds) {
    struct Case {
        int fromServer;
        Discount kept;
    };
    enter();
    proto_vantor::OwnerEnterResponse owner;
    proto_vantor::ProgressOffer* hq = owner.mutable_progress_offers()->mutable_hq();
    hq->set_discount_available_until(static_cast<uint32_t>(kNow + 100));
    for (const Case& c : {Case{2, Discount::Sale}, Case{0, Discount::Sale}, Case{3, Discount::None}}) {
        SCOPED_TRACE(c.fromServer);
        hq->set_discount_type(proto_vantor::DiscountType(c.fromServer));
        if (c.fromServer >= 3)
            logs().expectLog("!\"Invalid \" \"DiscountType\" \" enum value!!!\"");
        ShopProgressOffersLogic& offers = *ShopProgressOffersLogic::get();
        offers.load(owner.progress_offers());
        EXPECT_EQ(offers.getDiscountType(Kind::Hq), c.kept);
    }
}

TEST_F(ProgressOffersTest, CollectingNeedsThePackTheMilestoneAndAnUncollectedItem) {
    ShopProgressOffersLogic& offers = enterWithHq({1, 5}, false, 1);
    const char* refused =
        "!\"Fail to \" \"shop->isPurchased && !item.isCollected && isConditionReached(item)\"\" !!!\"";
    logs().expectLog(refused);
    EXPECT_FALSE(offers.collectReward(Kind::Hq, 0));
    storeAnswer("hq_full", purchase::Response::KindBought);
    EXPECT_EQ(offers.getGoldAmount(Kind::Hq, false), 10u);
    EXPECT_EQ(offers.getGoldAmount(Kind::Hq, true), 20u);
    EXPECT_TRUE(offers.collectReward(Kind::Hq, 0));
    EXPECT_FALSE(offers.collectReward(Kind::Hq, 0));
    EXPECT_FALSE(offers.collectReward(Kind::Hq, 1));
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(offers.getGoldAmount(Kind::Hq, true), 10u);
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    const game_test::RecordedAction action = game_test::describe(batch.actions(0));
    EXPECT_EQ(action.category, kShopActions);
    EXPECT_EQ(action.fields, "offer_type: 1");
}

TEST_F(ProgressOffersTest, TheSeenIndexStopsAtTheFirstUnreachedItem) {
    ShopProgressOffersLogic& offers = enterWithHq({1, 2, 9, 3}, false, 5);
    EXPECT_TRUE(offers.hasNewReachedReward(Kind::Hq));
    EXPECT_FALSE(offers.hasRewardToCollect(Kind::Hq));
    offers.markRewardsSeen(Kind::Hq);
    EXPECT_EQ(shop::api::Shop::get()->getSavedData("hq", "player_seen_reward").getInt64(-5), 1);
    // The fourth item lies past the seen index.
    EXPECT_TRUE(offers.hasNewReachedReward(Kind::Hq));
}

TEST_F(ProgressOffersTest, ASeventeenthItemIsLoggedAndSkipped) {
    ShopProgressOffersLogic& offers = enterWithHq(std::vector<uint32_t>(17, 1), false, 1);
    EXPECT_EQ(offers.getShopInfo(Kind::Hq).items.size(), 16u);
    EXPECT_TRUE(logs().contains("Progress offer 'hq' holds 16 items at most; the rest are skipped"));
}

} // namespace
} // namespace shop_progress_offers_test
