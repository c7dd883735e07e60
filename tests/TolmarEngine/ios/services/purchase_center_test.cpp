#include "TolmarEngine/ios/services/PurchaseCenter.h"

#include "platform/kit/run_loop.h"
#include "platform/store/store.h"
#include "platform/testing/reset_all.h"
#include "tests/TolmarEngine/native/common/purchase_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace purchase_test;
using test_support::logs;

namespace {

std::vector<bool>& waitAlert() {
    static std::vector<bool> shown;
    return shown;
}

// The purchase centre over the store stand-in, with the engine's purchases
// and the in-process transport for the server's receipt checks.
class PurchaseCenterTest : public PurchaseTest {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        store::testing::setCatalog({{"coins", "Bag of coins", 1.99, "en_US"},
                                    {"no_ads", "No ads", 4.99, "en_US"},
                                    {"gems.pack", "Gems", 0.99, "de_DE"}});
        waitAlert().clear();
        PurchaseTest::SetUp();
    }
    void TearDown() override {
        PurchaseTest::TearDown();
        center.reset();
        platform::testing::resetAll();
    }
    void installStore() override {
        center = std::make_unique<PurchaseCenter>();
        platform::install::showWaitIndicator([](bool show) { waitAlert().push_back(show); });
    }

    // Lets the store's queued answers run, and the client deliver.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            kit::RunLoop::main().runUntilIdle();
            pump();
        }
    }
    void buyAndCheck(const char* item, const char* transactionId) {
        ASSERT_EQ(purchase::startPurchase(item), 0);
        settle();
        answerCheck(checkSuccess(transactionId));
    }

    std::unique_ptr<PurchaseCenter> center;
};

TEST_F(PurchaseCenterTest, AConsumableIsConsumedOnlyAfterTheServerAgrees) {
    ASSERT_EQ(purchase::startPurchase("coins"), 0);
    settle();
    ASSERT_EQ(store::testing::unfinished().size(), 1u);
    EXPECT_TRUE(store::testing::finishedIds().empty());
    EXPECT_EQ(checks().size(), 1u);
    EXPECT_TRUE(finished().empty());

    answerCheck(checkSuccess("srv-1"));
    EXPECT_EQ(store::testing::finishedIds(), (std::vector<std::string>{"T1"}));
    ASSERT_EQ(finished().size(), 1u);
    EXPECT_EQ(finished()[0].kind, purchase::Response::KindBought);
    EXPECT_EQ(finished()[0].transactionId, "srv-1");
    EXPECT_FALSE(center->isBusy());
    // The wait alert was up while the queue had work, and is down after the last event.
    EXPECT_EQ(waitAlert(), (std::vector<bool>{true, false}));
}

TEST_F(PurchaseCenterTest, StoreFailuresAreFinishedAtOnceWithTheirCodes) {
    const struct {
        long storeCode;
        int resultCode;
    } cases[] = {{2, purchase::RESULT_STORE_CANCELLED}, {0, purchase::RESULT_STORE_UNKNOWN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storeCode);
        finished().clear();
        store::testing::nextPayment("coins", store::testing::Outcome::failed({c.storeCode, "no"}));
        ASSERT_EQ(purchase::startPurchase("coins"), 0);
        settle();
        ASSERT_EQ(finished().size(), 1u);
        EXPECT_EQ(finished()[0].kind, purchase::Response::KindFailed);
        EXPECT_EQ(finished()[0].resultCode, c.resultCode);
        EXPECT_TRUE(store::testing::unfinished().empty());
        EXPECT_TRUE(checks().empty());
    }
}

TEST_F(PurchaseCenterTest, ADeferredPaymentEndsTheSessionAndItsApprovalIsCollectedLater) {
    store::testing::nextPayment("coins", store::testing::Outcome::deferred());
    ASSERT_EQ(purchase::startPurchase("coins"), 0);
    settle();
    ASSERT_EQ(finished().size(), 1u);
    EXPECT_EQ(finished()[0].kind, purchase::Response::KindFailed);
    EXPECT_EQ(finished()[0].resultCode, purchase::RESULT_UNHANDLED);
    EXPECT_FALSE(center->isBusy());

    // Approved while idle: kept as forgotten until a collection.
    store::testing::approveDeferred("coins", "T9", {5});
    settle();
    EXPECT_TRUE(checks().empty());
    ASSERT_EQ(purchase::collectForgottenPurchases(), 0);
    answerCheck(checkSuccess("srv-9"));
    EXPECT_EQ(store::testing::finishedIds(), (std::vector<std::string>{"T9"}));
    ASSERT_EQ(finished().size(), 2u);
    EXPECT_EQ(finished()[1].kind, purchase::Response::KindBought);

    // After one collection, later updates are collected by themselves.
    store::testing::nextPayment("coins", store::testing::Outcome::deferred());
    ASSERT_EQ(purchase::startPurchase("coins"), 0);
    settle();
    store::testing::approveDeferred("coins", "T10", {6});
    settle();
    answerCheck(checkSuccess("srv-10"));
    EXPECT_EQ(store::testing::finishedIds().back(), "T10");
}

TEST_F(PurchaseCenterTest, ATransactionFromAnEarlierRunIsDeliveredInsteadOfANewPayment) {
    // The centre already observes the queue; a new one sees the earlier transaction at once.
    center.reset();
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "coins", "T0", {9}, std::nullopt});
    center = std::make_unique<PurchaseCenter>();
    settle();

    buyAndCheck("coins", "srv-0");
    EXPECT_EQ(store::testing::finishedIds(), (std::vector<std::string>{"T0"}));
    ASSERT_EQ(finished().size(), 1u);
    EXPECT_EQ(finished()[0].kind, purchase::Response::KindBought);
}

TEST_F(PurchaseCenterTest, RestoresDeliverWhatTheyFoundThenEnd) {
    store::testing::nextRestore({{store::TxState::Restored, "no_ads", "R1", {7}, std::nullopt},
                                 {store::TxState::Restored, "coins", "R2", {8}, std::nullopt}},
                                std::nullopt);
    ASSERT_EQ(purchase::restorePurchases(), 0);
    settle();
    answerCheck(checkSuccess("srv-r1"));
    answerCheck(checkSuccess("srv-r2"));
    ASSERT_EQ(finished().size(), 2u);
    EXPECT_EQ(finished()[0].kind, purchase::Response::KindRestored);
    EXPECT_EQ(finished()[1].kind, purchase::Response::KindRestored);
    EXPECT_EQ(restoresFinished(), 1);

    store::testing::nextRestore({}, std::nullopt);
    ASSERT_EQ(purchase::restorePurchases(), 0);
    settle();
    EXPECT_EQ(restoresFinished(), 2);

    store::testing::nextRestore({}, store::Error{-1, "offline"});
    ASSERT_EQ(purchase::restorePurchases(), 0);
    settle();
    EXPECT_EQ(restoresFinished(), 3);
    EXPECT_TRUE(logs().contains("PurchaseCenter: Transactions restore finished with error: 'offline'!"));
}

TEST_F(PurchaseCenterTest, ProductsAnsweredOnAFrameworkThreadReachTheEngineOnTheMainThread) {
    store::testing::answerProductsOffMainThread(true);
    ASSERT_TRUE(purchase::requestProductInfoIfNeeded());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store::testing::pendingFrameworkThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(store::testing::pendingFrameworkThreads(), 0);
    EXPECT_FALSE(purchase::isProductInfoReceived());
    settle();
    EXPECT_TRUE(purchase::isProductInfoReceived());
    EXPECT_STREQ(purchase::getPriceText("coins").data(), "$1.99");
    EXPECT_STREQ(purchase::getPriceText("a_gems").data(), "0,99 \u20ac");
}

TEST_F(PurchaseCenterTest, ANonAsciiProductIdIsRefused) {
    logs().expectLog("PurchaseCenter: product id of item 'x' is not ASCII, refused");
    EXPECT_FALSE(platform::startPurchase("g\xC3\xABms", "x", [](const purchase::StoreResult*, int, int) {}));
    EXPECT_FALSE(center->isBusy());
}

} // namespace
