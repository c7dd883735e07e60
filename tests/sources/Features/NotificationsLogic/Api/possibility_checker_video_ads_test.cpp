// The possibility checker over the video ads on a scripted platform: the ad
// set's milestone video or main prize, and the free unit summon while no
// summon video stands in its place or a day after its marker was seen.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace possibility_checker_video_ads_test {

constexpr int64_t kNow = 1700000000;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

class PossibilityCheckerVideoAds : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installUnitConfigs();
        units_logic::api::UnitsLogic::registerFeature();
        stage = std::make_unique<game_test::VideoAdsStage>();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse response;
        response.mutable_summon()->set_current_faction(proto_vantor::USSR);
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        ASSERT_NE(video_ads::api::VideoAds::get(), nullptr);
    }
    void TearDown() override {
        stage.reset();
        ContextTest::TearDown();
        units_logic::api::UnitsLogic::registerFeature(false);
    }
    // The ad set of one-hour milestones as the server lists them.
    void loadAdSet(const std::string& milestones) {
        game_test::VideoAdsStage::configure(
            {{"rewarded_features_settings", {{"ad_set_video", {{"milestones", {{{"cooldown", "1h"}}}}}}}}});
        stage->load("ad_set_video { video_ids: [\"s1\", \"s2\"] " + milestones + " }");
    }

    std::unique_ptr<game_test::VideoAdsStage> stage;
};

TEST_F(PossibilityCheckerVideoAds, TheAdSetWaitsWithAMilestoneVideoOrItsMainPrize) {
    EXPECT_FALSE(check(146)) << "no milestones";
    loadAdSet("milestones {} milestones {}");
    EXPECT_TRUE(check(146));
    stage->setReady(false);
    EXPECT_FALSE(check(146)) << "no video at hand";
    loadAdSet("milestones { collected: true } milestones { collected: true }");
    EXPECT_TRUE(check(146)) << "the main prize, without a video";
}

TEST_F(PossibilityCheckerVideoAds, AFreeUnitSummonWaitsUnlessAVideoStandsInItsPlaceAndItsMarkerWasSeen) {
    game_test::VideoAdsStage::configure();
    units_logic::api::UnitSummonLogic* summon = units_logic::api::getUnitSummonLogic();
    stage->setReady(false);
    summon->setMarkerSeen();
    EXPECT_TRUE(check(7)) << "no summon video at hand";
    stage->setReady(true);
    EXPECT_FALSE(check(7)) << "the video summons instead, its marker seen just now";
    // The marker's show period is a day.
    GSProtocol::testing::setServerTime(kNow + 86399);
    EXPECT_FALSE(check(7));
    GSProtocol::testing::setServerTime(kNow + 86400);
    EXPECT_TRUE(check(7)) << "a day since the summon tab showed it";
    game_test::VideoAdsStage::configure(
        {{"rewarded_features_settings", {{"ad_summon_hero", {{"enabled", false}}}}}});
    summon->setMarkerSeen();
    EXPECT_TRUE(check(7)) << "summon videos switched off";
    summon->getSummonFree().use(1);
    EXPECT_FALSE(check(7)) << "today's free summon used";
}

} // namespace possibility_checker_video_ads_test
