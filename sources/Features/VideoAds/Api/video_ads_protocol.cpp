#include "sources/Features/VideoAds/Api/video_ads_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <utility>

namespace video_ads::api::protocol {
namespace {

namespace game = gameAPI::protocol;
using proto_vantor::VideoType;

proto_vantor::UncategorizedActions* uncategorized() {
    return game::createOwnerUserAction()->mutable_uncategorized_actions();
}

// The first of a watch's two actions; an empty id stays off the wire.
proto_vantor::WatchVideo* recordWatch(VideoType type, const std::string& videoId = {}) {
    proto_vantor::WatchVideo* watch = uncategorized()->mutable_watch_video();
    watch->set_video_type(type);
    watch->set_video_id(videoId);
    return watch;
}

} // namespace

void action_watchBuildAccelerationVideo(const std::string& videoId, uint32_t buildingId, float revenue) {
    recordWatch(proto_vantor::BUILD_ACCELERATION_VIDEO, videoId)
        ->mutable_build_acceleration_video_info()
        ->set_building_id(buildingId);
    action_saveVideoRevenue(proto_vantor::BUILD_ACCELERATION_VIDEO, revenue);
}

void action_watchAdSetVideo(const std::string& videoId, float revenue) {
    recordWatch(proto_vantor::AD_SET_VIDEO, videoId);
    action_saveVideoRevenue(proto_vantor::AD_SET_VIDEO, revenue);
}

void action_watchAdQuestsVideo(const std::string& videoId, uint32_t questIndex, float revenue) {
    recordWatch(proto_vantor::AD_QUESTS_VIDEO, videoId)
        ->mutable_ad_quests_video_info()
        ->set_quest_index(questIndex);
    action_saveVideoRevenue(proto_vantor::AD_QUESTS_VIDEO, revenue);
}

void action_watchWinBannerVideo(float revenue) {
    recordWatch(proto_vantor::AD_WIN_BANNER_VIDEO);
    action_saveVideoRevenue(proto_vantor::AD_WIN_BANNER_VIDEO, revenue);
}

void action_watchUnitSummonVideo(uint32_t count, float revenue) {
    recordWatch(proto_vantor::UNIT_SUMMON_VIDEO)->mutable_unit_summon_video_info()->set_count(count);
    action_saveVideoRevenue(proto_vantor::UNIT_SUMMON_VIDEO, revenue);
}

void action_watchForceVideo(const std::string& videoId, float revenue) {
    recordWatch(proto_vantor::BATTLE_TRY_VIDEO, videoId);
    action_saveVideoRevenue(proto_vantor::BATTLE_TRY_VIDEO, revenue);
}

void action_watchMegaForceVideo(const std::string& videoId, float revenue) {
    recordWatch(proto_vantor::MEGAFORCE_VIDEO, videoId);
    action_saveVideoRevenue(proto_vantor::MEGAFORCE_VIDEO, revenue);
}

proto_vantor::SaveVideoRevenue* action_watchVideo(VideoType type, float revenue) {
    recordWatch(type);
    return action_saveVideoRevenue(type, revenue);
}

proto_vantor::SaveVideoRevenue* action_saveVideoRevenue(VideoType type, float revenue) {
    proto_vantor::SaveVideoRevenue* save = uncategorized()->mutable_save_video_revenue();
    save->set_video_type(type);
    save->set_revenue(revenue);
    return save;
}

proto_vantor::WatchVideo* action_startVideo(VideoType type) {
    proto_vantor::WatchVideo* start = uncategorized()->mutable_start_video();
    start->set_video_type(type);
    return start;
}

void action_preStartForceVideo(const std::string& placementId, const std::string& segmentConfigKey,
                               proto_vantor::VideoSkipReason reason) {
    proto_vantor::PreStartWatchVideo* preStart = uncategorized()->mutable_pre_start_video();
    preStart->set_video_type(proto_vantor::BATTLE_TRY_VIDEO);
    preStart->set_is_forced(true);
    preStart->set_placement_id(placementId);
    preStart->set_segment_config_key(segmentConfigKey);
    preStart->set_skip_reason(reason);
}

proto_vantor::ClaimTapjoyOfferwallReward* action_claimOfferwallReward(uint32_t goldCount) {
    proto_vantor::ClaimTapjoyOfferwallReward* claim =
        uncategorized()->mutable_claim_tapjoy_offerwall_reward();
    claim->set_gold_count(goldCount);
    return claim;
}

uint32_t request_collectAdSetMainPrize(MainPrizeCallback callback) {
    return game::_request<proto_vantor::CollectAdSetVideoMainPrizeResponse>(
        std::move(callback), "/proto_gs_api/owner/collect_ad_set_video_main_prize",
        proto_vantor::CollectAdSetVideoMainPrizeRequest(), game::InputPolicy::BlockInput, true);
}

} // namespace video_ads::api::protocol
