// The ads player: per video type a pool of server video ids, the ad
// placements ("services") of the "video" config with their fallback order,
// one show at a time through the engine's ads bridge, its result handed to
// the callback of the logic that asked, and the saved start of every rewarded
// video until its result is handled or an owner enter carried it. Main thread
// only; the video-ads feature owns the one player, the player holds the
// callback it is handed until the result is delivered.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/VideoAds/Api/VideoType.h"

#include <array>
#include <functional>
#include <vector>

namespace proto_vantor {
class OwnerEnterRequest;
class Videos;
enum VideoType : int;
} // namespace proto_vantor

namespace video_ads::api {

class AdLogic;

class AdsPlayer : public event::SmartListener {
public:
    enum class ServiceStatus : int { Idle = 0, Loading = 1, Ready = 2, Showing = 3, Failed = 4 };
    enum class ShowState : int { Ok = 0, Busy = 1, NoVideoId = 3, NoReadyService = 4, InvalidType = 5 };

    struct Service {
        String name;
        int provider = 0;
        String placementId;
        ServiceStatus status = ServiceStatus::Idle;
        bool interstitial = false;
    };

    // (success, video id, revenue).
    using Callback = std::function<void(bool success, const String& videoId, float revenue)>;

    // The platform advertising has started: offers of videos need this state.
    static constexpr int kAdsStarted = 3;

    // `onPoolEmptied` runs when a show took the last id of a pool, so that
    // the owner fetches new ids with the next context request.
    explicit AdsPlayer(std::function<void()> onPoolEmptied = {});
    ~AdsPlayer() override;
    AdsPlayer(const AdsPlayer&) = delete;
    AdsPlayer& operator=(const AdsPlayer&) = delete;

    // Refills the pools and rebuilds the services of the "video" config
    // (67); loads nothing yet. An owner enter first removes every saved start
    // (the enter carried them) and drops the pending show without calling
    // it; a partial update keeps a pending show with its placement and its
    // saved start, so a video watched meanwhile still pays.
    bool load(const proto_vantor::Videos& videos, bool ownerEnter = true);
    // False (reported) unless canShow(type). A "videoId" text in the dict
    // `extra` is the video's id; otherwise the pool's first id is taken.
    bool show(VideoType type, Callback callback, plist::Elem extra = {});
    bool canShow(VideoType type) const { return getShowState(type) == ShowState::Ok; }
    ShowState getShowState(VideoType type) const;
    bool hasServices() const { return !mServices.empty(); }
    // The forced placement name for force_ads, else the rewarded one.
    const String& getServiceName(VideoType type) const;
    // Stores both names and starts loading their placements.
    void setServiceNames(const String& forced, const String& rewarded);
    const String& getBannerPlacementId() const { return mBannerPlacementId; }
    const std::vector<Service>& getServices() const { return mServices; }
    // The ids left for `type`; empty for the types whose callers pass the id.
    const std::vector<String>& getVideoIds(VideoType type) const;

    // The logic that records the start of a video of `type` (0 to 7).
    void setLogic(VideoType type, AdLogic* logic);

    // Adds a WatchVideo for every saved start whose reward may be claimed.
    // Reads only the player save, so it serves the first enter of a run.
    static void addWatchedVideos(proto_vantor::OwnerEnterRequest& request);
    // "<type name>_video_ads", the save node of the type's saved start.
    static String getSaveKey(VideoType type);
    // Types 0 to 7 as value + 1.
    static proto_vantor::VideoType toProto(VideoType type);

    static int getAdsState();

    struct testing {
        // The state the platform's advertising reports.
        static void setAdsState(int state);
    };

    // What the page context is told while a video plays; installed at start.
    struct WatchingHooks {
        void (*setWatching)(bool watching) = nullptr;
        void (*clearWatchingLater)() = nullptr;
    };
    static void setWatchingHooks(WatchingHooks hooks);

private:
    void _startAds();
    void _loadServices();
    void _addService(const String& name, plist::Elem entry);
    void _loadService(const String& name);
    void _onServiceLoaded(const String& placementId, bool success);
    void _onShowFinished(VideoType type, bool success, const String& videoId, float revenue);
    String _popVideoId(VideoType type);
    void _saveVideoStart(VideoType type, const String& videoId, plist::Elem extra);
    static void _removeVideoStart(VideoType type);
    bool _hasReadyService(const String& name) const;
    Service* _findService(const String& name, ServiceStatus status);

    std::function<void()> mOnPoolEmptied;
    Callback mPendingCallback;
    std::array<std::vector<String>, static_cast<size_t>(VideoType::Count)> mVideoIds;
    std::vector<Service> mServices;
    std::array<AdLogic*, size_t(VideoType::VYXAds)> mLogics{};
    String mForcedServiceName;
    String mRewardedServiceName;
    String mBannerPlacementId;
};

} // namespace video_ads::api
