// The forced-video logics: the forced video shown once into a battle, the mega
// force video repeated in battles and after popups, the server's after-battle
// video data and the rewarded video of the victory debriefing. Their settings
// come from the player's ad segment of the "video" config. Main thread only;
// the video-ads feature owns every logic; callers own their callbacks, which
// the logics hold only weakly.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/VideoAds/Api/AdLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor {
class Videos;
} // namespace proto_vantor

namespace video_ads::api {

// The settings of the player's ad segment: "segments.<config_key>".
plist::Elem getSegmentSettings(const String& segment);

class ForceAdsLogic : public AdLogic {
public:
    using Callback = std::function<void(bool success)>;

    using AdLogic::AdLogic;

    bool load(const proto_vantor::Videos& videos);
    Error getShowState() const;
    bool show(const std::shared_ptr<Callback>& callback);
    // Seconds into a battle; 0 without a trigger.
    uint32_t getShowTrigger() const;
    bool isDisabled(bool& isPayer) const;
    const String& getSegment() const { return mSegment; }

private:
    bool mDisabled = false;
    uint32_t mRequiredStage = 0;
    uint32_t mRequiredMission = 0;
    String mSegment;
};

class MegaForceAdsLogic : public AdLogic, public event::SmartListener {
public:
    using Callback = std::function<void(bool success)>;

    using AdLogic::AdLogic;

    bool load(const proto_vantor::Videos& videos);
    Error getShowState(bool inBattle);
    bool isTimeToShow();
    bool show(const std::shared_ptr<Callback>& callback);
    bool needNoAdsOffer() const;
    void resetNoAdsOfferCounter();
    uint32_t getDelayBetweenVideos() const { return mDelayBetweenVideos; }
    const String& getForcedServiceName() const;
    // The campaign moved to its next mission (195).
    using event::SmartListener::onEvent;
    void onEvent(unsigned short id);
    // The forced-video settings in use ("force_videos_missions" on the listed
    // missions, else "force_videos").
    plist::Elem getSettings() const;
    bool usesMissionSettings() const { return mUseMissionSettings; }

private:
    void _reloadSettings();
    bool _isOnCooldown();

    int64_t mLastVideoTimestamp = 0;
    uint32_t mDelayBetweenVideos = 0;
    uint32_t mDelayBeforeFirstVideo = 0;
    bool mDisabled = false;
    bool mDisabledInBattle = false;
    uint32_t mRequiredStage = 0;
    uint32_t mRequiredMission = 0;
    String mSegment;
    int mNoAdsOfferCounter = 0;
    bool mUseMissionSettings = false;
    bool mListening = false;
};

// The server's after-battle video data; only its saved start is read here.
class AfterBattleLogic : public AdLogic {
public:
    using AdLogic::AdLogic;

    bool load(const proto_vantor::Videos& videos);
    const std::vector<int64_t>& getViewedAdTimestamps() const { return mViewedAdTimestamps; }

    void saveVideoStart(PlayerSave& save, const String& saveKey, VideoType type, const String& videoId,
                        plist::Elem extra) override;

private:
    gameAPI::Reward mReward;
    uint32_t mRequiredStage = 0;
    uint32_t mRequiredMission = 0;
    uint32_t mTimePeriod = 0;
    uint32_t mMinCountForTimePeriod = 0;
    bool mDisabled = false;
    bool mAdCampaignMatched = false;
    std::vector<int64_t> mViewedAdTimestamps;
};

// The rewarded video of the victory debriefing ("win_banner").
class AfterWinLogic : public AdLogic {
public:
    using Callback = std::function<void(bool success, const gameAPI::Reward& reward)>;

    using AdLogic::AdLogic;

    bool load(const proto_vantor::Videos& videos);
    static bool isDisabled();
    bool canShow() const;
    gameAPI::Reward getReward() const;
    bool show(const std::shared_ptr<Callback>& callback);
    uint32_t getWatchedVideosCount() const { return mWatchedVideosCount; }

private:
    uint32_t mWatchedVideosCount = 0;
    int64_t mLastAdTimestamp = 0;
    uint32_t mCooldown = 0;
    // No campaign reaches stage 48: without an unlock condition the video is
    // never offered.
    uint32_t mRequiredStageIndex = 48;
    uint32_t mRequiredMission = 0;
};

} // namespace video_ads::api
