// The video-ad wrappers through real libcurl at the loopback fixture server:
// a watch's two actions as the server received them, and the ad set's prize.
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = video_ads::api::protocol;

class VideoAdLoopback : public game_test::WrapperLoopback {};

TEST_F(VideoAdLoopback, AWatchArrivesAsTwoActionsAndThePrizeReachesTheCallback) {
    protocol::action_watchAdQuestsVideo("clip", 2, 0.5f);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
    EXPECT_EQ(batch.actions(1).uid(), uint32_t(kBaseUid + 1));
    EXPECT_EQ(
        decoded("proto_vantor.WatchVideo", "video.proto",
                batch.actions(0).uncategorized_actions().watch_video().SerializeAsString()),
        "video_type: AD_QUESTS_VIDEO\nvideo_id: \"clip\"\nad_quests_video_info {\n  quest_index: 2\n}\n");
    EXPECT_EQ(batch.actions(1).uncategorized_actions().save_video_revenue().revenue(), 0.5f);

    constexpr const char* kPath = "/proto_gs_api/owner/collect_ad_set_video_main_prize";
    proto_vantor::CollectAdSetVideoMainPrizeResponse scripted;
    scripted.add_reward_items();
    scripted.add_reward_items();
    ASSERT_TRUE(scriptAnswer(kPath, scripted));
    int items = -1;
    ASSERT_NE(protocol::request_collectAdSetMainPrize(
                  [&](const proto_vantor::CollectAdSetVideoMainPrizeResponse* r) {
                      items = r->reward_items_size();
                  }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return items >= 0; }));
    EXPECT_EQ(items, 2);
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(messageOf(records[0]).empty());
}

} // namespace
