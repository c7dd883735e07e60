// Purchase tests: the engine started with the account service, the remote
// configs and a config "purchases" of four items, the start's config check
// answered, and a record of PurchaseFinished and RestoreFinished. Main thread
// of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "tests/TolmarEngine/native/common/account_harness.h"

#include <string>
#include <vector>

namespace purchase_test {

using account_test::binaryPayload;
using account_test::plistAnswer;

inline const std::string kReceipt = "receipt-bytes";

struct Finished {
    int kind;
    std::string item;
    std::string transactionId;
    int resultCode;
};

inline std::vector<Finished>& finished() {
    static std::vector<Finished> all;
    return all;
}
inline int& restoresFinished() {
    static int count = 0;
    return count;
}
inline void onPurchaseFinished(purchase::Response* response) {
    finished().push_back(
        {response->kind, response->itemName.data(), response->transactionId, response->resultCode});
}
inline void onRestoreFinished() {
    ++restoresFinished();
}

class PurchaseTest : public account_test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        finished().clear();
        restoresFinished() = 0;
        platform::install::getNetworkStatus([] { return 1; });
        platformSlots.push_back([] { platform::install::getNetworkStatus([] { return 1; }); });
        installStore();
        device->deviceInfo[6] = "org.example.vantor";
        answerFile(binaryPayload([](plist::Elem root) { root.addString("AccountID", "acc-1"); }));
        withConfigs = true;
        start();
        event::regHandler<event::Id::PurchaseFinished, &onPurchaseFinished>();
        event::regHandler<event::Id::RestoreFinished, &onRestoreFinished>();
        // The bundle's products are not the tests': the start asks the store
        // for none, and the tests' items come after it.
        applyItems(plist::createElement(plist::tDict, nullptr, nullptr, false));
        answerConfigCheck();
        installItems();
    }
    void TearDown() override {
        event::unregHandler<event::Id::PurchaseFinished, &onPurchaseFinished>();
        event::unregHandler<event::Id::RestoreFinished, &onRestoreFinished>();
        AccountTest::TearDown();
    }
    // The store's operations in the engine's table, before the start.
    virtual void installStore() = 0;

    // Two items share "gems.pack"; the later one's flags win. "coins" names
    // no product id and is its own. "no_ads" is a non-consumable.
    void installItems() {
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem items = plist::Elem(root).addDict("items");
        plist::Elem a = items.addDict("a_gems");
        a.addDict("ios").addString("product", "gems.pack");
        a.addString("def_price", "$0.99");
        plist::Elem b = items.addDict("b_gems");
        b.addDict("default").addString("product", "gems.pack");
        b.addBool("non_consumable", false);
        plist::Elem coins = items.addDict("coins");
        coins.addString("def_price", "$1.99");
        coins.addString("def_title", "Coins");
        plist::Elem noAds = items.addDict("no_ads");
        noAds.addString("def_price", "$4.99");
        noAds.addBool("non_consumable", true);
        plist::Elem off = items.addDict("off");
        off.addBool("disabled", true);
        applyItems(root);
    }
    void applyItems(plist::Element* root) {
        config::set(2, root, nullptr);
        config::ConfigMask mask;
        mask.set(2);
        event::send<event::Id::ConfigsApplied>(&mask);
    }

    // Running requests to a path, oldest first.
    std::vector<GSProtocol::RequestHandle> requestsTo(const char* path) {
        pump();
        std::vector<GSProtocol::RequestHandle> out;
        for (GSProtocol::RequestHandle request : transport().running) {
            const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
            const std::string url = pending ? pending->url.data() : "";
            if (url.find(path) != std::string::npos)
                out.push_back(request);
        }
        return out;
    }
    std::vector<GSProtocol::RequestHandle> checks() {
        return requestsTo("inapppurchases/check_receipt_apple");
    }
    // The start's config check holds the default queue until it is answered.
    void answerConfigCheck() {
        for (GSProtocol::RequestHandle request : requestsTo("configs/check_updates"))
            transport().finish(request, 0, 200, plistAnswer("<dict/>"));
        pump();
    }
    void answerCheck(const std::string& body, int32_t transportResult = 0) {
        const std::vector<GSProtocol::RequestHandle> running = checks();
        ASSERT_EQ(running.size(), 1u);
        transport().finish(running.front(), transportResult, transportResult == 0 ? 200 : 0, body);
        pump();
    }
    static std::string checkSuccess(const char* transactionId) {
        return plistAnswer(
            std::string("<dict><key>transaction_id</key><string>") + transactionId +
            "</string><key>is_sandbox</key><true/><key>price_usd</key><real>0.99</real></dict>");
    }
};

} // namespace purchase_test
