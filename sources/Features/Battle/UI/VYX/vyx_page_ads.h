// What the VYX battle page tells the server about its videos: the forced
// video's pre-start, skipped or not, and the energy video's start and watch.
// Main thread only; the records join the pending owner actions.
#pragma once

#include "sources/Features/VideoAds/Api/AdLogic.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"

#include <memory>

namespace video_ads::api {
class VideoAds;
}

namespace battle::ui::vyx_ads {

// Records the forced video's pre-start with the forced logic's answer as its
// skip reason, and returns that answer (Ok: the video may show).
video_ads::api::Error recordForcedAdStart(video_ads::api::VideoAds& ads);

// Shows the energy video; true, with its start recorded, when it started.
bool showEnergyVideo(video_ads::api::VYXAdsLogic& logic,
                     const std::shared_ptr<video_ads::api::VYXAdsLogic::Callback>& callback);
// A watched energy video with its revenue.
void recordEnergyVideoWatched(float revenue);

} // namespace battle::ui::vyx_ads
