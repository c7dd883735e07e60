#include "sources/Features/VideoAds/Api/VideoAds.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace video_ads::api {
namespace {
constexpr unsigned kVideoConfig = 67;
constexpr int kVyxGameplayType = 3;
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

bool SummonUnitLogic::show(uint32_t count, const std::shared_ptr<Listener>& listener) {
    if (!mCanShow)
        return false;
    mShownCount = count;
    ++mShowCount;
    mListener = listener;
    return true;
}

void SummonUnitLogic::finishVideo(bool completed) {
    const std::shared_ptr<Listener> listener = std::exchange(mListener, {}).lock();
    if (listener && *listener)
        (*listener)(completed);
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

int VYXAdsLogic::getStatus(int kind) const {
    static constexpr const char* kFromInstall[] = {
        "ads_energy_boost_time_from_install", "ads_reward_x2_time_from_install",
        "ads_speed_up_time_from_install", "ads_additional_hero_time_from_install"};
    if (!TOLMAR_SOFT_ASSERT_MSG(kind >= 0 && kind <= 4, "value '%d'", kind))
        return kNotAvailable;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile || profile->getGameplayType() != kVyxGameplayType)
        return kNotAvailable;
    if (profile->getAccount().isBuyer() && !mEnabledForPayers)
        return kNotAvailable;
    if (kind < 4) {
        const plist::Elem delay =
            getRewardedFeaturesSettings()
                .getElemByPath("vyx_battle_videos_settings.vyx_battle_videos_unlock_condition")
                .getElem(kFromInstall[kind]);
        const uint32_t seconds = tools::parseTimeIntervalSec(delay.isValid() ? delay.getString("1h") : "1h");
        const auto created = int64_t(std::min<uint64_t>(profile->getAccount().getCreationTime(), INT64_MAX));
        if (api_tools::getSecondsSince(created) < seconds)
            return kNotAvailable;
    }
    return mVideoLoaded ? kCanShow : kNotLoaded;
}

bool VYXAdsLogic::showVideoAd(const std::shared_ptr<Callback>& callback) {
    if (!mVideoLoaded || !mStartsVideos)
        return false;
    ++mShowCount;
    mCallback = callback;
    return true;
}

void VYXAdsLogic::finishVideo(bool success, float revenue) {
    const std::shared_ptr<Callback> callback = mCallback.lock();
    mCallback.reset();
    if (callback && *callback)
        (*callback)(success, revenue);
}

VideoAds* VideoAds::get() {
    static VideoAds instance;
    return &instance;
}

void VideoAds::reset() {
    mSummonUnit = {};
    mSpeedupBuilding = {};
    mAdOffer = {};
    mVYXAds = {};
    mSpeedupSeconds = 0;
    mTryCounter = 0;
    AdsPlayer::setAdsState(0);
}

} // namespace video_ads::api
