#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"

#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"

namespace battle::ui::vyx_ads {

namespace {
// The battle energy, mercenary and defeat bonus videos.
constexpr auto kEnergyVideo = proto_vantor::VideoType(11);
constexpr auto kAdsUnitVideo = proto_vantor::VideoType(14);
constexpr auto kDefeatBonusVideo = proto_vantor::VideoType(12);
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

bool showAdsUnitVideo(const std::shared_ptr<std::function<void(bool, float)>>& callback) {
    if (!api::vyx_current_battle_context::watchAdsForUnlockAdsUnit(callback))
        return false;
    video_ads::api::protocol::action_startVideo(kAdsUnitVideo);
    return true;
}

void recordAdsUnitVideoWatched(float revenue) {
    video_ads::api::protocol::action_watchVideo(kAdsUnitVideo, revenue);
}

void announceAdsUnit() {
    const gameAPI::Unit* hero = api::vyx_current_battle_context::getAdsUnit();
    auto* battlefield = dynamic_cast<api::VYXBattlefield*>(api::Battlefield::findDefaultInstance());
    if (hero && battlefield)
        battlefield->onAdsUnitUnlocked(*hero);
}

bool showDefeatBonusVideo(video_ads::api::VYXAdsLogic& logic,
                          const std::shared_ptr<video_ads::api::VYXAdsLogic::Callback>& callback) {
    if (!logic.showVideoAd(callback))
        return false;
    video_ads::api::protocol::action_startVideo(kDefeatBonusVideo);
    return true;
}

void recordDefeatBonusVideoWatched(float revenue) {
    video_ads::api::protocol::action_watchVideo(kDefeatBonusVideo, revenue);
}

} // namespace battle::ui::vyx_ads
