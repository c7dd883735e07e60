// The VYX speed-up videos through real libcurl at the loopback fixture
// server, after the owner enter of a VYX player: the apply batch holds each
// video's start, watch and revenue in order, as protoc decodes them, and a
// failed video only its start.
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace vyx = battle::api::vyx_current_battle_context;

class VyxSpeedUpLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ASSERT_TRUE(server.scenario("enter_vyx.textproto"));
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        game_test::VideoAdsStage::configure();
        ASSERT_NO_FATAL_FAILURE(videoAds->load(""));
        vyx::testing::reset();
    }
    void TearDown() override {
        vyx::testing::reset();
        gameAPI::context::stop();
        videoAds.reset();
        ContextLoopback::TearDown();
    }

    void watch(int speed, bool success, float revenue) {
        vyx::watchAdsForUnlockSpeedUp(std::weak_ptr<vyx::VideoCallback>(), speed);
        videoAds->end(success, revenue);
        ASSERT_TRUE(pumpUntil([] {
            return video_ads::api::VideoAds::get()->getAdsPlayer().getShowState(
                       video_ads::api::VideoType::VYXAds) != video_ads::api::AdsPlayer::ShowState::Busy;
        }));
    }

    std::unique_ptr<game_test::VideoAdsStage> videoAds;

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
};

TEST_F(VyxSpeedUpLoopback, TheBatchHoldsEachVideosStartWatchAndRevenueInOrder) {
    watch(2, true, 0.25f);
    watch(4, true, 0.75f);
    watch(2, false, 0.5f);
    EXPECT_EQ((std::vector<std::string>{
                  "start_video {\n  video_type: BATTLE_SPEED_UP_X2_VIDEO\n}\n",
                  "watch_video {\n  video_type: BATTLE_SPEED_UP_X2_VIDEO\n}\n",
                  "save_video_revenue {\n  video_type: BATTLE_SPEED_UP_X2_VIDEO\n  revenue: 0.25\n}\n",
                  "start_video {\n  video_type: BATTLE_SPEED_UP_X4_VIDEO\n}\n",
                  "watch_video {\n  video_type: BATTLE_SPEED_UP_X4_VIDEO\n}\n",
                  "save_video_revenue {\n  video_type: BATTLE_SPEED_UP_X4_VIDEO\n  revenue: 0.75\n}\n",
                  "start_video {\n  video_type: BATTLE_SPEED_UP_X2_VIDEO\n}\n"}),
              receivedActions());
    int until = 0;
    int x4 = 0;
    EXPECT_EQ(2, vyx::getSpeedUpState(until, x4));
}

} // namespace
