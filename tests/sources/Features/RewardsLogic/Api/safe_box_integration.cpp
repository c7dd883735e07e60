// A VIP safe bought through real libcurl against the loopback fixture server,
// with the store stand-in behind the shell's purchase centre: the start
// request (read by protoc), the store payment and the server's receipt
// check, the safe bought once on the client and open in the server's next
// owner state.
#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include "TolmarEngine/ios/services/PurchaseCenter.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "platform/kit/run_loop.h"
#include "platform/store/store.h"
#include "platform/testing/reset_all.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using rewards_logic::api::RewardsLogic;
using rewards_logic::api::SafeBox;

constexpr int64_t kServerDay = 1767830400;
constexpr const char* kStartPath = "/proto_gs_api/owner/start_buy_vip_safe";
constexpr const char* kCheckPath = "/proto_gs_api/inapppurchases/check_receipt_apple";

class SafeLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        store::testing::setCatalog({{"kru_safe", "Safe", 0.99, "en_US"}});
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.setServerTime(kServerDay));
        ASSERT_TRUE(server.scenario("safe_purchase.textproto"));
        mCenter = std::make_unique<PurchaseCenter>();
        platform::install::getNetworkStatus([] { return 1; });
        game_center::loggedInStatusChanged(true, false);
        game_test::configDict(2, "items.kru_safe").addString("def_price", "$0.99");
        game_test::sendConfigsApplied({2});
        RewardsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        purchase::requestProductInfoIfNeeded();
        ASSERT_TRUE(
            settleUntil([] { return purchase::isProductInfoReceived() && purchase::getStatus() == 0; }));
    }
    void TearDown() override {
        mBox.reset();
        gameAPI::context::stop();
        RewardsLogic::registerFeature(false);
        mCenter.reset();
        ContextLoopback::TearDown();
        platform::testing::resetAll();
    }

    bool settleUntil(const std::function<bool()>& done) {
        return pumpUntil([&] {
            kit::RunLoop::main().runUntilIdle();
            return done();
        });
    }

    // An owner enter (a full one once the rewards logic is there) and the
    // weekly safe made from its answer, as the quests logic makes it.
    SafeBox* enterAndLoadSafe() {
        if (RewardsLogic* logic = RewardsLogic::get())
            logic->_markAsOutOfDate();
        proto_vantor::OwnerEnterResponse owner;
        bool answered = false;
        EXPECT_TRUE(gameAPI::context::request(
            gameAPI::context::Mode::Owner,
            [&](gameAPI::context::Result result, gameAPI::context::Mode, const GSProtocol::Response* response,
                const std::string& text) {
                EXPECT_EQ(result, gameAPI::context::Result::OK) << text;
                if (response && response->data) {
                    EXPECT_TRUE(owner.ParseFromArray(response->data, response->size));
                }
                answered = true;
            }));
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        EXPECT_TRUE(gameAPI::context::switchToRequestedMode());
        // Beside the idle quests' safe every player has.
        const auto weekly =
            std::find_if(owner.vip_safes().begin(), owner.vip_safes().end(),
                         [](const proto_vantor::rewards::VipSafe& safe) {
                             return safe.vip_safe_type() == proto_vantor::rewards::WEEKLY_QUESTS_VIP_SAFE;
                         });
        EXPECT_NE(weekly, owner.vip_safes().end());
        if (weekly == owner.vip_safes().end())
            return nullptr;
        mBox = std::make_unique<SafeBox>();
        EXPECT_TRUE(mBox->load(*weekly));
        return mBox.get();
    }
    static uint64_t gold() { return PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold); }

    std::unique_ptr<PurchaseCenter> mCenter;
    std::unique_ptr<SafeBox> mBox;
};

TEST_F(SafeLoopback, AStorePaymentIsCheckedByTheServerAndTheSafeIsBoughtOnceOnBothSides) {
    SafeBox* box = enterAndLoadSafe();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isBought());
    EXPECT_FALSE(box->canOpen());
    std::vector<bool> answers;
    ASSERT_TRUE(box->buy([&answers](bool bought) { answers.push_back(bought); }));
    ASSERT_TRUE(settleUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(box->isBought());
    EXPECT_EQ(RewardsLogic::get()->getPurchasingSafe().type, -1);
    EXPECT_EQ(store::testing::finishedIds().size(), 1u);
    ASSERT_TRUE(box->open(true));
    EXPECT_EQ(gold(), 30u);

    const std::vector<nlohmann::json> starts = recordsOf(kStartPath);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(proto_test::Protoc::decode("proto_vantor.StartBuyVipSafeRequest", "owner.proto",
                                         messageOf(starts[0])),
              std::string("vip_safe_type: WEEKLY_QUESTS_VIP_SAFE\n"));
    EXPECT_EQ(recordsOf(kCheckPath).size(), 1u);

    // The server opened it once too: the next owner state has it bought, and
    // nothing is paid or checked again.
    box = enterAndLoadSafe();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isBought());
    EXPECT_TRUE(box->canOpen());
    EXPECT_EQ(recordsOf(kCheckPath).size(), 1u);
    EXPECT_EQ(store::testing::finishedIds().size(), 1u);
}

} // namespace
