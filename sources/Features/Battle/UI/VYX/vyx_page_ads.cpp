#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"

#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"

namespace battle::ui::vyx_ads {

namespace {
// The battle energy video.
constexpr auto kEnergyVideo = proto_vantor::VideoType(11);
} // namespace

video_ads::api::Error recordForcedAdStart(video_ads::api::VideoAds& ads) {
    const video_ads::api::Error reason = ads.getForceAdsLogic().getShowState();
    video_ads::api::protocol::action_preStartForceVideo(ads.getMegaForceAdsLogic().getForcedServiceName().data(),
                                                        ads.getForceAdsLogic().getSegment().data(),
                                                        proto_vantor::VideoSkipReason(int(reason)));
    return reason;
}

bool showEnergyVideo(video_ads::api::VYXAdsLogic& logic,
                     const std::shared_ptr<video_ads::api::VYXAdsLogic::Callback>& callback) {
    if (!logic.showVideoAd(callback))
        return false;
    video_ads::api::protocol::action_startVideo(kEnergyVideo);
    return true;
}

void recordEnergyVideoWatched(float revenue) {
    video_ads::api::protocol::action_watchVideo(kEnergyVideo, revenue);
}

} // namespace battle::ui::vyx_ads
