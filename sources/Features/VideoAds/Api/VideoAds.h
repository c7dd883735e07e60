// The least of the video-ads feature that the summon screens ask: whether the
// rewarded video that grants a unit summon can be shown now. Main thread only;
// the process owns the one instance.
#pragma once

namespace video_ads::api {

class SummonUnitLogic {
public:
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
