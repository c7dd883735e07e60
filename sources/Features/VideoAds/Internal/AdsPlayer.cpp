#include "sources/Features/VideoAds/Internal/AdsPlayer.h"

#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"

#include <utility>

namespace video_ads::api {
namespace {

constexpr unsigned kVideoConfig = 67;
constexpr const char* kPlatformName = "ios";

// Networks by their index in the engine's table.
enum Network : int { AppLovin = 4, Yandex = 6, Telegram = 7, VK = 8, Gamepush = 9 };

int gAdsState = AdsPlayer::kAdsStarted;
bool gAdsStarted = false;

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

void AdsPlayer::setAdsState(int state) {
    gAdsState = state;
}

bool AdsPlayer::load(const proto_vantor::Videos& videos) {
    for (std::vector<String>& ids : mVideoIds)
        ids.clear();
    mPendingCallback = nullptr;
    mServices.clear();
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
    return true;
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
        if (gameAPI::context::isReady())
            callback(success, videoId, revenue);
    }
    _loadService(getServiceName(type));
}

} // namespace video_ads::api
