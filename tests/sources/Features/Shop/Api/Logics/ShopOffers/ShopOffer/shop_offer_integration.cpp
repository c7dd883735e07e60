// A store offer bought through real libcurl against the loopback fixture
// server, with the store stand-in behind the shell's purchase centre: the
// start request, the store payment, the server's receipt check and the goods,
// once on the client and once in the server's next owner state; and a
// payment the game was killed after, collected as a forgotten purchase by
// the next run and granted once.
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include "TolmarEngine/ios/services/PurchaseCenter.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "platform/kit/run_loop.h"
#include "platform/store/store.h"
#include "platform/testing/reset_all.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Tools/request_cache.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_offer_integration {
namespace {

using shop::api::Shop;
using shop::api::ShopOffer;

constexpr int64_t kServerDay = 1767830400;
constexpr const char* kStartPath = "/proto_gs_api/offers/start_buy_offer";
constexpr const char* kCheckPath = "/proto_gs_api/inapppurchases/check_receipt_apple";

std::vector<uint64_t> gCollectedGold;

class OfferLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        gCollectedGold.clear();
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
        store::testing::setCatalog({{"kru_pack", "Pack", 1.99, "en_US"}});
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.setServerTime(kServerDay));
        ASSERT_TRUE(server.scenario("shop_purchase.textproto"));
        ASSERT_NO_FATAL_FAILURE(startGame());
    }
    // What one run of the game starts after the engine: the shell's purchase
    // centre, a signed-in player, the store's item, the Shop and the context;
    // then the store's products are known.
    void startGame() {
        center = std::make_unique<PurchaseCenter>();
        platform::install::getNetworkStatus([] { return 1; });
        game_center::loggedInStatusChanged(true, false);
        sellPack();
        gameAPI::Reward::setCollector([](const gameAPI::Reward& reward) {
            gCollectedGold.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
        });
        Shop::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        purchase::requestProductInfoIfNeeded();
        ASSERT_TRUE(
            settleUntil([] { return purchase::isProductInfoReceived() && purchase::getStatus() == 0; }));
    }
    // The process ends as a kill would leave it (the save on disk, the
    // store's unfinished payments) and the game starts again.
    void restartGame() {
        offer.reset();
        gameAPI::context::stop();
        Shop::registerFeature(false);
        center.reset();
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
        ASSERT_NO_FATAL_FAILURE(startGame());
    }
    void TearDown() override {
        offer.reset();
        gameAPI::Reward::setCollector(nullptr);
        gameAPI::context::stop();
        Shop::registerFeature(false);
        center.reset();
        ContextLoopback::TearDown();
        platform::testing::resetAll();
    }

    static void sellPack() {
        game_test::configDict(2, "items.kru_pack").addString("def_price", "$1.99");
        game_test::sendConfigsApplied({2});
    }

    // Lets the store's queued work run, and the game's frames, until `done`.
    bool settleUntil(const std::function<bool()>& done) {
        return pumpUntil([&] {
            kit::RunLoop::main().runUntilIdle();
            return done();
        });
    }

    // An owner enter (a full one once the Shop is there) and the offer made
    // from its answer, as the offers logic makes it; the answer's offer.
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
                if (response && response->data)
                    EXPECT_TRUE(owner.ParseFromArray(response->data, response->size));
                answered = true;
            }));
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        EXPECT_TRUE(gameAPI::context::switchToRequestedMode());
        EXPECT_EQ(owner.offers().offers_size(), 1);
        if (owner.offers().offers_size() != 1 || !Shop::get())
            return {};
        offer = std::make_shared<ShopOffer>();
        EXPECT_TRUE(offer->load(owner.offers().offers(0)));
        Shop::get()->getOffersLogic().setOffers({offer});
        return owner.offers().offers(0);
    }

    std::unique_ptr<PurchaseCenter> center;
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
    EXPECT_EQ(gCollectedGold, std::vector<uint64_t>{10});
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
    EXPECT_EQ(gCollectedGold.size(), 1u);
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
    EXPECT_TRUE(gCollectedGold.empty());
    ASSERT_EQ(store::testing::unfinished().size(), 1u);

    // The next run's Shop has the store deliver the payment again; the offer
    // made from the owner state claims it through its saved id.
    enterAndMakeOffer();
    ASSERT_TRUE(settleUntil([] { return !gCollectedGold.empty(); }));
    EXPECT_EQ(gCollectedGold, std::vector<uint64_t>{10});
    EXPECT_TRUE(store::testing::unfinished().empty());
    EXPECT_EQ(recordsOf(kCheckPath).size(), 2u);
    // The server granted the transaction once, whichever check came first.
    EXPECT_EQ(enterAndMakeOffer().available_count(), 1u);
    EXPECT_EQ(gCollectedGold.size(), 1u);
}

} // namespace
} // namespace shop_offer_integration
