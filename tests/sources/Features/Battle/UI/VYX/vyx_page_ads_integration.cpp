// The VYX battle page's video records through real libcurl at the loopback
// fixture server: the forced video's pre-start carries the forced logic's
// answer as its skip reason whatever that answer is, and the energy video
// records its start and, once watched, its watch with the revenue, as protoc
// decodes the apply batch; the speed-up videos' records under their double
// and quadruple speed types as the battle context writes them; the mercenary
// and the defeat bonus videos' starts and watches.
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vyx_page_ads_test {
namespace {

using video_ads::api::Error;
using video_ads::api::VideoAds;
namespace vyx_ads = battle::ui::vyx_ads;

class VYXPageAdsLoopback : public game_test::ContextLoopback {
protected:
    // An owner who has not paid, unless the test enters a payer.
    void enter(const char* scenario, const nlohmann::json& settings = nlohmann::json::object(),
               const char* videos = "") {
        ASSERT_TRUE(server.scenario(scenario));
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        game_test::VideoAdsStage::configure(settings);
        ASSERT_NO_FATAL_FAILURE(videoAds->load(videos));
    }
    void TearDown() override {
        gameAPI::context::stop();
        videoAds.reset();
        ContextLoopback::TearDown();
    }
    // The actions of every batch the server received, as protoc reads them.
    std::vector<std::string> receivedActions() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        std::vector<std::string> texts;
        for (const nlohmann::json& record : recordsOf(game_test::kApplyPath)) {
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(batch.ParseFromString(messageOf(record)));
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                const auto text =
                    proto_test::Protoc::decode("proto_vantor.UncategorizedActions", "user_actions.proto",
                                               action.uncategorized_actions().SerializeAsString());
                EXPECT_TRUE(text.has_value());
                texts.push_back(text.value_or(""));
            }
        }
        return texts;
    }
    static std::string preStart(const char* reason) {
        return std::string("pre_start_video {\n  video_type: BATTLE_TRY_VIDEO\n  is_forced: true\n"
                           "  placement_id: \"forced\"\n  segment_config_key: \"seg\"\n") +
               (reason ? std::string("  skip_reason: ") + reason + "\n" : "") + "}\n";
    }

    std::unique_ptr<game_test::VideoAdsStage> videoAds;
};

TEST_F(VYXPageAdsLoopback, AForcedVideoThatMayShowIsRecordedWithoutASkipReason) {
    ASSERT_NO_FATAL_FAILURE(enter("campaign_new.textproto", nlohmann::json::object(),
                                  "battle_try_video { video_ids: [\"f1\"] }"));
    EXPECT_EQ(vyx_ads::recordForcedAdStart(*VideoAds::get()), Error::Ok);
    EXPECT_EQ(receivedActions(), std::vector<std::string>{preStart(nullptr)});
}

struct SkipCase {
    const char* settings;
    Error reason;
    const char* text;
};

class VYXPageSkippedAd : public VYXPageAdsLoopback, public testing::WithParamInterface<SkipCase> {};

TEST_P(VYXPageSkippedAd, ADisabledOrNotYetReachedForcedVideoIsRecordedWithItsReason) {
    ASSERT_NO_FATAL_FAILURE(enter("campaign_new.textproto", nlohmann::json::parse(GetParam().settings)));
    EXPECT_EQ(vyx_ads::recordForcedAdStart(*VideoAds::get()), GetParam().reason);
    EXPECT_EQ(receivedActions(), std::vector<std::string>{preStart(GetParam().text)});
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, VYXPageSkippedAd,
    testing::Values(
        SkipCase{R"({"segments": {"seg": {"old_force_videos": {"disabled": true}}}})", Error::ConfigDisabled,
                 "CONFIG_DISABLED"},
        SkipCase{R"({"segments": {"seg": {"old_force_videos": {"required_campaign": {"from_stage": 40}}}}})",
                 Error::CampaignRequirement, "CAMPAIGN_REQUIREMENT"}));

TEST_F(VYXPageAdsLoopback, APayersForcedVideoIsRecordedAsSkippedForPaying) {
    ASSERT_NO_FATAL_FAILURE(enter("enter_vyx.textproto"));
    EXPECT_EQ(vyx_ads::recordForcedAdStart(*VideoAds::get()), Error::IsPayer);
    EXPECT_EQ(receivedActions(), std::vector<std::string>{preStart("IS_PAYER")});
}

TEST_F(VYXPageAdsLoopback, TheEnergyVideoRecordsItsStartThenItsWatchWithTheRevenue) {
    ASSERT_NO_FATAL_FAILURE(enter("enter_vyx.textproto"));
    std::vector<std::pair<bool, float>> answers;
    auto callback = std::make_shared<video_ads::api::VYXAdsLogic::Callback>([&](bool success, float revenue) {
        answers.emplace_back(success, revenue);
        if (success)
            vyx_ads::recordEnergyVideoWatched(revenue);
    });
    ASSERT_TRUE(vyx_ads::showEnergyVideo(VideoAds::get()->getVYXAdsLogic(), callback));
    videoAds->end(true, 0.25f);
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<std::pair<bool, float>>{{true, 0.25f}}));
    EXPECT_EQ(receivedActions(),
              (std::vector<std::string>{
                  "start_video {\n  video_type: ENERGY_BOOST_VIDEO\n}\n",
                  "watch_video {\n  video_type: ENERGY_BOOST_VIDEO\n}\n",
                  "save_video_revenue {\n  video_type: ENERGY_BOOST_VIDEO\n  revenue: 0.25\n}\n"}));
}

TEST_F(VYXPageAdsLoopback, TheSpeedUpVideosAreRecordedUnderTheirDoubleAndQuadrupleSpeedTypes) {
    ASSERT_NO_FATAL_FAILURE(
        enter("campaign_new.textproto",
              {{"rewarded_features_settings",
                {{"vyx_battle_videos_settings",
                  {{"vyx_battle_videos_unlock_condition", {{"ads_speed_up_time_from_install", "0s"}}}}}}}}));
    namespace vyx = battle::api::vyx_current_battle_context;
    vyx::testing::reset();
    std::vector<bool> answers;
    auto callback =
        std::make_shared<vyx::VideoCallback>([&](bool success, float) { answers.push_back(success); });
    for (const int speed : {2, 4}) {
        vyx::watchAdsForUnlockSpeedUp(callback, speed);
        videoAds->end(true, 0.25f);
        ASSERT_TRUE(pumpUntil([&] { return answers.size() == (speed == 2 ? 1u : 2u); })) << speed;
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    int until = 0;
    int x4 = 0;
    EXPECT_EQ(vyx::getSpeedUpState(until, x4), 2);
    std::vector<std::string> starts;
    std::vector<std::string> watches;
    for (const std::string& action : receivedActions()) {
        if (action.rfind("start_video", 0) == 0)
            starts.push_back(action);
        else if (action.rfind("watch_video", 0) == 0)
            watches.push_back(action);
    }
    const std::vector<std::string> expected = {"  video_type: BATTLE_SPEED_UP_X2_VIDEO\n}\n",
                                               "  video_type: BATTLE_SPEED_UP_X4_VIDEO\n}\n"};
    EXPECT_EQ(starts,
              (std::vector<std::string>{"start_video {\n" + expected[0], "start_video {\n" + expected[1]}));
    EXPECT_EQ(watches,
              (std::vector<std::string>{"watch_video {\n" + expected[0], "watch_video {\n" + expected[1]}));
    vyx::testing::reset();
}

TEST_F(VYXPageAdsLoopback, TheDefeatBonusVideoRecordsItsStartThenItsWatch) {
    ASSERT_NO_FATAL_FAILURE(enter("enter_vyx.textproto"));
    std::vector<bool> answers;
    auto callback = std::make_shared<video_ads::api::VYXAdsLogic::Callback>([&](bool success, float revenue) {
        answers.push_back(success);
        if (success)
            vyx_ads::recordDefeatBonusVideoWatched(revenue);
    });
    ASSERT_TRUE(vyx_ads::showDefeatBonusVideo(VideoAds::get()->getVYXAdsLogic(), callback));
    videoAds->end(true, 0.5f);
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(receivedActions(),
              (std::vector<std::string>{"start_video {\n  video_type: REWARD_BOOST_VIDEO\n}\n",
                                        "watch_video {\n  video_type: REWARD_BOOST_VIDEO\n}\n",
                                        "save_video_revenue {\n  video_type: REWARD_BOOST_VIDEO\n  revenue: 0.5\n}\n"}));
}

TEST_F(VYXPageAdsLoopback, TheMercenaryVideoRecordsItsStartThenItsWatchWithTheRevenue) {
    ASSERT_NO_FATAL_FAILURE(
        enter("enter_vyx.textproto",
              {{"rewarded_features_settings",
                {{"vyx_battle_videos_settings",
                  {{"vyx_battle_videos_unlock_condition", {{"ads_additional_hero_time_from_install", "0s"}}}}}}}}));
    // The hero is rolled from the player's units over the unit configs; this
    // owner's equipment and medals hold levels those configs lack.
    test_support::logs().expectLog("levelInfo.isValid()");
    game_test::installModelConfigs();
    battle_test::installKRUBattleConfigs();
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(27, "vyx/battle"));
    namespace vyx = battle::api::vyx_current_battle_context;
    vyx::testing::reset();
    std::vector<bool> answers;
    auto callback = std::make_shared<std::function<void(bool, float)>>([&](bool success, float revenue) {
        answers.push_back(success);
        if (success)
            vyx_ads::recordAdsUnitVideoWatched(revenue);
    });
    ASSERT_TRUE(vyx_ads::showAdsUnitVideo(callback));
    videoAds->end(true, 0.75f);
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(receivedActions(),
              (std::vector<std::string>{
                  "start_video {\n  video_type: VYX_ADDITIONAL_UNIT_VIDEO\n}\n",
                  "watch_video {\n  video_type: VYX_ADDITIONAL_UNIT_VIDEO\n}\n",
                  "save_video_revenue {\n  video_type: VYX_ADDITIONAL_UNIT_VIDEO\n  revenue: 0.75\n}\n"}));
    vyx::testing::reset();
}

} // namespace
} // namespace vyx_page_ads_test
