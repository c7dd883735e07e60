// The gold packs, the investment contracts, the progress offers, the
// contract subscriptions and a dollar-shop offer each bought once through real libcurl against the loopback
// fixture server, with the store stand-in behind the shell's purchase centre: one store payment and one
// receipt check per seller, and the goods granted once.
#include "sources/Features/Shop/Api/Shop.h"
#include "tests/sources/Features/Shop/Api/shop_store_loopback.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace store_sellers_integration {
namespace {

using shop::api::Shop;
using Progress = shop::api::ShopProgressOffersLogic;
using Subscription = shop::api::ShopSubscription;

class StoreSellersLoopback : public shop_test::ShopStoreLoopback {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startServer({{"kru_gold", "Gold", 0.99, "en_US"},
                                             {"kru_contract", "Contract", 4.99, "en_US"},
                                             {"kru_hq_pack", "HQ pack", 9.99, "en_US"},
                                             {"kru_subscription", "Subscription", 2.99, "en_US"},
                                             {"kru_profit", "Profit offer", 1.99, "en_US"}},
                                            "store_sellers.textproto"));
        ASSERT_NO_FATAL_FAILURE(startShop());
    }

    // The store items, a 100-gold pack, the HQ pack's regular product and a
    // subscription giving 40 gold and a builder.
    void configure() override {
        for (const char* item : {"kru_gold", "kru_contract", "kru_hq_pack", "kru_subscription", "kru_profit"})
            game_test::configDict(2, std::string("items.") + item).addString("def_price", "$0.99");
        game_test::configDict(2, "items.kru_subscription").addBool("subscription", true);
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            Subscription::kConfig,
            "<key>contract_subscriptions</key><dict><key>contract_subscription_1</key><dict>"
            "<key>product_key</key><string>kru_subscription</string>"
            "<key>builders_count</key><integer>1</integer><key>activation_rewards</key><dict>"
            "<key>reward_type</key><string>resource</string><key>resource_info</key><dict>"
            "<key>resource_type</key><string>gold</string><key>count</key><integer>40</integer>"
            "</dict></dict></dict></dict>"));
        plist::Elem gold = game_test::configDict(shop::api::ShopGoldPacks::kConfig, "");
        gold.removeElem("slots");
        plist::Elem pack = gold.addArray("slots").addDict(nullptr);
        pack.addString("purchase_key", "kru_gold");
        pack.addInt("gold", 100);
        plist::Elem progress = game_test::configDict(Progress::kConfig, "sale.hq");
        progress.addString("old_price_purchase_id", "kru_hq_pack");
        game_test::sendConfigsApplied({2, shop::api::ShopGoldPacks::kConfig, Progress::kConfig});
    }

    // Runs `buy`, which hands its answer to the setter it gets, until the
    // seller answers.
    bool buyAndSettle(const std::function<bool(std::function<void(bool)>)>& buy) {
        auto answers = std::make_shared<std::vector<bool>>();
        if (!buy([answers](bool ok) { answers->push_back(ok); }))
            return false;
        return settleUntil([&] { return !answers->empty(); }) && *answers == std::vector<bool>{true};
    }
};

TEST_F(StoreSellersLoopback, EachSellerTakesOnePaymentAndGrantsItsGoodsOnce) {
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    Shop* shop = Shop::get();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(buyAndSettle([&](std::function<void(bool)> done) {
        return shop->getGoldPacks().buy(0, [done](bool ok, const gameAPI::Reward&) { done(ok); });
    }));
    EXPECT_EQ(collectedGold, std::vector<uint64_t>{100});

    ASSERT_TRUE(buyAndSettle([&](std::function<void(bool)> done) {
        return shop->getInvestments().buy(shop::api::ShopInvestments::ContractType::Simple,
                                          [done](bool ok, const gameAPI::Reward&) { done(ok); });
    }));
    EXPECT_EQ(collectedGold, (std::vector<uint64_t>{100, 25}));
    // Ended before: it runs 30 days from the purchase (the frames moved the
    // clock on a little).
    const uint32_t left =
        shop->getInvestments().getSecondsLeft(shop::api::ShopInvestments::ContractType::Simple);
    EXPECT_GT(left, 2592000u - 3600u);
    EXPECT_LE(left, 2592000u);

    auto progressDone = std::make_shared<Progress::Callback>();
    ASSERT_TRUE(buyAndSettle([&](std::function<void(bool)> done) {
        *progressDone = done;
        return shop->getProgressOffers().buy(Progress::ShopType::Hq, Progress::DiscountType::None,
                                             progressDone);
    }));
    EXPECT_TRUE(shop->getProgressOffers().isPurchased(Progress::ShopType::Hq));

    ASSERT_TRUE(buyAndSettle([&](std::function<void(bool)> done) {
        return shop->getSubscriptions().buy(Subscription::SubscriptionType::Contract1, done);
    }));
    EXPECT_TRUE(shop->getSubscriptions().mSubscriptionInfos[0].isActive);
    EXPECT_EQ(collectedGold, (std::vector<uint64_t>{100, 25, 40}));

    // The dollar shop's offer is announced to the server before the store pays.
    ASSERT_TRUE(buyAndSettle([&](std::function<void(bool)> done) {
        return shop->getProfitOffers().startBuy("p1", [done](bool ok, const gameAPI::Reward&) { done(ok); });
    }));
    EXPECT_EQ(recordsOf("/proto_gs_api/dollar_shops/start_buy_slot").size(), 1u);
    EXPECT_EQ(shop->getProfitOffers().getAvailableCount("p1"), 0u);

    // One payment and one receipt check each; nothing was granted twice.
    ASSERT_TRUE(settleUntil([] { return store::testing::unfinished().empty(); }));
    EXPECT_EQ(store::testing::finishedIds().size(), 5u);
    EXPECT_EQ(recordsOf(kCheckPath).size(), 5u);
    EXPECT_EQ(collectedGold, (std::vector<uint64_t>{100, 25, 40, 15}));
    EXPECT_TRUE(store::testing::unfinished().empty());
}

} // namespace
} // namespace store_sellers_integration
