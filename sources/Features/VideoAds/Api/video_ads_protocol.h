// How the video-ad logics tell the server which videos were started and
// watched and what they earned (owner actions into the pending batch), and
// collect an ad set's main prize (a typed request). Main thread only; a
// returned message belongs to the pending batch, and what the caller writes
// into it goes out with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace proto_vantor {
class SaveVideoRevenue;
enum VideoSkipReason : int;
enum VideoType : int;
class WatchVideo;
} // namespace proto_vantor

namespace proto_vantor {
class ClaimTapjoyOfferwallReward;
class CollectAdSetVideoMainPrizeResponse;
} // namespace proto_vantor

namespace video_ads::api::protocol {

// Each watch records two owner actions with consecutive uids: the watched
// video, then its revenue (a revenue of 0 travels as absent).
void action_watchBuildAccelerationVideo(const std::string& videoId, uint32_t buildingId, float revenue);
void action_watchAdSetVideo(const std::string& videoId, float revenue);
void action_watchAdQuestsVideo(const std::string& videoId, uint32_t questIndex, float revenue);
// The win banner and the unit summon have no video id.
void action_watchWinBannerVideo(float revenue);
void action_watchUnitSummonVideo(uint32_t count, float revenue);
void action_watchForceVideo(const std::string& videoId, float revenue);
void action_watchMegaForceVideo(const std::string& videoId, float revenue);
proto_vantor::SaveVideoRevenue* action_watchVideo(proto_vantor::VideoType type, float revenue);

// One owner action each.
proto_vantor::SaveVideoRevenue* action_saveVideoRevenue(proto_vantor::VideoType type, float revenue);
proto_vantor::WatchVideo* action_startVideo(proto_vantor::VideoType type);
// A forced battle-try video about to start, or skipped for `reason`; it
// never carries a video id.
void action_preStartForceVideo(const std::string& placementId, const std::string& segmentConfigKey,
                               proto_vantor::VideoSkipReason reason);
proto_vantor::ClaimTapjoyOfferwallReward* action_claimOfferwallReward(uint32_t goldCount);

// The input is blocked while it runs and a failure restarts the game, so the
// callback only ever sees a parsed answer. The request's id, 0 when nothing
// was sent.
using MainPrizeCallback = std::function<void(const proto_vantor::CollectAdSetVideoMainPrizeResponse*)>;
uint32_t request_collectAdSetMainPrize(MainPrizeCallback callback);

} // namespace video_ads::api::protocol
