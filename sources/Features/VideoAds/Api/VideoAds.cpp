#include "sources/Features/VideoAds/Api/VideoAds.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Neighbours/game_services.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/api_tools.h"

namespace video_ads::api {
namespace {

constexpr unsigned kVideoConfig = 67;
constexpr int kBannerNetwork = 4;

VideoAds::BannerHooks gBannerHooks;

} // namespace

VideoAds::VideoAds()
    : mPlayer(std::make_unique<AdsPlayer>([this] { _markAsOutOfDate(); })), mAfterBattle(*mPlayer),
      mSpeedupBuilding(*mPlayer), mAdSet(*mPlayer), mAdQuests(*mPlayer), mAdOffer(*mPlayer),
      mAfterWin(*mPlayer), mSummonUnit(*mPlayer), mVYXAds(*mPlayer), mForceAds(*mPlayer),
      mMegaForceAds(*mPlayer) {
    mPlayer->setLogic(VideoType::SpeedupBuilding, &mSpeedupBuilding);
    mPlayer->setLogic(VideoType::AfterBattle, &mAfterBattle);
    mPlayer->setLogic(VideoType::AdSet, &mAdSet);
    mPlayer->setLogic(VideoType::AdQuests, &mAdQuests);
    mPlayer->setLogic(VideoType::ChainAdOffers, &mAdOffer);
    mPlayer->setLogic(VideoType::AdOffers, &mAdOffer);
    mPlayer->setLogic(VideoType::SummonUnit, &mSummonUnit);
    mPlayer->setLogic(VideoType::AfterWin, &mAfterWin);
}

VideoAds::~VideoAds() {
    mPlayer.reset();
}

VideoAds* VideoAds::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<VideoAds*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void VideoAds::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new VideoAds; } : nullptr);
    setWatchedVideosFiller(registered ? &AdsPlayer::addWatchedVideos : nullptr);
}

plist::Elem VideoAds::getVideoConfig() {
    if (config::getNum() <= static_cast<int>(kVideoConfig))
        return {};
    return plist::Elem(config::get(kVideoConfig));
}

plist::Elem VideoAds::getRewardedFeaturesSettings() {
    return getVideoConfig().getElem("rewarded_features_settings");
}

void VideoAds::setBannerHooks(BannerHooks hooks) {
    gBannerHooks = hooks;
}

void VideoAds::showBanner() {
    const String& placementId = mPlayer->getBannerPlacementId();
    if (mMegaForceAds.getSettings().getElem("banner_is_active").getBool(false) && !placementId.empty() &&
        gBannerHooks.show)
        gBannerHooks.show(kBannerNetwork, placementId.data());
}

void VideoAds::hideBanner() {
    const String& placementId = mPlayer->getBannerPlacementId();
    if (!placementId.empty() && gBannerHooks.hide)
        gBannerHooks.hide(kBannerNetwork, placementId.data());
}

void VideoAds::fillOwnerEnterRequest(proto_vantor::OwnerEnterRequest& request) {
    AdsPlayer::addWatchedVideos(request);
}

bool VideoAds::_load(const proto_vantor::OwnerEnterResponse& response) {
    return _loadVideos(response.videos(), true);
}

bool VideoAds::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    return response.has_videos() && _loadVideos(response.videos(), false);
}

bool VideoAds::_loadVideos(const proto_vantor::Videos& videos, bool ownerEnter) {
    if (!mPlayer->load(videos, ownerEnter))
        return false;
    mAfterBattle.load(videos);
    mSpeedupBuilding.load(videos);
    mTapjoy.load(videos);
    mAdSet.load(videos);
    mAdQuests.load(videos);
    mAfterWin.load(videos);
    mSummonUnit.load(videos);
    mForceAds.load(videos);
    mMegaForceAds.load(videos);
    event::send<game_event::Id::VideoAdsDataLoaded>();
    return true;
}

} // namespace video_ads::api
