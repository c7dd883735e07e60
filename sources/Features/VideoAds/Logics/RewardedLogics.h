// The rewarded-video logics: each checks its own conditions, asks the ads
// player for a video of its type, records the start and the watch with the
// server and hands the result to the caller. Main thread only; the video-ads
// feature owns every logic; callers own their callbacks, which the logics hold
// only weakly, so a caller gone by the result gets no call (the watch action
// and any reward are still recorded, since the video was watched).
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/VideoAds/Api/AdLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor {
class AdSetVideo;
class Videos;
} // namespace proto_vantor

namespace video_ads::api {

// A set of milestone videos that ends in a main prize.
class AdSetLogic : public event::SmartListener, public AdLogic {
public:
    struct Milestone {
        // Server seconds; 0 while not scheduled.
        int64_t availableTimestamp = 0;
        bool collected = false;
    };
    using Callback = std::function<void(bool success, const gameAPI::Reward& reward)>;

    using AdLogic::AdLogic;
    static AdSetLogic* get();

    bool load(const proto_vantor::Videos& videos);
    bool isEnabled() const;
    bool isClosedToPayer() const;
    uint32_t getSecondsUntilStart() const;
    bool isStarted() const;
    int getMilestonesCount() const { return int(mMilestones.size()); }
    // The index after the last collected milestone; those below it are done.
    int getNextMilestoneIndex() const;
    uint32_t getSecondsUntilNextMilestone() const;
    bool canShowMilestoneAd(int* milestoneIndex) const;
    bool showMilestoneAd(const std::shared_ptr<Callback>& callback);
    bool canCollectMainPrize() const;
    // Whether the request was sent; the callback gets the collected prize.
    bool collectMainPrize(std::function<void(const gameAPI::Reward&)> callback);
    const std::vector<Milestone>& getMilestones() const { return mMilestones; }

    static gameAPI::Reward getMilestoneReward(int index);
    static uint32_t getMilestoneCooldown(int index);
    static int getMaxAccumulatedMilestones();
    static gameAPI::Reward getMainPrizeGuaranteedReward();
    static gameAPI::Reward getMainPrizePossibleReward();

private:
    void _loadMilestones(const proto_vantor::AdSetVideo& adSet);
    // Collects the milestone's reward into `reward` and extends the schedule.
    void _onMilestoneWatched(int milestoneIndex, const String& videoId, float revenue,
                             gameAPI::Reward& reward);
    void _extendSchedule();

    std::vector<Milestone> mMilestones;
    bool mAvailableForPayers = true;
    gameAPI::protocol::Handle mMainPrizeRequest;
    bool mMainPrizePending = false;
};

// The videos watched for ad quests.
class AdQuestsLogic : public event::SmartListener, public AdLogic {
public:
    using Callback = std::function<void(bool success)>;

    using AdLogic::AdLogic;
    static AdQuestsLogic* get();

    bool load(const proto_vantor::Videos& videos);
    bool hasServices() const;
    bool isClosedToPayer() const;
    static uint32_t getCooldown(int questIndex);
    uint32_t getSecondsUntilAvailable(int questIndex) const;
    bool canShow(int questIndex) const;
    bool show(int questIndex, const std::shared_ptr<Callback>& callback);
    void markMarkerSeen();
    bool isMarkerDue() const;

    void saveVideoStart(PlayerSave& save, const String& saveKey, VideoType type, const String& videoId,
                        plist::Elem extra) override;

private:
    int64_t mLastAdTimestamp = 0;
    int64_t mMarkerSeenTimestamp = 0;
    uint32_t mMarkerShowPeriod = 0;
    bool mAvailableForPayers = true;
};

// A video that speeds up a building.
class SpeedupBuildingLogic : public event::SmartListener, public AdLogic {
public:
    using Callback = std::function<void(bool success, unsigned seconds)>;

    using AdLogic::AdLogic;

    bool load(const proto_vantor::Videos& videos);
    bool isClosedToPayer() const;
    bool canShow() const;
    bool show(unsigned buildingId, const std::shared_ptr<Callback>& callback);
    // The seconds one video takes off a construction; 0 turns the video off.
    uint32_t getAccelerationSeconds() const { return mAccelerationSeconds; }

    void saveVideoStart(PlayerSave& save, const String& saveKey, VideoType type, const String& videoId,
                        plist::Elem extra) override;

private:
    uint32_t mAccelerationSeconds = 0;
    bool mAvailableForPayers = true;
};

// The videos that pay for shop offers; the offer's id is the video id.
class AdOfferLogic : public event::SmartListener, public AdLogic {
public:
    using Handler = std::function<void(bool watched)>;

    using AdLogic::AdLogic;
    static AdOfferLogic* get();

    bool canShowVideoAd(bool chain) const;
    // A chain offer's video with a chain id, a plain offer's without.
    bool showVideoAd(const String& videoId, const String& chainId, const std::shared_ptr<Handler>& handler);

    void saveVideoStart(PlayerSave& save, const String& saveKey, VideoType type, const String& videoId,
                        plist::Elem extra) override;
};

// The videos of the VYX battle mode and of airborne reinforcements.
class VYXAdsLogic : public event::SmartListener, public AdLogic {
public:
    enum class AdsType : int {
        EnergyBoost = 0,
        RewardX2 = 1,
        SpeedUp = 2,
        AdditionalHero = 3,
        AirborneReinforcements = 4
    };
    static constexpr int kCanShow = 0;
    static constexpr int kNotAvailable = 1;
    static constexpr int kNotLoaded = 2;
    using Callback = std::function<void(bool success, float revenue)>;

    explicit VYXAdsLogic(AdsPlayer& player);
    static VYXAdsLogic* get();

    bool isClosedToPayer(bool airborne) const;
    // kCanShow, kNotAvailable or kNotLoaded.
    int getShowState(AdsType adsType) const;
    bool showVideoAd(const std::shared_ptr<Callback>& callback);

    void saveVideoStart(PlayerSave&, const String&, VideoType, const String&, plist::Elem) override {}

private:
    bool mBattleVideosForPayers = true;
    bool mAirborneForPayers = true;
};

// A video that grants a unit summon.
class SummonUnitLogic : public AdLogic {
public:
    using Callback = std::function<void(bool success)>;

    using AdLogic::AdLogic;

    bool load(const proto_vantor::Videos&) { return true; }
    static bool isDisabled();
    bool canShow() const;
    bool show(const std::shared_ptr<Callback>& callback, unsigned count);
};

// The offerwall that pays gold. The platform side is installed by the host;
// without it the offerwall never shows and no currency arrives.
class TapjoyLogic {
public:
    struct Platform {
        bool (*isConnected)() = nullptr;
        bool (*showOfferwall)() = nullptr;
        // Asks for the earned currency; the answer comes to onCurrency.
        void (*requestCurrency)() = nullptr;
    };
    static void setPlatform(Platform platform);
    // The remote config allows the offerwall and the platform has it.
    static bool isEnabled();

    bool load(const proto_vantor::Videos&) { return true; }
    bool showOfferwall();
    void checkCurrency();

    // The platform's answers: the offerwall connected, the currency earned.
    static void onConnected();
    static void onCurrency(int amount);
};

} // namespace video_ads::api
