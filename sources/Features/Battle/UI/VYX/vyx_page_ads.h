// What the VYX battle page and its popups tell the server about their videos:
// the forced video's pre-start, skipped or not, and the starts and watches of
// the energy, mercenary and defeat bonus videos.
// Main thread only; the records join the pending owner actions.
#pragma once

#include "sources/Features/VideoAds/Api/AdLogic.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"

#include <functional>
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

// The mercenary video through the battle context, which rolls the hero on
// success; true, with its start recorded, when it started.
bool showAdsUnitVideo(const std::shared_ptr<std::function<void(bool, float)>>& callback);
void recordAdsUnitVideoWatched(float revenue);
// Tells the VYX battlefield, when there is one, of the hero the video
// unlocked: its view then loads the hero's packs, which the new unit popup
// and the battle start wait for.
void announceAdsUnit();

// The defeat debriefing's bonus gears video.
bool showDefeatBonusVideo(video_ads::api::VYXAdsLogic& logic,
                          const std::shared_ptr<video_ads::api::VYXAdsLogic::Callback>& callback);
void recordDefeatBonusVideoWatched(float revenue);

} // namespace battle::ui::vyx_ads
