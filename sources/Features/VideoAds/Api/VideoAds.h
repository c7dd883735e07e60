// The least of the video-ads feature that the summon screens ask: whether the
// rewarded video that grants a unit summon can be shown now, and the settings
// of the rewarded features. Main thread only; the process owns the one
// instance, the config module the settings element.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"

namespace video_ads::api {

// "rewarded_features_settings" of the config "video" (67); invalid without it.
plist::Elem getRewardedFeaturesSettings();

class SummonUnitLogic {
public:
    // No rewarded video for unit summons is ever loaded here.
    bool isDisabled() const { return false; }
    bool isAvailable() const { return false; }
    bool canShowVideo() const { return mCanShow; }
    void setCanShowVideo(bool canShow) { mCanShow = canShow; }

private:
    bool mCanShow = false;
};

class VideoAds {
public:
    static VideoAds* get();

    SummonUnitLogic& getSummonUnitLogic() { return mSummonUnit; }

private:
    SummonUnitLogic mSummonUnit;
};

} // namespace video_ads::api
