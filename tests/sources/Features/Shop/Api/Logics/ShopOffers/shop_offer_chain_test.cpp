// Chain steps: the shared ad watches restored per cooldown and the delay
// between two watches, a bought step still listed and counted, and a step
// paid by video through the chain's own requests.
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/chain_offers.pb.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/video_ads_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_offer_chain_test {
namespace {

using shop::api::ShopOfferChain;
using shop_test::kNow;
using ChainInfo = ShopOfferChain::ChainInfo;

class ChainTest : public shop_test::ShopContextTest {
protected:
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        ShopContextTest::TearDown();
    }
};

TEST_F(ChainTest, WatchesComeBackOnePerCooldownUpToTheMaximum) {
    struct Case {
        const char* name;
        uint32_t count, max, restoreStart;
        int64_t now;
        uint32_t expectedCount, expectedStart;
    };
    const Case cases[] = {
        {"two restored", 0, 3, 1000, 8300, 2, 8200},
        {"all restored", 0, 3, 1000, 11800, 3, 0},
        {"due exactly at the cooldown's end", 0, 3, 1000, 4600, 1, 4600},
        {"one second before", 0, 3, 1000, 4599, 0, 1000},
        {"at the maximum the start clears", 3, 3, 500, 600, 3, 0},
        {"above the maximum nothing changes", 5, 3, 500, 100000, 5, 500},
        {"no restore running", 1, 3, 0, 100000, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainInfo info;
        info.init("ch", 3600, c.count, c.restoreStart, c.max, 0, 0);
        GSProtocol::testing::setServerTime(c.now);
        int delay = -1;
        EXPECT_EQ(info.updateAdWatchCount(&delay), c.expectedCount);
        EXPECT_EQ(info.mAdLastWatchTimestamp, c.expectedStart);
        EXPECT_EQ(delay, 0);
    }
}

TEST_F(ChainTest, TheDelayRunsFromTheLastWatch) {
    struct Case {
        uint32_t delaySetting;
        int64_t now;
        int delay;
    };
    for (const Case& c : {Case{30, 1029, 30}, Case{30, 1030, 0}, Case{0, 1000, 0}}) {
        SCOPED_TRACE(std::to_string(c.delaySetting) + " at " + std::to_string(c.now));
        ChainInfo info;
        info.init("ch", 3600, 1, 0, 3, c.delaySetting, 1000);
        GSProtocol::testing::setServerTime(c.now);
        int delay = -1;
        info.updateAdWatchCount(&delay);
        EXPECT_EQ(delay, c.delay);
    }
}

TEST_F(ChainTest, AWatchStartsTheRestorePeriodOnlyWhenNoneRuns) {
    GSProtocol::testing::setServerTime(5000);
    ChainInfo idle;
    idle.init("ch", 3600, 2, 0, 3, 0, 0);
    idle.onAdWatched();
    EXPECT_EQ(idle.mAdWatchCount, 1u);
    EXPECT_EQ(idle.mAdLastWatchTimestamp, 5000u);
    EXPECT_EQ(idle.mActualAdLastWatchTimestamp, 5000u);
    ChainInfo running;
    running.init("ch", 3600, 2, 4000, 3, 0, 4000);
    running.onAdWatched();
    EXPECT_EQ(running.mAdLastWatchTimestamp, 4000u);
    EXPECT_EQ(running.mActualAdLastWatchTimestamp, 5000u);
    ChainInfo none;
    none.init("ch", 3600, 0, 4000, 3, 0, 4000);
    test_support::logs().expectLog("!\"Fail to \" \"mAdWatchCount > 0\"\" !!!\"");
    none.onAdWatched();
    EXPECT_EQ(none.mAdWatchCount, 0u);
    EXPECT_EQ(none.mActualAdLastWatchTimestamp, 4000u);
}

TEST_F(ChainTest, ABoughtStepStaysAvailableAndCountsOnlyWhenChecked) {
    const shop_test::OfferPictures pictures(true);
    ASSERT_NO_FATAL_FAILURE(enter());
    auto tab = std::make_shared<shop::api::ShopOffersTab>();
    tab->load(proto_vantor::OffersTab());
    auto step = std::make_shared<ShopOfferChain>();
    const proto_vantor::OwnerEnterResponse state =
        shop_test::ownerState("offers { offers { " + shop_test::offerText("s", "own", kNow - 1, "", 0) + " } }");
    ASSERT_TRUE(step->load(state.offers().offers(0), "c", kNow - 60, kNow + 3600, std::make_shared<ChainInfo>()));
    EXPECT_EQ(step->mTabIDBackend, "c") << "the chain's tab";
    EXPECT_EQ(step->mEndTime, kNow + 3600) << "the chain's end";
    step->setTab(tab);
    int bought = 0;
    EXPECT_TRUE(step->isAvailable(false, false, &bought));
    EXPECT_EQ(bought, 0);
    EXPECT_TRUE(step->isAvailable(true, false, &bought));
    EXPECT_EQ(bought, 1);
}

TEST_F(ChainTest, AVideoStepIsPaidThroughTheChainRequestAndUsesOneWatch) {
    game_test::VideoAdsStage videoAds;
    std::vector<uint64_t> collected;
    gameAPI::Reward::setCollector([&collected](const gameAPI::Reward& reward) {
        collected.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
    });
    {
        const shop_test::OfferPictures pictures(true);
        ASSERT_NO_FATAL_FAILURE(enter(shop_test::ownerState(
            "offers { offers_tabs { tab_id: 'c' } } offer_chains { chains { offers_chain_id: 'ch' offers_tab { "
            "tab_id: 'c' } end_timestamp: " +
            std::to_string(kNow + 3600) + " ad_watch_count: 1 ad_max_watch_count: 2 ad_watch_cooldown: 600 offers { " +
            shop_test::offerText("v", "", 0, "", 1, "advertising_offer") + " } } }")));
    }
    game_test::VideoAdsStage::configure();
    ASSERT_NO_FATAL_FAILURE(videoAds.load(""));
    videoAds.setReady(true);
    answerEngineRequests(false);
    const auto step =
        std::dynamic_pointer_cast<ShopOfferChain>(shop::api::ShopOffersLogic::get()->findOffer("v"));
    ASSERT_NE(step, nullptr);
    (void)game_test::takePendingBatch();
    std::vector<bool> answers;
    auto buyer = std::make_shared<shop::api::ShopOffer::BuyCallback>(
        [&answers](bool success, const gameAPI::Reward&) { answers.push_back(success); });
    ASSERT_TRUE(step->startBuy(buyer));
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(game_test::describe(batch.actions(0)).fields, "video_type: 5") << "the chain's video type";
    videoAds.end(true);
    frame();
    // The video's revenue goes ahead of the start on the game queue.
    const GSProtocol::RequestHandle start =
        startedBehindActions("/proto_gs_api/chain_offers/start_buy_chain_offer");
    ASSERT_NE(start, GS_HANDLE_INVALID);
    proto_vantor::StartBuyChainOfferRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(start)));
    EXPECT_EQ(sent.ShortDebugString(),
              "offer_id: \"v\" offers_chain_id: \"ch\" purchase_product_id: \"advertising_offer\"");
    EXPECT_TRUE(answers.empty()) << "paid once the server answered";
    answer(start, proto_vantor::StartBuyChainOfferResponse());
    frame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(collected, std::vector<uint64_t>{10});
    EXPECT_EQ(step->getChainInfo()->mAdWatchCount, 0u);
    EXPECT_EQ(step->getChainInfo()->mAdLastWatchTimestamp, uint32_t(kNow)) << "the restore period starts";
}

} // namespace
} // namespace shop_offer_chain_test
