// The video-ads feature through real libcurl at the loopback fixture server: a
// watched speed-up's start and watch as the server decoded them, a run killed
// while its video played claimed by the next enter, and the ad set's main prize.
#include "sources/Features/VideoAds/Api/VideoAds.h"

#include "sources/Context/Protocol/protocol.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/video_ads_stage.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using video_ads::api::VideoAds;

// Behind the machine's clock, so a restarted client never reads an earlier time.
constexpr int64_t kStart = 1'700'000'000;
constexpr int kBuildAcceleration = 1;

class VideoAdsLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.scenario("enter_videos.textproto"));
        ASSERT_TRUE(server.setServerTime(kStart));
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        ASSERT_NO_FATAL_FAILURE(startAndEnter());
    }
    void TearDown() override {
        gameAPI::context::stop();
        videoAds.reset();
        ContextLoopback::TearDown();
    }

    void startAndEnter() {
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::VideoAdsStage::configure();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(VideoAds::get(), nullptr);
    }
    // The video actions of every batch the server received, oldest first.
    std::vector<nlohmann::json> videoActions() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        std::vector<nlohmann::json> actions;
        for (const nlohmann::json& record : recordsOf(game_test::kApplyPath))
            for (const nlohmann::json& action : record.value("video_actions", nlohmann::json::array()))
                actions.push_back(action);
        return actions;
    }

    std::unique_ptr<game_test::VideoAdsStage> videoAds;
};

TEST_F(VideoAdsLoopback, AWatchedSpeedUpIsRecordedAndAKilledRunClaimsItsVideoOnTheNextEnter) {
    std::vector<unsigned> gained;
    auto callback = std::make_shared<video_ads::api::SpeedupBuildingLogic::Callback>(
        [&](bool watched, unsigned seconds) { gained.push_back(watched ? seconds : 0); });
    ASSERT_TRUE(VideoAds::get()->getSpeedupBuildingLogic().show(7, callback));
    videoAds->end(true, 0.5f);
    ASSERT_TRUE(pumpUntil([&] { return !gained.empty(); }));
    EXPECT_EQ(gained, std::vector<unsigned>{600});
    const std::vector<nlohmann::json> actions = videoActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0]["action"], "start_video");
    EXPECT_EQ(actions[0]["video_type"], kBuildAcceleration);
    EXPECT_EQ(actions[1]["action"], "watch_video");
    EXPECT_EQ(actions[1]["fields"], "video_type: BUILD_ACCELERATION_VIDEO video_id: \"speedup-1\" "
                                    "build_acceleration_video_info { building_id: 7 }");
    EXPECT_EQ(actions[1]["new"], true);
    EXPECT_EQ(actions[2]["action"], "save_video_revenue");

    // The second video starts, and the game dies before its result.
    // A minute passes on the server's clock meanwhile.
    ASSERT_TRUE(VideoAds::get()->getSpeedupBuildingLogic().show(8, nullptr));
    ASSERT_TRUE(server.setServerTime(kStart + 60));
    EXPECT_EQ(videoActions().size(), 4u) << "the second start";
    gameAPI::context::stop();
    gameAPI::context::shutdown();
    ASSERT_NO_FATAL_FAILURE(startAndEnter());
    const std::vector<nlohmann::json> enters = recordsOf(game_test::kEnterPath);
    ASSERT_EQ(enters.size(), 2u);
    const nlohmann::json& claimed = enters.back()["watched_videos"];
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0]["fields"], "video_type: BUILD_ACCELERATION_VIDEO video_id: \"speedup-2\" "
                                    "build_acceleration_video_info { building_id: 8 }");
    EXPECT_EQ(claimed[0]["new"], true);
    // The enter that carried it removed it.
    EXPECT_FALSE(gameAPI::context::getPlayerSave()->getElement("speedup_building_video_ads", "").isValid());
}

TEST_F(VideoAdsLoopback, TheMainPrizeStartsTheAdSetAgain) {
    video_ads::api::AdSetLogic& adSet = VideoAds::get()->getAdSetLogic();
    ASSERT_TRUE(adSet.canCollectMainPrize());
    bool collected = false;
    ASSERT_TRUE(adSet.collectMainPrize([&](const gameAPI::Reward&) { collected = true; }));
    ASSERT_TRUE(pumpUntil([&] { return collected; }));
    EXPECT_EQ(adSet.getMilestonesCount(), 3);
    EXPECT_EQ(adSet.getNextMilestoneIndex(), 0);
    EXPECT_EQ(recordsOf("/proto_gs_api/owner/collect_ad_set_video_main_prize").size(), 1u);
}

} // namespace
