// A store offer bought through real libcurl against the loopback fixture
// server, with the store stand-in behind the shell's purchase centre: the
// start request, the store payment, the server's receipt check and the goods,
// once on the client and once in the server's next owner state; and a
// payment the game was killed after, collected as a forgotten purchase by
// the next run and granted once.
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include "TolmarEngine/native/common/account.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Tools/request_cache.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/Shop/Api/shop_store_loopback.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/save_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_offer_integration {
namespace {

using shop::api::Shop;
using shop::api::ShopOffer;

constexpr const char* kStartPath = "/proto_gs_api/offers/start_buy_offer";

class OfferLoopback : public shop_test::ShopStoreLoopback {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startServer({{"kru_pack", "Pack", 1.99, "en_US"}}, "shop_purchase.textproto"));
        ASSERT_NO_FATAL_FAILURE(startShop());
        ASSERT_NO_FATAL_FAILURE(settleAccount());
    }
    // Each run's authentication moves the save from the test account to the
    // server's, whose node keeps the offer's purchase record; on a busy machine
    // it answers late, so a run waits for it before it buys or claims.
    void settleAccount() {
        ASSERT_TRUE(pumpUntil([] { return !(account::getAccountId() == game_test::kTestAccountId); }));
    }
    // The process ends as a kill would leave it (the save on disk, the
    // store's unfinished payments) and the game starts again.
    void restartGame() {
        offer.reset();
        stopShop();
        request_cache::testing::reset();
        gameAPI::context::shutdown();
        game_test::removeGameQueues();
        app::shutdown();
        device = &test_support::FakePlatform::install();
        startEngine([this](app::InitParams& params) {
            params.modules = app::kAllModules;
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.path().c_str());
            game_test::tabletScreen(params);
        });
        game_test::createGameQueues();
        game_test::useTestSave();
        ASSERT_NO_FATAL_FAILURE(startShop());
        ASSERT_NO_FATAL_FAILURE(settleAccount());
    }
    void TearDown() override {
        offer.reset();
        ShopStoreLoopback::TearDown();
    }

    // The store's item.
    void configure() override {
        game_test::configDict(2, "items.kru_pack").addString("def_price", "$1.99");
        game_test::sendConfigsApplied({2});
    }

    // An owner enter (a full one once the Shop is there) and the offer the
    // offers logic made from its answer; the answer's offer.
    proto_vantor::Offer enterAndMakeOffer() {
        if (Shop* shop = Shop::get())
            shop->_markAsOutOfDate();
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
        EXPECT_EQ(owner.offers().offers_size(), 1);
        if (owner.offers().offers_size() != 1 || !Shop::get())
            return {};
        offer = Shop::get()->getOffersLogic().findOffer(String(owner.offers().offers(0).offer_id().c_str()));
        EXPECT_NE(offer, nullptr);
        return owner.offers().offers(0);
    }

    std::shared_ptr<ShopOffer> offer;
};

TEST_F(OfferLoopback, AStorePaymentIsCheckedByTheServerAndGrantedOnceOnBothSides) {
    ASSERT_EQ(enterAndMakeOffer().available_count(), 2u);
    std::vector<bool> answers;
    auto callback = std::make_shared<ShopOffer::BuyCallback>(
        [&](bool success, const gameAPI::Reward&) { answers.push_back(success); });
    ASSERT_TRUE(offer->startBuy(callback));
    ASSERT_TRUE(settleUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(collectedGold, std::vector<uint64_t>{10});
    EXPECT_EQ(store::testing::finishedIds().size(), 1u);

    // The start request as sent, read by protoc; then one receipt check.
    const std::vector<nlohmann::json> starts = recordsOf(kStartPath);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(
        proto_test::Protoc::decode("proto_vantor.StartBuyOfferRequest", "offers.proto", messageOf(starts[0])),
        std::string("offer_id: \"loop_offer\"\npurchase_product_id: \"kru_pack\"\n"));
    EXPECT_EQ(recordsOf(kCheckPath).size(), 1u);

    // The server granted it once too: the next owner state has one left.
    EXPECT_EQ(enterAndMakeOffer().available_count(), 1u);
    EXPECT_EQ(collectedGold.size(), 1u);
}

TEST_F(OfferLoopback, APaymentTheGameWasKilledAfterIsCollectedByTheNextRunAndGrantedOnce) {
    ASSERT_EQ(enterAndMakeOffer().available_count(), 2u);
    auto callback = std::make_shared<ShopOffer::BuyCallback>([](bool, const gameAPI::Reward&) {});
    ASSERT_TRUE(server.script({{"path", "inapppurchases/check_receipt_apple"}, {"action", "hold"}}));
    ASSERT_TRUE(offer->startBuy(callback));
    // The store takes the payment and the server checks it; the game dies
    // before it hears the answer, with the store's payment unfinished.
    ASSERT_TRUE(settleUntil([&] { return recordsOf(kCheckPath).size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(restartGame());
    ASSERT_TRUE(server.release());
    EXPECT_TRUE(collectedGold.empty());
    ASSERT_EQ(store::testing::unfinished().size(), 1u);

    // The next run's Shop has the store deliver the payment again; the offer
    // made from the owner state claims it through its saved id.
    enterAndMakeOffer();
    ASSERT_TRUE(settleUntil([this] { return !collectedGold.empty(); }));
    EXPECT_EQ(collectedGold, std::vector<uint64_t>{10});
    EXPECT_TRUE(store::testing::unfinished().empty());
    EXPECT_EQ(recordsOf(kCheckPath).size(), 2u);
    // The server granted the transaction once, whichever check came first.
    EXPECT_EQ(enterAndMakeOffer().available_count(), 1u);
    EXPECT_EQ(collectedGold.size(), 1u);
}

} // namespace
} // namespace shop_offer_integration
