#include "TolmarEngine/native/common/purchase.h"

#include "TolmarEngine/native/common/config.h"
#include "tests/TolmarEngine/native/common/purchase_harness.h"

#include <gtest/gtest.h>

using namespace account_test;
using namespace purchase_test;
using test_support::logs;

namespace {

// The platform's store as the engine's table sees it: it keeps the engine's
// handlers and lets the test answer; consumption answers inside the call, as
// the store centre does.
struct FakeStore {
    platform::ProductsInfoCallback productsHandler = nullptr;
    std::vector<std::string> subscriptionIds;
    std::vector<std::string> otherIds;
    platform::PurchaseCallback handler = nullptr;
    std::vector<std::string> purchases;
    std::vector<std::string> consumed;
    int restores = 0;
    int collections = 0;
    std::vector<bool> waitAlert;

    static FakeStore& install() {
        get() = FakeStore{};
        platform::install::canMakePurchases([] { return true; });
        platform::install::showWaitIndicator([](bool show) { get().waitAlert.push_back(show); });
        platform::install::requestProductsInfo([](const char* const* first, int firstCount,
                                                  const char* const* second, int secondCount,
                                                  platform::ProductsInfoCallback onInfo) {
            get().subscriptionIds.assign(first, first + firstCount);
            get().otherIds.assign(second, second + secondCount);
            get().productsHandler = onInfo;
            return 1;
        });
        platform::install::startPurchase(
            [](const char* productId, const char*, platform::PurchaseCallback onDone) {
                get().purchases.push_back(productId);
                get().handler = onDone;
                return true;
            });
        platform::install::consumePurchase([](const char* productId, const char* itemName,
                                              const char* paymentId, platform::PurchaseCallback onDone) {
            get().consumed.push_back(paymentId);
            purchase::StoreResult consumed;
            consumed.status = purchase::StoreResult::Consumed;
            consumed.product = productId;
            consumed.itemName = itemName;
            consumed.paymentUID = paymentId;
            onDone(&consumed, 1, 0);
            return true;
        });
        platform::install::restorePurchases([](platform::PurchaseCallback onDone) {
            ++get().restores;
            get().handler = onDone;
            return true;
        });
        platform::install::collectForgottenPurchases([](platform::PurchaseCallback onDone) {
            ++get().collections;
            get().handler = onDone;
            return true;
        });
        return get();
    }
    static FakeStore& get() {
        static FakeStore store;
        return store;
    }

    // The store reports transactions with one session result code.
    void report(std::vector<purchase::StoreResult> results, int code = 0) {
        handler(results.data(), static_cast<int>(results.size()), code);
    }
};

purchase::StoreResult transaction(int status, const char* product, const char* paymentUID) {
    purchase::StoreResult result;
    result.status = status;
    result.product = product;
    result.paymentUID = paymentUID;
    result.receipt = reinterpret_cast<const uint8_t*>(kReceipt.data());
    result.receiptSize = static_cast<uint32_t>(kReceipt.size());
    return result;
}

class Purchases : public PurchaseTest {
protected:
    void installStore() override { store = &FakeStore::install(); }
    FakeStore* store = nullptr;
};

TEST_F(Purchases, ItemsSharingAProductAskForItOnceAndNamelessOnesUseTheItemName) {
    EXPECT_STREQ(purchase::getProductId("a_gems").data(), "gems.pack");
    EXPECT_STREQ(purchase::getProductId("coins").data(), "coins");
    EXPECT_STREQ(purchase::getProductId("off").data(), "");
    EXPECT_STREQ(purchase::getPriceText("coins").data(), "$1.99");
    EXPECT_DOUBLE_EQ(purchase::getDollarPrice("coins"), 1.99);

    EXPECT_TRUE(purchase::requestProductInfoIfNeeded());
    EXPECT_EQ(store->otherIds, (std::vector<std::string>{"gems.pack", "coins", "no_ads"}));

    // Busy while the store answers.
    EXPECT_EQ(purchase::startPurchase("coins"), purchase::RESULT_BUSY);
    EXPECT_TRUE(logs().contains("Fail to start purchase for item 'coins', because service is busy..."));

    purchase::StoreProductInfo info;
    info.productId = "coins";
    info.title = "Bag of coins";
    info.price = "1,99 €";
    store->productsHandler(&info, 1);
    EXPECT_TRUE(purchase::isProductInfoReceived());
    EXPECT_STREQ(purchase::getPriceText("coins").data(), "1,99 €");
    EXPECT_STREQ(purchase::getItemNameByProductId("gems.pack").data(), "a_gems");
    EXPECT_EQ(purchase::startPurchase("unknown"), purchase::RESULT_WRONG_ITEM);
    logs().expectLog("Try to buy to unknown item with name 'unknown'");
}

TEST_F(Purchases, AConsumableIsCheckedThenConsumedThenReported) {
    EXPECT_EQ(purchase::getStage(), 0);
    ASSERT_EQ(purchase::startPurchase("coins"), 0);
    EXPECT_EQ(store->waitAlert, (std::vector<bool>{true}));
    EXPECT_EQ(purchase::getStage(), 1);
    store->report({transaction(purchase::StoreResult::Purchased, "coins", "T1")});
    EXPECT_EQ(purchase::getStage(), 2);

    const std::vector<GSProtocol::RequestHandle> running = checks();
    ASSERT_EQ(running.size(), 1u);
    const gs_protocol::Request sent = gs_test::sentEnvelope(running.front());
    ASSERT_EQ(sent.args_size(), 3);
    EXPECT_EQ(sent.args(0).key() + "=" + sent.args(0).value(), "bundle_id=org.example.vantor");
    EXPECT_EQ(sent.args(1).key() + "=" + sent.args(1).value(), "product_id=coins");
    EXPECT_EQ(sent.args(2).key() + "=" + sent.args(2).value(), "receipt_data=" + kReceipt);
    // Nothing is finished before the server agrees.
    EXPECT_TRUE(store->consumed.empty());
    EXPECT_TRUE(finished().empty());

    answerCheck(checkSuccess("srv-1"));
    EXPECT_EQ(store->consumed, (std::vector<std::string>{"T1"}));
    ASSERT_EQ(finished().size(), 1u);
    EXPECT_EQ(finished()[0].kind, purchase::Response::KindBought);
    EXPECT_EQ(finished()[0].item, "coins");
    EXPECT_EQ(finished()[0].transactionId, "srv-1");
    EXPECT_EQ(store->waitAlert, (std::vector<bool>{true, false}));
    EXPECT_EQ(purchase::getStage(), 0);
}

TEST_F(Purchases, TheLaterItemsFlagsMakeASharedProductConsumable) {
    ASSERT_EQ(purchase::startPurchase("a_gems"), 0);
    store->report({transaction(purchase::StoreResult::Purchased, "gems.pack", "T2")});
    answerCheck(checkSuccess("srv-2"));
    EXPECT_EQ(store->consumed, (std::vector<std::string>{"T2"}));

    ASSERT_EQ(purchase::startPurchase("no_ads"), 0);
    store->report({transaction(purchase::StoreResult::Purchased, "no_ads", "T3")});
    answerCheck(checkSuccess("srv-3"));
    EXPECT_EQ(store->consumed.size(), 1u);
    ASSERT_EQ(finished().size(), 2u);
    EXPECT_EQ(finished()[1].kind, purchase::Response::KindBought);
}

TEST_F(Purchases, StoreFailuresEndAtOnceWithTheirCode) {
    for (int code : {41, 42}) {
        SCOPED_TRACE(code);
        finished().clear();
        ASSERT_EQ(purchase::startPurchase("coins"), 0);
        store->report({transaction(purchase::StoreResult::Failed, "coins", "")}, code);
        EXPECT_TRUE(checks().empty());
        ASSERT_EQ(finished().size(), 1u);
        EXPECT_EQ(finished()[0].kind, purchase::Response::KindFailed);
        EXPECT_EQ(finished()[0].resultCode, code);
    }
    // A session ended without a code (a deferred payment) is unhandled.
    finished().clear();
    ASSERT_EQ(purchase::startPurchase("coins"), 0);
    store->report({transaction(purchase::StoreResult::Failed, "coins", "")}, 0);
    ASSERT_EQ(finished().size(), 1u);
    EXPECT_EQ(finished()[0].resultCode, purchase::RESULT_UNHANDLED);
}

TEST_F(Purchases, ServerAnswersToTheCheckDecideTheOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> answers; // one per post
        int transportResult;
        int kind;
        int resultCode;
        bool consumed;
    };
    const std::string answer282207 = errorAnswer(282207, "later");
    const Case cases[] = {
        {"282207 three times", {answer282207, answer282207, answer282207}, 0, 1, 0, true},
        {"282500", {errorAnswer(282500, "dup")}, 0, 3, 0, true},
        {"282206", {errorAnswer(282206, "declined")}, 0, 0, 12, false},
        {"282210", {errorAnswer(282210, "other")}, 0, 0, 13, false},
        {"dropped", {""}, 1, 0, 11, false},
        {"time-out", {"", "", ""}, 2, 0, 11, false},
    };
    int payment = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finished().clear();
        store->consumed.clear();
        const std::string paymentUID = "P" + std::to_string(++payment);
        ASSERT_EQ(purchase::startPurchase("coins"), 0);
        store->report({transaction(purchase::StoreResult::Purchased, "coins", paymentUID.c_str())});
        for (const std::string& body : c.answers) {
            EXPECT_TRUE(finished().empty());
            answerCheck(body, c.transportResult);
        }
        EXPECT_TRUE(checks().empty());
        ASSERT_EQ(finished().size(), 1u);
        EXPECT_EQ(finished()[0].kind, c.kind);
        EXPECT_EQ(finished()[0].resultCode, c.resultCode);
        EXPECT_EQ(store->consumed.size(), c.consumed ? 1u : 0u);
    }
}

TEST_F(Purchases, ARestoreReportsEachTransactionThenItsEnd) {
    ASSERT_EQ(purchase::restorePurchases(), 0);
    EXPECT_EQ(store->restores, 1);
    store->report({transaction(purchase::StoreResult::Restored, "no_ads", "R1"),
                   transaction(purchase::StoreResult::Restored, "coins", "R2")});
    answerCheck(checkSuccess("srv-r1"));
    EXPECT_EQ(restoresFinished(), 0);
    answerCheck(checkSuccess("srv-r2"));
    ASSERT_EQ(finished().size(), 2u);
    EXPECT_EQ(finished()[0].kind, purchase::Response::KindRestored);
    EXPECT_EQ(finished()[1].kind, purchase::Response::KindRestored);
    // Restored transactions are never consumed.
    EXPECT_TRUE(store->consumed.empty());
    EXPECT_EQ(restoresFinished(), 1);

    ASSERT_EQ(purchase::restorePurchases(), 0);
    store->report({});
    EXPECT_EQ(restoresFinished(), 2);
}

TEST_F(Purchases, ACollectionMarksItsChecksAndUnknownProductsSetCodeThree) {
    ASSERT_EQ(purchase::collectForgottenPurchases(), 0);
    logs().expectLog("Couldn't find item for purchased product 'gone'! Ignore purchased item... :(");
    store->report({transaction(purchase::StoreResult::Purchased, "gone", "F0"),
                   transaction(purchase::StoreResult::Purchased, "coins", "F1")},
                  42);
    EXPECT_TRUE(logs().contains("Attempt to rewrite result code from '3' to '42'"));
    const std::vector<GSProtocol::RequestHandle> running = checks();
    ASSERT_EQ(running.size(), 1u);
    const gs_protocol::Request sent = gs_test::sentEnvelope(running.front());
    ASSERT_EQ(sent.args_size(), 4);
    EXPECT_EQ(sent.args(3).key(), "collect_forgotten");
    EXPECT_EQ(sent.args(3).value(), std::string("\x01", 1));
}

} // namespace
