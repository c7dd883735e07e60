// The least of the video-ads feature that the summon screens, the base map,
// the shop offers and the VYX battle ask: whether the rewarded videos that
// grant a unit summon, speed up a building or a battle, or pay for an offer
// can be shown now, the battle try counter, the ads
// player's status, the video that answers a building's speed-up, and the
// settings of the rewarded features. Main thread only; the process owns the
// one instance, callers own the callbacks they hand over, the config module
// the settings element.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/VideoAds/Internal/AdsPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace video_ads::api {

// "rewarded_features_settings" of the config "video" (67); invalid without it.
plist::Elem getRewardedFeaturesSettings();

// The building speed-up video. The callback is held only weakly, so an answer
// for a caller that is gone is dropped.
class SpeedupBuildingLogic {
public:
    using Callback = std::function<void(bool success, unsigned int seconds)>;

    // Off, or the player excluded as a payer: false; else the player is ready.
    bool canShow() const;
    // The payers rule of "base_construction_acceleration_video".
    bool isExcludedByPayersRule() const { return mExcludedAsPayer; }
    // Refused (reported) when canShow() is false; the video then runs until
    // the player ends it.
    void show(unsigned int buildingId, const std::shared_ptr<Callback>& callback);
    // The video has ended: the caller still alive is told, with the seconds
    // gained on success.
    void finishVideo(bool success);

    void setEnabled(bool enabled) { mEnabled = enabled; }
    void setExcludedAsPayer(bool excluded) { mExcludedAsPayer = excluded; }
    // The building of the last video shown, 0 before any.
    unsigned int getShownBuilding() const { return mShownBuilding; }

private:
    bool mEnabled = true;
    bool mExcludedAsPayer = false;
    unsigned int mShownBuilding = 0;
    std::weak_ptr<Callback> mCallback;
};

// The rewarded video that pays free unit summons. Least form: whether a
// video is ready is set, and the video ends through finishVideo. The listener
// is held only weakly, so the answer for a listener that is gone is dropped.
class SummonUnitLogic {
public:
    using Listener = std::function<void(bool completed)>;

    bool isDisabled() const { return !mCanShow; }
    bool isAvailable() const { return mCanShow; }
    bool canShowVideo() const { return mCanShow; }
    void setCanShowVideo(bool canShow) { mCanShow = canShow; }
    // Starts the video for `count` summons; false when none is ready.
    bool show(uint32_t count, const std::shared_ptr<Listener>& listener);
    // The video has ended: the listener still alive is told.
    void finishVideo(bool completed);
    // The summons of the last video started, 0 before any.
    uint32_t getShownCount() const { return mShownCount; }
    int getShowCount() const { return mShowCount; }

private:
    bool mCanShow = false;
    uint32_t mShownCount = 0;
    int mShowCount = 0;
    std::weak_ptr<Listener> mListener;
};

// The videos that pay for shop offers. The handler is held only weakly, so an
// answer for an offer that is gone is dropped.
class AdOfferLogic {
public:
    using Handler = std::function<void(bool watched)>;

    static AdOfferLogic* get();

    // A chain offer's video (chain true) or a plain offer's can be shown now.
    bool canShowVideoAd(bool chain) const { return mCanShow[chain ? 1 : 0]; }
    // False without showing when the video of its kind (a chain's with a
    // chain id) cannot be shown or does not start; else the video runs
    // until it finishes.
    bool showVideoAd(const String& videoId, const String& chainId, const std::shared_ptr<Handler>& handler);
    // The video has ended: the handler still alive is told whether it was
    // watched to the end.
    void finishVideo(bool watched);

    void setCanShowVideoAd(bool chain, bool canShow) { mCanShow[chain ? 1 : 0] = canShow; }
    void setStartsVideos(bool starts) { mStartsVideos = starts; }
    // The video id of the last video started, empty before any.
    const String& getShownVideoId() const { return mShownVideoId; }
    int getShowCount() const { return mShowCount; }

private:
    bool mCanShow[2] = {false, false};
    bool mStartsVideos = true;
    String mShownVideoId;
    int mShowCount = 0;
    std::weak_ptr<Handler> mHandler;
};

// The VYX battle's rewarded videos. Ad kinds: 0 energy boost, 1 reward x2,
// 2 speed-up, 3 additional hero, 4 without a time lock. The callback is held
// only weakly, so the answer for a request its owner replaced is dropped.
// Least form: whether a video is loaded and whether it starts are set, and
// the video ends through finishVideo.
class VYXAdsLogic {
public:
    using Callback = std::function<void(bool success, float revenue)>;
    static constexpr int kCanShow = 0;
    static constexpr int kNotAvailable = 1;
    static constexpr int kNotLoaded = 2;

    // Not available before the kind's "..._time_from_install" ("1h") has
    // passed since the account was made, for a payer while payers are off,
    // and outside the VYX gameplay; else whether a video is loaded. A kind
    // above 4 is reported and not available.
    int getStatus(int kind) const;
    // False when no video is loaded or it does not start.
    bool showVideoAd(const std::shared_ptr<Callback>& callback);
    // The video has ended: the caller still holding its callback is told.
    void finishVideo(bool success, float revenue);

    void setVideoLoaded(bool loaded) { mVideoLoaded = loaded; }
    void setStartsVideos(bool starts) { mStartsVideos = starts; }
    void setEnabledForPayers(bool enabled) { mEnabledForPayers = enabled; }
    int getShowCount() const { return mShowCount; }

private:
    bool mVideoLoaded = false;
    bool mStartsVideos = true;
    bool mEnabledForPayers = false;
    int mShowCount = 0;
    std::weak_ptr<Callback> mCallback;
};

class VideoAds {
public:
    static VideoAds* get();

    SummonUnitLogic& getSummonUnitLogic() { return mSummonUnit; }
    SpeedupBuildingLogic& getSpeedupBuildingLogic() { return mSpeedupBuilding; }
    AdOfferLogic& getAdOfferLogic() { return mAdOffer; }
    VYXAdsLogic& getVYXAdsLogic() { return mVYXAds; }
    // The battle tries the rewarded features count before their videos show.
    unsigned int getTryCounter() const { return mTryCounter; }
    void setTryCounter(unsigned int count) { mTryCounter = count; }
    // The seconds one building speed-up video takes off; 0 when none.
    unsigned int getSpeedupSeconds() const { return mSpeedupSeconds; }
    void setSpeedupSeconds(unsigned int seconds) { mSpeedupSeconds = seconds; }

    // Back to the start state: nothing ready, nothing shown.
    void reset();

private:
    SummonUnitLogic mSummonUnit;
    SpeedupBuildingLogic mSpeedupBuilding;
    AdOfferLogic mAdOffer;
    VYXAdsLogic mVYXAds;
    unsigned int mSpeedupSeconds = 0;
    unsigned int mTryCounter = 0;
};

} // namespace video_ads::api
