#include "sources/Features/VideoAds/Internal/AdsPlayer.h"

#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/VideoAds/Api/AdLogic.h"
#include "sources/Profile/PlayerSave.h"

#include <utility>

namespace video_ads::api {
namespace {

constexpr unsigned kVideoConfig = 67;
constexpr const char* kPlatformName = "ios";

// Networks by their index in the engine's table.
enum Network : int { AppLovin = 4, Yandex = 6, Telegram = 7, VK = 8, Gamepush = 9 };

int gAdsState = AdsPlayer::kAdsStarted;
bool gAdsStarted = false;
AdsPlayer::WatchingHooks gWatchingHooks;

// The types whose starts are saved: the rewarded ones.
constexpr int kNumSavedTypes = int(VideoType::VYXAds);

bool isValid(VideoType type) {
    return VANTOR_CHECK_ENUM(VideoType, type, VideoType::Count);
}

// The types whose ids the server hands out; the others' callers pass them.
bool isPooled(VideoType type) {
    return type <= VideoType::AdQuests || type == VideoType::ForceAds;
}

// A failed video of these types was paid for by an offer id or a battle
// mode, never by a pooled id.
bool keepsIdAfterFailure(VideoType type) {
    return type == VideoType::ChainAdOffers || type == VideoType::AdOffers || type == VideoType::VYXAds;
}

bool isServedNetwork(int network) {
    return network == AppLovin || network == Yandex || network == Telegram || network == VK ||
           network == Gamepush;
}

int bridgeVideoType(const AdsPlayer::Service& service) {
    return service.interstitial ? 1 : 0;
}

std::vector<String> toIds(const google::protobuf::RepeatedPtrField<std::string>& ids) {
    return {ids.begin(), ids.end()};
}

void sendReadinessChanged() {
    event::send<game_event::Id::VideoAdReadinessChanged>();
}

} // namespace

AdsPlayer::AdsPlayer(std::function<void()> onPoolEmptied) : mOnPoolEmptied(std::move(onPoolEmptied)) {}

AdsPlayer::~AdsPlayer() = default;

int AdsPlayer::getAdsState() {
    return gAdsState;
}

void AdsPlayer::testing::setAdsState(int state) {
    gAdsState = state;
}

void AdsPlayer::setWatchingHooks(WatchingHooks hooks) {
    gWatchingHooks = hooks;
}

void AdsPlayer::setLogic(VideoType type, AdLogic* logic) {
    if (VANTOR_CHECK_ENUM(VideoType, type, VideoType::VYXAds))
        mLogics[size_t(type)] = logic;
}

String AdsPlayer::getSaveKey(VideoType type) {
    return String("%s_%s", getVideoTypeName(type), "video_ads");
}

proto_vantor::VideoType AdsPlayer::toProto(VideoType type) {
    return proto_vantor::VideoType(int(type) + 1);
}

bool AdsPlayer::load(const proto_vantor::Videos& videos, bool ownerEnter) {
    if (ownerEnter) {
        for (int type = 0; type < kNumSavedTypes; ++type)
            _removeVideoStart(VideoType(type));
    }
    const bool keepShow = !ownerEnter && mPendingCallback;
    for (std::vector<String>& ids : mVideoIds)
        ids.clear();
    if (!keepShow) {
        mPendingCallback = nullptr;
        mServices.clear();
    }
    _startAds();
    if (gAdsState != kAdsStarted)
        return true;
    regEvent(event::number(event::Id::AdPrepared), [this](void* param) {
        const ads::AdEvent& loaded = *static_cast<const ads::AdEvent*>(param);
        _onServiceLoaded(String(loaded.unitId), loaded.result > 0);
    });
    mVideoIds[size_t(VideoType::SpeedupBuilding)] = toIds(videos.build_acceleration_video().video_ids());
    mVideoIds[size_t(VideoType::AfterBattle)] = toIds(videos.after_battle_video().video_ids());
    mVideoIds[size_t(VideoType::AdSet)] = toIds(videos.ad_set_video().video_ids());
    mVideoIds[size_t(VideoType::AdQuests)] = toIds(videos.ad_quests_video().video_ids());
    mVideoIds[size_t(VideoType::ForceAds)] = toIds(videos.battle_try_video().video_ids());
    if (!keepShow)
        _loadServices();
    return true;
}

// The platform's advertising starts once per process; the engine keeps no
// restart counter that would ask for a second start.
void AdsPlayer::_startAds() {
    if (gAdsStarted)
        return;
    gAdsStarted = true;
    gAdsState = kAdsStarted;
    platform::startAds();
}

void AdsPlayer::_loadServices() {
    mServices.clear();
    if (config::getNum() <= static_cast<int>(kVideoConfig))
        return;
    const String path("services.%s", kPlatformName);
    const plist::Elem services = plist::Elem(config::get(kVideoConfig)).getElemByPath(path.data());
    for (plist::Element* child : services) {
        const plist::Elem entry(child);
        const String name(entry.getName());
        if (name == "banner") {
            mBannerPlacementId = entry.getElem("placement_id").getString("");
            continue;
        }
        // A config dict holds one entry per name: an array under a name is
        // that name's fallback list, in order.
        if (entry.getType() == plist::tArray) {
            for (plist::Element* fallback : entry)
                _addService(name, plist::Elem(fallback));
        } else {
            _addService(name, entry);
        }
    }
}

void AdsPlayer::_addService(const String& name, plist::Elem entry) {
    if (!entry.getElem("enabled").getBool(false))
        return;
    const int network = ads::getNetworkByName(entry.getElem("provider").getString(""));
    if (network == ads::kUnknownNetwork) {
        // Without any network named the build has no advertising at all:
        // the bundle's entries are not wrong, only unserved.
        if (ads::hasNamedNetworks())
            TOLMAR_SOFT_ASSERT(!"Invalid video service name!");
        return;
    }
    if (!isServedNetwork(network))
        return;
    mServices.push_back({name, network, String(entry.getElem("placement_id").getString("")),
                         ServiceStatus::Idle, entry.getElem("interstitial").getBool(false)});
}

bool AdsPlayer::_hasReadyService(const String& name) const {
    for (const Service& service : mServices)
        if (service.name == name && service.status == ServiceStatus::Ready)
            return true;
    return false;
}

AdsPlayer::Service* AdsPlayer::_findService(const String& name, ServiceStatus status) {
    for (Service& service : mServices)
        if (service.name == name && service.status == status)
            return &service;
    return nullptr;
}

void AdsPlayer::_loadService(const String& name) {
    const bool wasReady = _hasReadyService(name);
    for (Service& service : mServices)
        if (service.name == name && service.status != ServiceStatus::Ready &&
            ads::isAdReady(service.provider, service.placementId.data(), bridgeVideoType(service)))
            service.status = ServiceStatus::Ready;
    if (wasReady != _hasReadyService(name))
        sendReadinessChanged();
    // A fallback entry loads only while no entry of the name is ready.
    if (_hasReadyService(name))
        return;
    if (Service* idle = _findService(name, ServiceStatus::Idle)) {
        idle->status = ServiceStatus::Loading;
        ads::prepareAd(idle->provider, idle->placementId.data(), bridgeVideoType(*idle));
    }
}

// Only the entry the result is for changes: marking every entry of the name
// would leave its fallbacks failed without a try, or ready without a load.
void AdsPlayer::_onServiceLoaded(const String& loadedId, bool success) {
    Service* loaded = nullptr;
    for (Service& service : mServices)
        if (service.placementId == loadedId)
            loaded = &service;
    const String placementId = loaded ? loaded->name : String();
    if (!VANTOR_CHECK(!placementId.empty()))
        return;
    const bool wasReady = _hasReadyService(placementId);
    loaded->status = success ? ServiceStatus::Ready : ServiceStatus::Failed;
    bool anyReady = false;
    for (const Service& service : mServices)
        anyReady = anyReady || service.status == ServiceStatus::Ready;
    if (wasReady != anyReady)
        sendReadinessChanged();
    _loadService(placementId);
}

const String& AdsPlayer::getServiceName(VideoType type) const {
    return type == VideoType::ForceAds ? mForcedServiceName : mRewardedServiceName;
}

void AdsPlayer::setServiceNames(const String& forced, const String& rewarded) {
    mForcedServiceName = forced;
    mRewardedServiceName = rewarded;
    _loadService(forced);
    _loadService(rewarded);
}

const std::vector<String>& AdsPlayer::getVideoIds(VideoType type) const {
    static const std::vector<String> kNone;
    return isValid(type) ? mVideoIds[size_t(type)] : kNone;
}

AdsPlayer::ShowState AdsPlayer::getShowState(VideoType type) const {
    if (!isValid(type))
        return ShowState::InvalidType;
    if (mPendingCallback)
        return ShowState::Busy;
    if (isPooled(type) && mVideoIds[size_t(type)].empty())
        return ShowState::NoVideoId;
    if (!_hasReadyService(getServiceName(type)))
        return ShowState::NoReadyService;
    return ShowState::Ok;
}

String AdsPlayer::_popVideoId(VideoType type) {
    std::vector<String>& ids = mVideoIds[size_t(type)];
    if (!VANTOR_CHECK(!ids.empty()))
        return {};
    String videoId = std::move(ids.front());
    ids.erase(ids.begin());
    if (ids.empty() && mOnPoolEmptied)
        mOnPoolEmptied();
    return videoId;
}

bool AdsPlayer::show(VideoType type, Callback callback, plist::Elem extra) {
    if (!VANTOR_CHECK(canShow(type)))
        return false;
    Service* service = _findService(getServiceName(type), ServiceStatus::Ready);
    if (!service)
        return false;
    const plist::Elem givenId = extra.getElem("videoId");
    const String videoId = givenId.isValid() ? String(givenId.getString("")) : _popVideoId(type);
    _saveVideoStart(type, videoId, extra);
    mPendingCallback = std::move(callback);
    regEvent(event::number(event::Id::AdShown), [this, type, videoId](void* param) {
        const ads::AdEvent& shown = *static_cast<const ads::AdEvent*>(param);
        platform::logCrashReport("EVENT_AD_VIDEO_RESULT start");
        _onShowFinished(type, shown.result > 0, videoId, shown.revenue);
        platform::logCrashReport("EVENT_AD_VIDEO_RESULT end");
    });
    service->status = ServiceStatus::Showing;
    // The bridge announces the show at once; a listener may rebuild the list.
    const Service shown = *service;
    ads::showAd(shown.provider, shown.placementId.data(), bridgeVideoType(shown));
    if (gWatchingHooks.setWatching)
        gWatchingHooks.setWatching(true);
    return true;
}

void AdsPlayer::_saveVideoStart(VideoType type, const String& videoId, plist::Elem extra) {
    if (!VANTOR_CHECK(!videoId.empty()))
        return;
    PlayerSave* save = gameAPI::context::getPlayerSave();
    AdLogic* logic = int(type) < kNumSavedTypes ? mLogics[size_t(type)] : nullptr;
    if (!save || !logic)
        return;
    logic->saveVideoStart(*save, getSaveKey(type), type, videoId, extra);
    // A kill while the video plays must find the start on disk.
    save->save();
}

// Written at once: a start left on disk would be claimed again by the next
// enter, and an offer's video id cannot tell the server it is a repeat.
void AdsPlayer::_removeVideoStart(VideoType type) {
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save || int(type) >= kNumSavedTypes)
        return;
    const String key = getSaveKey(type);
    if (!save->getElement(key.data(), "").isValid())
        return;
    save->removeElement(key.data(), "");
    save->save();
}

void AdsPlayer::addWatchedVideos(proto_vantor::OwnerEnterRequest& request) {
    const PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save)
        return;
    const int before = request.watched_videos_size();
    for (int value = 0; value < kNumSavedTypes; ++value) {
        const VideoType type = VideoType(value);
        const plist::Elem saved = save->getElement(getSaveKey(type).data(), "");
        if (!saved.isValid() || !AdLogic::canApplyReward(type, saved))
            continue;
        const char* neededKey = type == VideoType::SpeedupBuilding ? "buildingId"
                                : type == VideoType::AfterBattle   ? "isForced"
                                : type == VideoType::AdQuests      ? "questIndex"
                                : type == VideoType::ChainAdOffers ? "chainId"
                                                                   : nullptr;
        if (neededKey && !saved.getElem(neededKey).isValid())
            continue;
        proto_vantor::WatchVideo& watch = *request.add_watched_videos();
        AdLogic::fillWatchVideo(type, saved, watch);
        if (type == VideoType::SpeedupBuilding) {
            watch.mutable_build_acceleration_video_info()->set_building_id(
                uint32_t(saved.getElem("buildingId").getInt(0)));
        } else if (type == VideoType::AfterBattle) {
            watch.set_is_forced(saved.getElem("isForced").getBool(false));
        } else if (type == VideoType::AdQuests) {
            watch.mutable_ad_quests_video_info()->set_quest_index(
                uint32_t(saved.getElem("questIndex").getInt(0)));
        } else if (type == VideoType::ChainAdOffers) {
            proto_vantor::ChainOfferVideoInfo& info = *watch.mutable_chain_offer_video_info();
            info.set_offer_id(saved.getElem("videoId").getString(""));
            info.set_chain_id(saved.getElem("chainId").getString(""));
        }
    }
    if (request.watched_videos_size() > 1) {
        String text("Size %d. Size before add %d. Types: ", request.watched_videos_size(), before);
        for (const proto_vantor::WatchVideo& watch : request.watched_videos())
            text.appendFormat(" proto type '%d', id '%s'", int(watch.video_type()), watch.video_id().c_str());
        TOLMAR_SOFT_ASSERT_MSG(!"ownerRequest.watched_videos().size() > 1.", "%s", text.data());
    }
}

void AdsPlayer::_onShowFinished(VideoType type, bool success, const String& videoId, float revenue) {
    for (Service& service : mServices) {
        if (service.status != ServiceStatus::Showing)
            continue;
        service.status = ServiceStatus::Idle;
        if (!success && !keepsIdAfterFailure(type) && !service.interstitial)
            mVideoIds[size_t(type)].insert(mVideoIds[size_t(type)].begin(), videoId);
        break;
    }
    if (mPendingCallback) {
        Callback callback = std::exchange(mPendingCallback, nullptr);
        // After a context reset the caller is gone; a success stays saved for
        // the next owner enter.
        if (gameAPI::context::isReady()) {
            _removeVideoStart(type);
            callback(success, videoId, revenue);
        } else if (!success) {
            _removeVideoStart(type);
        }
    }
    if (gWatchingHooks.clearWatchingLater)
        gWatchingHooks.clearWatchingLater();
    _loadService(getServiceName(type));
}

} // namespace video_ads::api
