// The base of the ad logics: the saved start of a rewarded video (written when
// it starts, carried by the next owner enter when its result never came back)
// and the results of the forced logics' show checks. Main thread only; a logic
// keeps the ads player it was built with, which the video-ads feature owns.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/VideoAds/Api/VideoType.h"

class PlayerSave;

namespace proto_vantor {
class WatchVideo;
} // namespace proto_vantor

namespace video_ads::api {

class AdsPlayer;

// The forced logics' show checks; sent as the skip reason of a forced video.
enum class Error : int {
    Ok = 0,
    Uncategorized = 1,
    ConfigDisabled = 2,
    IsPayer = 3,
    CampaignRequirement = 4,
    NoVideoId = 5,
    NoVideoPrepared = 6,
    OnCooldown = 7,
};

class AdLogic {
public:
    explicit AdLogic(AdsPlayer& player) : mPlayer(player) {}
    virtual ~AdLogic() = default;
    AdLogic(const AdLogic&) = delete;
    AdLogic& operator=(const AdLogic&) = delete;

    // Writes "videoId" and "timestamp" (server seconds) into the node
    // `saveKey`; logics add the keys their watch needs from `extra`.
    virtual void saveVideoStart(PlayerSave& save, const String& saveKey, VideoType type,
                                const String& videoId, plist::Elem extra);

    // A saved start with a video id, at least "min_time_after_start_video_for_apply_reward"
    // (10) seconds old.
    static bool canApplyReward(VideoType type, plist::Elem saved);
    static void fillWatchVideo(VideoType type, plist::Elem saved, proto_vantor::WatchVideo& watch);

protected:
    // The base record; the node it wrote, invalid when the save refused it.
    static plist::Elem _writeVideoStart(PlayerSave& save, const String& saveKey, const String& videoId);

    // The dict handed to AdsPlayer::show as its `extra`; deleted with it.
    class Extra {
    public:
        Extra();
        ~Extra();
        Extra(const Extra&) = delete;
        Extra& operator=(const Extra&) = delete;
        plist::Elem get() const { return mDict; }

    private:
        plist::Elem mDict;
    };

    static bool _isPayer();
    // A key of the rewarded features' settings, '.' separating its path.
    static plist::Elem _setting(const char* path);
    // A duration text ("1d12h"), `fallback` when the element is absent.
    static uint32_t _duration(plist::Elem elem, const char* fallback);

    AdsPlayer& mPlayer;
};

} // namespace video_ads::api
