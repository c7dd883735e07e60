#include "TolmarEngine/ios/services/PurchaseCenter.h"

#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"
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

    // The running receipt check whose body holds `receipt`, answered as a success.
    bool answerCheckOf(const std::string& receipt, const char* transactionId) {
        for (GSProtocol::RequestHandle request : checks()) {
            const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
            const std::string body(reinterpret_cast<const char*>(pending->body->bytes), pending->body->size);
            if (body.find(receipt) == std::string::npos)
                continue;
            transport().finish(request, 0, 200, checkSuccess(transactionId));
            pump();
            return true;
        }
        return false;
    }

    std::unique_ptr<PurchaseCenter> center;
};

// What an earlier run left: its failed transactions are finished together,
// its purchases checked in the background without the wait alert and behind
// the player's own purchase, each receipt once however often the store
// delivers its transaction again.
TEST_F(PurchaseCenterTest, AnEarlierRunsPurchasesAreCheckedOnceWithoutHoldingThePlayer) {
    center.reset();
    for (const char* id : {"F0", "F1", "F2"})
        store::testing::addUnfinishedTransaction(
            {store::TxState::Failed, "coins", id, {}, store::Error{0, "declined"}});
    const std::string oldCoins = "old-coins-receipt", oldGems = "old-gems-receipt";
    store::testing::addUnfinishedTransaction(
        {store::TxState::Purchased, "coins", "T-c", {oldCoins.begin(), oldCoins.end()}, std::nullopt});
    store::testing::addUnfinishedTransaction(
        {store::TxState::Purchased, "gems.pack", "T-g", {oldGems.begin(), oldGems.end()}, std::nullopt});
    center = std::make_unique<PurchaseCenter>();
    settle();
    EXPECT_EQ(store::testing::finishedIds(), (std::vector<std::string>{"F0", "F1", "F2"}));

    ASSERT_EQ(purchase::collectForgottenPurchases(), 0);
    settle();
    EXPECT_EQ(checks().size(), 1u) << "one of an earlier run's receipts checked at a time";
    EXPECT_TRUE(waitAlert().empty());
    EXPECT_FALSE(purchase::isPurchasing());
    EXPECT_EQ(purchase::getStatus(), 0);

    // The player buys a product while its earlier payment is checked: that
    // payment answers him, checked once.
    ASSERT_EQ(purchase::startPurchase("coins"), 0);
    settle();
    EXPECT_EQ(checks().size(), 1u);
    EXPECT_EQ(waitAlert(), (std::vector<bool>{true}));
    ASSERT_TRUE(answerCheckOf(oldCoins, "srv-c"));
    ASSERT_EQ(finished().size(), 1u);
    EXPECT_EQ(finished()[0].item, "coins");
    EXPECT_EQ(finished()[0].kind, purchase::Response::KindBought);
    EXPECT_EQ(waitAlert(), (std::vector<bool>{true, false}));

    // The other earlier payment is consumed while the player's next purchase
    // waits for the store: his session goes on and is answered.
    ASSERT_EQ(purchase::startPurchase("no_ads"), 0);
    ASSERT_TRUE(center->isBusy());
    ASSERT_TRUE(answerCheckOf(oldGems, "srv-g"));
    EXPECT_TRUE(center->isBusy());
    ASSERT_EQ(finished().size(), 2u);
    EXPECT_EQ(finished()[1].kind, purchase::Response::KindBought);
    settle();
    ASSERT_TRUE(answerCheckOf("receipt T1 ", "srv-1"));
    ASSERT_EQ(finished().size(), 3u);
    EXPECT_EQ(finished()[2].item, "no_ads");
    EXPECT_EQ(finished()[2].kind, purchase::Response::KindBought);
    EXPECT_EQ(store::testing::finishedIds(), (std::vector<std::string>{"F0", "F1", "F2", "T-c", "T-g"}));
    EXPECT_EQ(waitAlert().back(), false);
    EXPECT_FALSE(center->isBusy());
}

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
