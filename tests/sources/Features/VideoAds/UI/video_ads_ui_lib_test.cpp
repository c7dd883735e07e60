// The mega force video as pages ask for it, over a scripted platform and the
// no-ads offer's popup: the offer before every n-th video, the video once the
// offer closes, and none after the player bought the offer.
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/NoAdsOffer/NoAdsOfferPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/video_ads_stage.h"

#include <memory>
#include <string>
#include <vector>

namespace {

namespace lib = video_ads::ui::lib;
using shop::ui::NoAdsOfferPopup;

constexpr int64_t kStart = 1'700'000'000;
constexpr int kVyxGameplay = 3;

class MegaForceAdTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        lib::testing::reset();
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        GSProtocol::testing::setServerTime(kStart);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(startStage({}));
        NoAdsOfferPopup::registerPage();
        PlayerProfile::getInstance()->setGameplayType(kVyxGameplay);
        offers = shop_test::loadOffersLogic(
            "offers { offers { " +
            shop_test::offerText("n", "", shop_test::kFarEnd, "offer_type: PREBATTLE_OFFER") + " } }");
    }
    void TearDown() override {
        stopStage();
        shop::api::ShopOffersLogic::testing::remove();
        videoAds.reset();
        lib::testing::reset();
        PopupStageTest::TearDown();
    }

    // Mega force videos due from the start, a second apart, with the offer
    // before every `offerEvery`-th.
    void forcedVideos(int offerEvery) {
        game_test::VideoAdsStage::configure({{"segments",
                                              {{"seg",
                                                {{"force_videos",
                                                  {{"placement_name", "forced"},
                                                   {"delay_before_first_force_video", "0s"},
                                                   {"delay_between_force_videos", "1s"},
                                                   {"force_ad_watch_count_before_pop_up", offerEvery}}}}}}}});
        ASSERT_NO_FATAL_FAILURE(
            videoAds->load("battle_try_video { video_ids: [\"f1\", \"f2\", \"f3\", \"f4\", \"f5\"] }"));
    }
    static bool offerOpen() {
        const Page* top = page_manager::getPopup(0, true);
        return top && top->getName() == NoAdsOfferPopup::getPageName();
    }
    void closeOffer() {
        auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        ASSERT_NE(popup, nullptr);
        popup->close();
        run(30);
    }
    // One mega force try two seconds after the last: "offer" when the offer
    // opened (the video follows its close), "video" when the video came at
    // once; the video is then watched.
    std::string next() {
        now += 2;
        GSProtocol::testing::setServerTime(now);
        if (!lib::tryShowMegaForceAd(true, callback, false))
            return "none";
        run(5);
        std::string what = "video";
        if (offerOpen()) {
            what = "offer";
            closeOffer();
        }
        if (videoAds->platform.take() != std::vector<std::string>{"show 4 fi 1"})
            return what + " without a show";
        videoAds->end(true);
        frame();
        return what;
    }

    std::unique_ptr<game_test::VideoAdsStage> videoAds;
    shop::api::ShopOffersLogic* offers = nullptr;
    std::vector<bool> results;
    std::shared_ptr<std::function<void(bool)>> callback =
        std::make_shared<std::function<void(bool)>>([this](bool watched) { results.push_back(watched); });
    int64_t now = kStart;
};

TEST_F(MegaForceAdTest, TheOfferComesBeforeEveryNthVideo) {
    for (const auto& [every, expected] :
         {std::pair{2, std::vector<std::string>{"offer", "video", "offer", "video"}},
          std::pair{1, std::vector<std::string>{"offer", "offer", "offer"}}}) {
        SCOPED_TRACE(every);
        ASSERT_NO_FATAL_FAILURE(forcedVideos(every));
        results.clear();
        std::vector<std::string> got;
        for (size_t i = 0; i < expected.size(); ++i)
            got.push_back(next());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(results, std::vector<bool>(expected.size(), true));
    }
}

TEST_F(MegaForceAdTest, TheOfferClosedAfterThePurchaseTellsTheCallerNoVideoCame) {
    ASSERT_NO_FATAL_FAILURE(forcedVideos(1));
    GSProtocol::testing::setServerTime(kStart + 2);
    ASSERT_TRUE(lib::tryShowMegaForceAd(false, callback, true));
    run(5);
    ASSERT_TRUE(offerOpen());
    proto_vantor::PlayerInfo paid;
    paid.set_is_buyer(true);
    PlayerProfile::getInstance()->getAccount().load(paid);
    closeOffer();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(videoAds->platform.take().empty());
    EXPECT_FALSE(lib::tryShowMegaForceAd(false, callback, false)) << "a payer gets none";
}

TEST_F(MegaForceAdTest, ABattlePageGoneWhileTheOfferWasOpenIsNotCalledBack) {
    ASSERT_NO_FATAL_FAILURE(forcedVideos(1));
    GSProtocol::testing::setServerTime(kStart + 2);
    ASSERT_TRUE(lib::tryShowMegaForceAd(true, callback, false));
    run(5);
    callback.reset();
    closeOffer();
    EXPECT_EQ(videoAds->platform.take(), std::vector<std::string>{"show 4 fi 1"});
    videoAds->end(true);
    frame();
    EXPECT_TRUE(results.empty());
}

} // namespace
