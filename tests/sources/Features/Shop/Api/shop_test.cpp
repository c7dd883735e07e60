// The Shop feature in the game context: its registration and members, the
// load's order and refusal, the early-campaign mission gate, tab visibility,
// the restore with its foreign-subscriptions alert, and the forgotten
// purchases asked once per engine start.
#include "sources/Features/Shop/Api/Shop.h"

#include "TolmarEngine/native/platform.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace shop_test {
namespace {

using shop::api::Shop;
using shop::api::ShopAccelerator;
using test_support::logs;

struct Store {
    int restores = 0;
    platform::PurchaseCallback restoreDone = nullptr;
    int collections = 0;
    bool acceptCollection = true;
    platform::ProductsInfoCallback productInfo = nullptr;
    std::vector<std::pair<std::string, std::string>> alerts;
};
Store gStore;

class ShopTest : public ShopContextTest {
protected:
    void SetUp() override {
        gStore = Store();
        ShopContextTest::SetUp();
        platform::install::restorePurchases([](platform::PurchaseCallback onDone) {
            ++gStore.restores;
            gStore.restoreDone = onDone;
            return true;
        });
        platform::install::collectForgottenPurchases([](platform::PurchaseCallback) {
            ++gStore.collections;
            return gStore.acceptCollection;
        });
        platform::install::requestProductsInfo(
            [](const char* const*, int, const char* const*, int, platform::ProductsInfoCallback onInfo) {
                gStore.productInfo = onInfo;
                return 1;
            });
        platform::install::showAlert([](const char* title, const char* message, platform::AlertCallback) {
            gStore.alerts.emplace_back(title, message);
        });
    }
    // The store's product list is known, as after its answer.
    static void receiveProductInfo() {
        ASSERT_TRUE(purchase::requestProductInfoIfNeeded());
        ASSERT_NE(gStore.productInfo, nullptr);
        gStore.productInfo(nullptr, 0);
    }
    // The store ends its restore.
    static void finishRestore() {
        ASSERT_NE(gStore.restoreDone, nullptr);
        std::exchange(gStore.restoreDone, nullptr)(nullptr, 0, 0);
    }
};

TEST_F(ShopTest, TakesSlot14WithItsMembersAndChecksOffersOnEveryUpgrade) {
    ASSERT_NO_FATAL_FAILURE(enter(shop_test::ownerState(shop_test::tabState(
        {"offer_id: 'hq' shop_tab_id: 't' purchase_product_id: 'free' available_count: 1 content {} reward { "
         "reward_items { reward_item_type: HQ_LEVEL hq_level_info { hq_level: 3 } } }"}))));
    Shop* shop = Shop::get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isLoaded());
    EXPECT_EQ(ShopAccelerator::get(), &shop->getAccelerator());
    EXPECT_EQ(shop::api::ShopOffersLogic::get(), &shop->getOffersLogic());
    EXPECT_EQ(shop::api::ShopSubscription::get(), &shop->getSubscriptions());
    EXPECT_EQ(shop::api::ShopProgressOffersLogic::get(), &shop->getProgressOffers());
    EXPECT_EQ(shop::api::ShopBySoft::get(), &shop->getShopBySoft());
    const std::shared_ptr<shop::api::ShopOffer> hq = shop->getOffersLogic().findOffer("hq");
    ASSERT_NE(hq, nullptr);
    game_test::FakeWarBase* warBase = game_test::FakeWarBase::get();
    ASSERT_NE(warBase, nullptr);
    hq->mEndTime = shop_test::kNow + 3600;
    warBase->setUpgradableBuildingTypes(3, {{1, 2, 3}});
    event::send<game_event::Id::BuildingLevelRose>(nullptr);
    EXPECT_EQ(hq->mEndTime, shop_test::kNow + 3600) << "a building still rises at level 3";
    warBase->setUpgradableBuildingTypes(3, {});
    event::send<game_event::Id::BuildingLevelRose>(nullptr);
    EXPECT_EQ(hq->mEndTime, shop_test::kNow) << "ended at the upgrade";
}

TEST_F(ShopTest, TheMissionGateFetchesTheOffersAgainOnceTheMissionIsReached) {
    struct Case {
        const char* name;
        bool configured;
        uint32_t country;
        uint32_t mission;
        bool gate;
    };
    const Case cases[] = {
        {"country 0 before the mission", true, 0, 1, true},
        {"country 0 at the mission", true, 0, 3, false},
        {"another country", true, 1, 1, false},
        {"no config key", false, 0, 1, false},
    };
    ASSERT_NO_FATAL_FAILURE(enter());
    Shop* shop = Shop::get();
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    const unsigned short gateEvent = event::number(game_event::Id::CampaignMissionPassed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plist::Elem tutorial = game_test::configDict(Shop::kTutorialConfig, "");
        tutorial.removeElem("request_offers_after_mission_passed");
        if (c.configured)
            tutorial.addInt("request_offers_after_mission_passed", 3);
        shop->regEvent(gateEvent, nullptr);
        campaign->setProgress(c.country, c.mission);
        shop->_onContextLoadFinished();
        EXPECT_EQ(shop->isRegistered(gateEvent), c.gate);
    }
    campaign->setProgress(0, 1);
    game_test::configDict(Shop::kTutorialConfig, "").addInt("request_offers_after_mission_passed", 3);
    shop->_onContextLoadFinished();
    campaign->moveToMission(2);
    EXPECT_FALSE(shop->isOutOfDate());
    campaign->moveToMission(3);
    EXPECT_TRUE(shop->isOutOfDate());
    EXPECT_TRUE(logs().contains("Feature 'Shop' was marked as out of date!"));
}

TEST_F(ShopTest, TabsAreVisibleUnlessTheConfigSaysFalse) {
    EXPECT_TRUE(Shop::isTabVisible("gold")) << "no config";
    plist::Elem tabs = game_test::configDict(Shop::kShopMainConfig, "tabs_visibility");
    EXPECT_TRUE(Shop::isTabVisible("gold")) << "no key";
    tabs.addBool("gold", false);
    tabs.addBool("temp", true);
    EXPECT_FALSE(Shop::isTabVisible("gold"));
    EXPECT_TRUE(Shop::isTabVisible("temp"));
}

TEST_F(ShopTest, ARestoreAlertsForeignSubscriptionsOnceAndTellsWhetherTheAcceleratorChanged) {
    ASSERT_NO_FATAL_FAILURE(enter());
    Shop* shop = Shop::get();
    std::vector<bool> done;
    ASSERT_TRUE(shop->tryToRestoreInAppPurchases([&](bool changed) { done.push_back(changed); }));
    EXPECT_EQ(gStore.restores, 1);
    storeAnswer("sub.a", purchase::Response::KindFailed, 13);
    storeAnswer("sub.a", purchase::Response::KindFailed, 13, kNow + 60);
    storeAnswer("sub.ab", purchase::Response::KindFailed, 13);
    storeAnswer("sub.expired", purchase::Response::KindFailed, 13, kNow - 1);
    storeAnswer("coins", purchase::Response::KindBought, 13);
    storeAnswer("sub.other", purchase::Response::KindFailed, 12);
    ASSERT_NO_FATAL_FAILURE(finishRestore());
    EXPECT_EQ(done, std::vector<bool>{false});
    runFor(0.4f);
    EXPECT_TRUE(gStore.alerts.empty()) << "half a second later";
    runFor(0.2f);
    EXPECT_EQ(gStore.alerts, (std::vector<std::pair<std::string, std::string>>{
                                 {"Other player's subscriptions detected", "Subscriptions: sub.a, sub.ab"}}));

    // A restore that activates the accelerator, with nothing foreign.
    ASSERT_TRUE(shop->tryToRestoreInAppPurchases([&](bool changed) { done.push_back(changed); }));
    logs().expectLog(test_support::checkReport("!\"Fail to \" \"elem.isValid()\"\" !!!\""));
    storeAnswer("kru_booster_weekly099", purchase::Response::KindRestored, 0);
    ASSERT_NO_FATAL_FAILURE(finishRestore());
    event::send<event::Id::RestoreFinished>();
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
    runFor(1.0f);
    EXPECT_EQ(gStore.alerts.size(), 1u);
}

TEST_F(ShopTest, ABusyStoreRefusesTheRestoreAndNeverCalls) {
    ASSERT_NO_FATAL_FAILURE(enter());
    platform::install::getNetworkStatus([] { return 0; });
    bool called = false;
    EXPECT_FALSE(Shop::get()->tryToRestoreInAppPurchases([&](bool) { called = true; }));
    event::send<event::Id::RestoreFinished>();
    EXPECT_FALSE(called);
    EXPECT_EQ(gStore.restores, 0);
}

TEST_F(ShopTest, ForgottenPurchasesAreCollectedOncePerEngineStartWhenProductInfoArrives) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(gStore.collections, 0) << "no product information yet";
    ASSERT_NO_FATAL_FAILURE(receiveProductInfo());
    runFor(0.15f);
    EXPECT_EQ(gStore.collections, 1);
    event::send<event::Id::ProductInfoReceived>();
    runFor(0.15f);
    EXPECT_EQ(gStore.collections, 1) << "collected in this engine start";
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(gStore.collections, 1);
}

TEST_F(ShopTest, ARefusedCollectionIsTriedAgainAtTheNextEnter) {
    ASSERT_NO_FATAL_FAILURE(receiveProductInfo());
    gStore.acceptCollection = false;
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(gStore.collections, 1);
    gStore.acceptCollection = true;
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(gStore.collections, 2);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(gStore.collections, 2);
}

TEST_F(ShopTest, TheRetryTimerDiesWithTheShop) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(receiveProductInfo());
    // The features are made anew before the timer fires.
    ASSERT_NO_FATAL_FAILURE(enter());
    const int afterEnter = gStore.collections;
    runFor(0.3f);
    EXPECT_EQ(gStore.collections, afterEnter) << "the first Shop's timer did not fire";
}

TEST_F(ShopTest, AnUnclaimedPaymentMarksTheShopOutOfDate) {
    ASSERT_NO_FATAL_FAILURE(enter());
    storeAnswer("nobody_sells", purchase::Response::KindFailed, 41);
    EXPECT_FALSE(Shop::get()->isOutOfDate());
    storeAnswer("nobody_sells", purchase::Response::KindBought, 0);
    EXPECT_TRUE(Shop::get()->isOutOfDate());
}

} // namespace
} // namespace shop_test
