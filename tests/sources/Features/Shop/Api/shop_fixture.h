// The Shop feature registered in the game context with a session begun at a
// fixed server time and a network, the store's catalogue selling the products tests name,
// owner enters that make every feature anew, the requests it sends read back,
// and store answers sent as the purchase module sends them. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <initializer_list>
#include <map>
#include <string>

namespace shop_test {

inline constexpr int64_t kNow = 1700000000;

class ShopContextTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        GSProtocol::testing::setServerTime(kNow);
        platform::install::getNetworkStatus([] { return 1; });
        sell({"coins", "kru_booster_weekly099", "kru_booster_monthly299", "nobody_sells"});
        shop::api::Shop::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        gameAPI::context::stop();
        shop::api::Shop::registerFeature(false);
        ContextTest::TearDown();
    }

    // Items of config "purchases" named as their products.
    static void sell(std::initializer_list<const char*> items) {
        for (const char* item : items)
            game_test::configDict(2, std::string("items.") + item).addString("def_price", "$1.99");
        game_test::sendConfigsApplied({2});
    }

    // An owner enter of `owner`: the first of the session, or a full one
    // that makes every feature anew.
    void enter(const proto_vantor::OwnerEnterResponse& owner = {}) {
        shop::api::Shop* shop = shop::api::Shop::get();
        if (!shop) {
            ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
            return;
        }
        shop->_markAsOutOfDate();
        ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner, {}));
        const GSProtocol::RequestHandle request = started(game_test::kEnterPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, owner);
        for (int i = 0; i < 5 && gameAPI::context::isRequesting(); ++i)
            frame();
        ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
    }

    static void storeAnswer(const char* product, int kind, int resultCode = 0, int64_t expiry = 0) {
        purchase::Response response;
        response.kind = kind;
        response.itemName = product;
        response.productId = product;
        response.resultCode = resultCode;
        response.expiryTimestamp = expiry;
        event::send<event::Id::PurchaseFinished>(&response);
    }

    // The running request to `path`, with its message in text form.
    template <class Request> GSProtocol::RequestHandle request(const char* path, std::string* fields) {
        const GSProtocol::RequestHandle handle = started(path);
        EXPECT_NE(handle, GS_HANDLE_INVALID) << path;
        Request message;
        if (handle != GS_HANDLE_INVALID) {
            EXPECT_TRUE(message.ParseFromString(messageOf(handle)));
        }
        *fields = message.ShortDebugString();
        return handle;
    }

    // Answers the engine's requests as a server with nothing new would (the
    // start's config check and sign-up, the checkout reports) until none is
    // left, or with `receiptCheck` until the store's receipt is checked and
    // accepted.
    void answerEngineRequests(bool receiptCheck) {
        const auto plist = [](const std::string& body) {
            return gs_test::envelope(
                true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body +
                          "</dict></plist>");
        };
        const std::map<std::string, std::string> answers = {
            {"/proto_gs_api/configs/check_updates", plist("")},
            {"/proto_gs_api/credentials/init/generate",
             plist("<key>id</key><string>acc-1</string><key>existEarlier</key><false/>")},
            {"/proto_gs_api/inapppurchases/purchase_start", gs_test::envelope(true)},
            {"/proto_gs_api/inapppurchases/check_receipt_apple",
             plist("<key>transaction_id</key><string>T1</string>")},
        };
        for (int i = 0; i < 60; ++i) {
            bool answered = false;
            for (GSProtocol::RequestHandle handle :
                 std::vector<GSProtocol::RequestHandle>(transport().running)) {
                const std::string path = pathOf(handle);
                const auto found = answers.find(path);
                if (found == answers.end())
                    continue;
                transport().finish(handle, NetworkAPI::RESULT_OK, 200, found->second);
                answered = true;
                if (path == "/proto_gs_api/inapppurchases/check_receipt_apple")
                    return;
            }
            if (!answered && !receiptCheck)
                return;
            frame();
        }
        if (receiptCheck)
            ADD_FAILURE() << "no receipt check";
    }
    // Frames for `seconds` of the virtual clock.
    void runFor(float seconds) {
        for (float passed = 0; passed < seconds; passed += frames.step())
            frame();
    }
};

} // namespace shop_test
