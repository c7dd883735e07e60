// The video-ad wrappers: every watch against the two owner actions it
// records, the single actions and the ad set's prize request.
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace protocol = video_ads::api::protocol;

constexpr int kUncategorized = 3, kWatch = 3, kRevenue = 28;

class VideoAdWrappers : public game_test::WrapperTest {};

TEST_F(VideoAdWrappers, EachWatchRecordsTheVideoThenItsRevenueWithConsecutiveUids) {
    const struct {
        const char* name;
        std::function<void()> call;
        const char* watch;
        const char* revenue;
    } cases[] = {
        {"build acceleration", [] { protocol::action_watchBuildAccelerationVideo("v-1", 12, 0.25f); },
         "video_type: 1 video_id: \"v-1\" build_acceleration_video_info { building_id: 12 }",
         "video_type: 1 revenue: 0.25"},
        // A revenue of 0 travels as absent.
        {"ad set", [] { protocol::action_watchAdSetVideo("v-2", 0.0f); }, "video_type: 3 video_id: \"v-2\"",
         "video_type: 3"},
        // Quest index 0 still selects the quest info.
        {"ad quests", [] { protocol::action_watchAdQuestsVideo("v-3", 0, 1.5f); },
         "video_type: 4 video_id: \"v-3\" ad_quests_video_info { }", "video_type: 4 revenue: 1.5"},
        {"win banner", [] { protocol::action_watchWinBannerVideo(2.0f); }, "video_type: 8",
         "video_type: 8 revenue: 2"},
        {"unit summon", [] { protocol::action_watchUnitSummonVideo(3, 0.5f); },
         "video_type: 7 unit_summon_video_info { count: 3 }", "video_type: 7 revenue: 0.5"},
        {"forced", [] { protocol::action_watchForceVideo("v-4", 0.75f); }, "video_type: 13 video_id: \"v-4\"",
         "video_type: 13 revenue: 0.75"},
        {"mega forced", [] { protocol::action_watchMegaForceVideo("v-5", 0.125f); },
         "video_type: 16 video_id: \"v-5\"", "video_type: 16 revenue: 0.125"},
        {"any type", [] { protocol::action_watchVideo(proto_vantor::BATTLE_SPEED_UP_X2_VIDEO, 3.0f); },
         "video_type: 9", "video_type: 9 revenue: 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        const proto_vantor::ApplyOwnerActionRequest batch = takeBatch();
        ASSERT_EQ(batch.actions_size(), 2);
        EXPECT_EQ(batch.actions(1).uid(), batch.actions(0).uid() + 1);
        const game_test::RecordedAction watch = game_test::describe(batch.actions(0));
        const game_test::RecordedAction revenue = game_test::describe(batch.actions(1));
        EXPECT_EQ(watch.category, kUncategorized);
        EXPECT_EQ(watch.member, kWatch);
        EXPECT_EQ(watch.fields, c.watch);
        EXPECT_EQ(revenue.category, kUncategorized);
        EXPECT_EQ(revenue.member, kRevenue);
        EXPECT_EQ(revenue.fields, c.revenue);
    }
}

TEST_F(VideoAdWrappers, TheOtherActionsRecordOneActionEach) {
    const ActionCase cases[] = {
        {"revenue alone",
         [] { protocol::action_saveVideoRevenue(proto_vantor::FACTION_CAMPAIGN_REINFORCEMENTS_VIDEO, 0.5f); },
         kUncategorized, kRevenue, "video_type: 15 revenue: 0.5"},
        {"start", [] { protocol::action_startVideo(proto_vantor::UNIT_SUMMON_VIDEO); }, kUncategorized, 26,
         "video_type: 7"},
        // Always the battle-try type and forced; never a video id.
        {"pre-start",
         [] { protocol::action_preStartForceVideo("placement-9", "segment-a", proto_vantor::NO_VIDEO_ID); },
         kUncategorized, 27,
         "video_type: 13 is_forced: true placement_id: \"placement-9\" segment_config_key: \"segment-a\" "
         "skip_reason: 5"},
        {"pre-start without texts",
         [] { protocol::action_preStartForceVideo("", "", proto_vantor::VIDEO_SKIP_REASON_NOT_SET); },
         kUncategorized, 27, "video_type: 13 is_forced: true"},
        {"offerwall", [] { protocol::action_claimOfferwallReward(250); }, kUncategorized, 11,
         "gold_count: 250"},
    };
    expectActions(cases);
}

TEST_F(VideoAdWrappers, ReturnedMessagesAreTheRecordedOnes) {
    protocol::action_watchVideo(proto_vantor::ENERGY_BOOST_VIDEO, 1.0f)->set_revenue(4.0f);
    protocol::action_startVideo(proto_vantor::AD_SET_VIDEO)->set_video_id("late");
    protocol::action_claimOfferwallReward(1)->set_gold_count(2);
    const proto_vantor::ApplyOwnerActionRequest batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 4);
    EXPECT_EQ(batch.actions(1).uncategorized_actions().save_video_revenue().revenue(), 4.0f);
    EXPECT_EQ(batch.actions(2).uncategorized_actions().start_video().video_id(), "late");
    EXPECT_EQ(batch.actions(3).uncategorized_actions().claim_tapjoy_offerwall_reward().gold_count(), 2u);
}

TEST_F(VideoAdWrappers, TheMainPrizeRequestBlocksAndRestartsOnFailure) {
    const BlockingPostCase cases[] = {
        {"main prize",
         [&] {
             return post<proto_vantor::CollectAdSetVideoMainPrizeRequest,
                         proto_vantor::CollectAdSetVideoMainPrizeResponse>(
                 [](protocol::MainPrizeCallback cb) { return protocol::request_collectAdSetMainPrize(cb); });
         },
         "/proto_gs_api/owner/collect_ad_set_video_main_prize", ""},
    };
    expectBlockingPosts(cases);
}

} // namespace
