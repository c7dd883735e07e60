// A test seller over the real confirmation dialog, the engine's purchase
// module with a config of two items and a recording store slot: one purchase
// at a time, the continue step, the sign-in check, the store's answers and
// the alerts of codes 13 and 25.
#include "sources/CommonApi/Purchasable/Purchasable.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/purchase_attention.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/game_queues.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/support/base/check_text.h"

#include <set>

namespace purchasable_test {
namespace {

using gameAPI::Purchasable;
using test_support::logs;

std::vector<std::string> gStoreCalls;
std::vector<std::string> gAnnounced;
std::vector<std::pair<std::string, std::string>> gAlerts;
bool gStoreAccepts = true;

bool recordStoreCall(const char* productId, const char*, platform::PurchaseCallback) {
    gStoreCalls.emplace_back(productId);
    return gStoreAccepts;
}
void recordAlert(const char* title, const char* message, platform::AlertCallback) {
    gAlerts.emplace_back(title ? title : "", message ? message : "");
}
void onStarted() {
    gAnnounced.push_back("295");
}
void onSucceeded(const gameAPI::PurchaseInfo* info) {
    gAnnounced.push_back("221:" + std::to_string(info->kind) + "." + std::to_string(info->index));
}
void onEnded() {
    gAnnounced.push_back("296");
}

class TestSeller : public Purchasable {
public:
    PurchaseError checkPurchase(const String&) override { return getPurchaseError(); }
    bool onPurchaseFinished(bool success, const String& item) override {
        finished.emplace_back(success, item.data());
        return finishAnswer;
    }
    bool getPurchaseInfo(const String& item, gameAPI::PurchaseInfo& info) override {
        if (!mine.count(item.data()))
            return false;
        info = {2, index};
        return true;
    }

    std::set<std::string> mine{"coins", "gold"};
    int index = 0;
    bool finishAnswer = true;
    std::vector<std::pair<bool, std::string>> finished;
};

class Purchasables : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        page_test::script() = page_test::PageScript();
        ASSERT_NE(openPage<page_test::TestPage>("TestPage"), nullptr);
        if (!vary::hasQueue(game_queues::kGlobalTimers)) {
            ASSERT_TRUE(game_queues::create(game_queues::kGlobalTimers));
        }
        gStoreCalls.clear();
        gAnnounced.clear();
        gAlerts.clear();
        gStoreAccepts = true;
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase(recordStoreCall);
        platform::install::showAlert(recordAlert);
        installItems();
        event::regHandler<game_event::Id::PurchaseStarted, onStarted>();
        event::regHandler<game_event::Id::PurchaseSucceeded, onSucceeded>();
        event::regHandler<game_event::Id::PurchaseEnded, onEnded>();
        // The platform has no signed-in player unless a test says so.
        game_center::loggedInStatusChanged(true, false);
        purchase_attention::install();
        // Without the protocol client the checkout's server report cannot start.
        logs().expectLog("purchase_start");
    }
    void TearDown() override {
        event::unregHandler<game_event::Id::PurchaseStarted, onStarted>();
        event::unregHandler<game_event::Id::PurchaseSucceeded, onSucceeded>();
        event::unregHandler<game_event::Id::PurchaseEnded, onEnded>();
        game_center::loggedInStatusChanged(false, false);
        purchase_attention::install(false);
        gameAPI::Purchasable::setUnclaimedAnswerHandler(nullptr);
        PageEngine::TearDown();
    }

    static void installItems() {
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem items = plist::Elem(root).addDict("items");
        items.addDict("coins").addString("def_price", "$1.99");
        items.addDict("gold").addString("def_price", "$4.99");
        config::set(2, root, nullptr);
        config::ConfigMask mask;
        mask.set(2);
        event::send<event::Id::ConfigsApplied>(&mask);
    }
    static void storeAnswer(const char* item, int kind, int resultCode = 0, int64_t expiry = 0) {
        purchase::Response response;
        response.kind = kind;
        response.itemName = item;
        response.productId = item;
        response.resultCode = resultCode;
        response.expiryTimestamp = expiry;
        event::send<event::Id::PurchaseFinished>(&response);
    }

    TestSeller seller;
};

TEST_F(Purchasables, ASecondPurchaseWhileBusyIsRefusedWithoutTouchingTheFirst) {
    EXPECT_TRUE(seller.purchase("coins"));
    EXPECT_EQ(gStoreCalls, (std::vector<std::string>{"coins"}));
    const std::string refused = test_support::checkReport("!\"Can not purchase item!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(seller.purchase("gold"));
    EXPECT_TRUE(logs().contains("item: gold, error: IsBusy"));
    EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{false, "gold"}}));
    EXPECT_STREQ(seller.getPurchasingItem().data(), "coins");
    EXPECT_EQ(gStoreCalls.size(), 1u);
    EXPECT_EQ(gAnnounced, (std::vector<std::string>{"295"}));
}

TEST_F(Purchasables, OneAnswerIsAppliedByOneSellerThePurchasingOneFirst) {
    TestSeller newer;
    newer.index = 7;
    EXPECT_TRUE(seller.purchase("coins"));
    storeAnswer("coins", purchase::Response::KindBought);
    EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{true, "coins"}}));
    EXPECT_TRUE(newer.finished.empty()) << "the purchasing seller claimed it";

    // With both idle the newest that claims it takes it; a detached one never does.
    storeAnswer("gold", purchase::Response::KindRestored);
    EXPECT_EQ(newer.finished, (std::vector<std::pair<bool, std::string>>{{true, "gold"}}));
    EXPECT_EQ(seller.finished.size(), 1u);
    newer.detachFromStore();
    storeAnswer("gold", purchase::Response::KindRestored);
    EXPECT_EQ(newer.finished.size(), 1u);
    EXPECT_EQ(seller.finished.size(), 2u);
    EXPECT_EQ(gAnnounced,
              (std::vector<std::string>{"295", "221:2.0", "296", "221:2.7", "296", "221:2.0", "296"}));

    std::vector<std::string> unclaimed;
    Purchasable::setUnclaimedAnswerHandler(
        [&](const purchase::Response& response) { unclaimed.emplace_back(response.itemName.data()); });
    storeAnswer("gems", purchase::Response::KindFailed);
    storeAnswer("gems", purchase::Response::KindBought);
    storeAnswer("coins", purchase::Response::KindBought);
    EXPECT_EQ(unclaimed, std::vector<std::string>{"gems"});
}

TEST_F(Purchasables, APurchaseWithContinueWaitsAndStaysBusy) {
    seller.purchaseWithContinue("coins");
    EXPECT_EQ(seller.getPurchaseError(), Purchasable::IsBusy);
    EXPECT_TRUE(gStoreCalls.empty());
    seller.continuePurchase();
    EXPECT_EQ(gStoreCalls, (std::vector<std::string>{"coins"}));
    const std::string report = test_support::checkReport("!\"Fail to \" \"mWaitForContinue\"\" !!!\"");
    logs().expectLog(report);
    seller.continuePurchase();
    EXPECT_EQ(logs().count(report), 1u);
    EXPECT_EQ(gStoreCalls.size(), 1u);
}

TEST_F(Purchasables, AnAnswerForAnotherItemWaitsUntilTheSellerIsIdle) {
    seller.purchase("coins");
    storeAnswer("gold", purchase::Response::KindBought);
    EXPECT_TRUE(seller.finished.empty());
    storeAnswer("coins", purchase::Response::KindBought);
    EXPECT_EQ(gAnnounced, (std::vector<std::string>{"295", "221:2.0", "296"}));
    EXPECT_FALSE(seller.isPurchasing());
    // A late or restored answer reaches the idle seller; another seller's never does.
    storeAnswer("gold", purchase::Response::KindRestored);
    storeAnswer("gems", purchase::Response::KindBought);
    EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{true, "coins"}, {true, "gold"}}));
}

TEST_F(Purchasables, TheAnswerToTheRunningPurchaseEndsItWhateverTheSellerAnswers) {
    seller.finishAnswer = false;
    EXPECT_TRUE(seller.purchase("coins"));
    storeAnswer("coins", purchase::Response::KindBoughtCode282500);
    EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{true, "coins"}}));
    EXPECT_FALSE(seller.isPurchasing());
    EXPECT_EQ(gAnnounced, (std::vector<std::string>{"295", "221:2.0", "296"}));
    EXPECT_TRUE(seller.getPurchasingItem().empty());
}

TEST_F(Purchasables, APurchaseThatCannotReachTheStoreAnswersFalse) {
    struct Case {
        const char* name;
        bool storeAccepts;
        bool signedIn;
        bool dialog;
    };
    for (const Case& c : {Case{"store refuses", false, true, true}, Case{"no sign-in dialog", true, false, false}}) {
        SCOPED_TRACE(c.name);
        gStoreAccepts = c.storeAccepts;
        game_center::loggedInStatusChanged(c.signedIn, false);
        purchase_attention::install(c.dialog);
        seller.finished.clear();
        gAnnounced.clear();
        EXPECT_FALSE(seller.purchase("coins"));
        EXPECT_FALSE(seller.isPurchasing());
        EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{false, "coins"}}));
        EXPECT_EQ(gAnnounced, (std::vector<std::string>{"295", "296"}));
    }
}

TEST_F(Purchasables, WithoutSignInTheDialogAsksAndItsButtonCancels) {
    game_center::loggedInStatusChanged(false, false);
    seller.purchase("coins");
    run(3);
    EXPECT_TRUE(gStoreCalls.empty());
    auto* dialog = topPopup<YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getParam(), nullptr);
    EXPECT_STREQ(dialog->getParam()->text.data(), "IDS_ACCOUNT_APPLE_NEED_LOGIN_FOR_PURCHASE");
    EXPECT_STREQ(dialog->getParam()->title.data(), "IDS_COMMON_ATTENTION");
    ASSERT_EQ(dialog->getParam()->buttonCount, 1u);
    dialog->getParam()->buttons[0].onClickPlain();
    EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{false, "coins"}}));
    EXPECT_EQ(gAnnounced, (std::vector<std::string>{"295", "296"}));
}

TEST_F(Purchasables, AnotherPlayersSubscriptionIsAlertedHalfASecondLater) {
    seller.purchase("coins");
    storeAnswer("coins", purchase::Response::KindFailed, 13);
    EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{false, "coins"}}));
    EXPECT_TRUE(gAlerts.empty());
    frames.advance(0.25);
    run(1);
    EXPECT_TRUE(gAlerts.empty());
    for (int i = 0; i < 20 && gAlerts.empty(); ++i)
        run(1);
    EXPECT_EQ(gAlerts,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Failed to apply purchase", "This subscription (coins) belongs to another player."}}));
}

// The player's own purchase that ends without its goods says why, half a
// second later, after the store's wait alert is down; one he cancelled says
// nothing, and one another alert explains gets only that one.
TEST_F(Purchasables, AFailedPurchaseIsAlertedWithItsReason) {
    const struct {
        int resultCode;
        const char* text;
    } cases[] = {{purchase::RESULT_VALIDATION_NETWORK_ERROR, "IDS_PURCHASE_FAILED_UNCONFIRMED"},
                 {purchase::RESULT_VALIDATION_DECLINED, "IDS_PURCHASE_FAILED_DECLINED"},
                 {purchase::RESULT_STORE_UNKNOWN, "IDS_PURCHASE_FAILED_STORE"},
                 {purchase::RESULT_UNHANDLED, "IDS_PURCHASE_FAILED_TEXT"},
                 {purchase::RESULT_STORE_CANCELLED, nullptr}};
    const std::string title = localization::getString("IDS_PURCHASE_FAILED_TITLE", "");
    ASSERT_EQ(title, "Purchase not completed");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resultCode);
        gAlerts.clear();
        // The engine's queue keeps the store purchase each case starts.
        purchase::shutdown();
        purchase::init();
        installItems();
        ASSERT_TRUE(seller.purchase("coins"));
        storeAnswer("coins", purchase::Response::KindFailed, c.resultCode);
        EXPECT_TRUE(gAlerts.empty());
        for (int i = 0; i < 60 && gAlerts.empty(); ++i)
            run(1);
        if (!c.text) {
            EXPECT_TRUE(gAlerts.empty());
            continue;
        }
        EXPECT_EQ(gAlerts, (std::vector<std::pair<std::string, std::string>>{
                               {title, localization::getString(c.text, "")}}));
    }
    // An answer for a purchase the seller did not run is nobody's failure.
    gAlerts.clear();
    storeAnswer("coins", purchase::Response::KindFailed, purchase::RESULT_VALIDATION_NETWORK_ERROR);
    for (int i = 0; i < 60; ++i)
        run(1);
    EXPECT_TRUE(gAlerts.empty());
    // Nor does the other player's subscription get a second alert.
    purchase::shutdown();
    purchase::init();
    installItems();
    ASSERT_TRUE(seller.purchase("coins"));
    storeAnswer("coins", purchase::Response::KindFailed, 13);
    for (int i = 0; i < 60; ++i)
        run(1);
    ASSERT_EQ(gAlerts.size(), 1u);
    EXPECT_EQ(gAlerts[0].first, "Failed to apply purchase");
}

TEST_F(Purchasables, TheBillingAlertShowsOncePerAnswer) {
    TestSeller second;
    storeAnswer("coins", purchase::Response::KindFailed, 25);
    game_center::loggedInStatusChanged(false, false);
    storeAnswer("coins", purchase::Response::KindFailed, 25);
    EXPECT_EQ(gAlerts,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Warning", "Sorry, Google Billing Service is not available now."},
                  {"Warning", "Sorry, Google Billing Service is not available now. Please try to log in "
                              "to Google Play Games."}}));
}

TEST_F(Purchasables, AnExpiredSubscriptionPaymentIsIgnored) {
    seller.purchase("coins");
    storeAnswer("coins", purchase::Response::KindBought, 0, 1);
    EXPECT_TRUE(logs().contains("Received payment for subscription 'coins' for past period, ignored..."));
    EXPECT_EQ(seller.finished, (std::vector<std::pair<bool, std::string>>{{false, "coins"}}));
    EXPECT_EQ(gAnnounced, (std::vector<std::string>{"295", "296"}));
}

} // namespace
} // namespace purchasable_test
