#include "sources/Features/VideoAds/Api/VideoAds.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <utility>

namespace video_ads::api {
namespace {
constexpr unsigned kVideoConfig = 67;
} // namespace

plist::Elem getRewardedFeaturesSettings() {
    if (config::getNum() <= static_cast<int>(kVideoConfig))
        return {};
    return plist::Elem(config::get(kVideoConfig)).getElem("rewarded_features_settings");
}

bool SpeedupBuildingLogic::canShow() const {
    return mEnabled && !mExcludedAsPayer && AdsPlayer::getAdsState() == AdsPlayer::kAdsStarted;
}

void SpeedupBuildingLogic::show(unsigned int buildingId, const std::shared_ptr<Callback>& callback) {
    if (!TOLMAR_SOFT_ASSERT(canShow()))
        return;
    mShownBuilding = buildingId;
    mCallback = callback;
}

void SpeedupBuildingLogic::finishVideo(bool success) {
    const std::shared_ptr<Callback> callback = std::exchange(mCallback, {}).lock();
    if (callback && *callback)
        (*callback)(success, success ? VideoAds::get()->getSpeedupSeconds() : 0u);
}

AdOfferLogic* AdOfferLogic::get() {
    return &VideoAds::get()->getAdOfferLogic();
}

bool AdOfferLogic::showVideoAd(const String& videoId, const String& chainId,
                               const std::shared_ptr<Handler>& handler) {
    if (!canShowVideoAd(!chainId.empty()) || !mStartsVideos)
        return false;
    mShownVideoId = videoId;
    ++mShowCount;
    mHandler = handler;
    return true;
}

void AdOfferLogic::finishVideo(bool watched) {
    const std::shared_ptr<Handler> handler = std::exchange(mHandler, {}).lock();
    if (handler && *handler)
        (*handler)(watched);
}

VideoAds* VideoAds::get() {
    static VideoAds instance;
    return &instance;
}

void VideoAds::reset() {
    mSummonUnit = {};
    mSpeedupBuilding = {};
    mAdOffer = {};
    mSpeedupSeconds = 0;
    AdsPlayer::setAdsState(0);
}

} // namespace video_ads::api
