// The video-ads feature (type 20): the ads player and the eleven ad logics,
// loaded with every owner enter and every partial update that carries the
// video data, the settings of the rewarded features, the banner, and the
// watched videos an owner enter carries. Main thread only; the game context
// owns the feature, the feature owns its player and logics.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/VideoAds/Internal/AdsPlayer.h"
#include "sources/Features/VideoAds/Logics/ForcedLogics.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"

#include <memory>

namespace proto_vantor {
class OwnerEnterRequest;
class Videos;
} // namespace proto_vantor

namespace video_ads::api {

class VideoAds : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::VideoAds;

    VideoAds();
    ~VideoAds() override;

    // The context's feature; null without it.
    static VideoAds* get();
    // Has the context make this feature for type 20 (or, with false, its
    // default again), and the owner enter carry the saved video starts.
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }
    int getLoadPriority() const override { return 1; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::VIDEO; }

    // The "video" config (67) and its "rewarded_features_settings"; invalid
    // without them.
    static plist::Elem getVideoConfig();
    static plist::Elem getRewardedFeaturesSettings();

    // The banner of the forced-video settings, on the AppLovin network.
    void showBanner();
    void hideBanner();
    struct BannerHooks {
        void (*show)(int network, const char* placementId) = nullptr;
        void (*hide)(int network, const char* placementId) = nullptr;
    };
    // The platform's banner, which the application installs; without it
    // nothing shows.
    static void setBannerHooks(BannerHooks hooks);

    void fillOwnerEnterRequest(proto_vantor::OwnerEnterRequest& request);

    AdsPlayer& getAdsPlayer() { return *mPlayer; }
    AfterBattleLogic& getAfterBattleLogic() { return mAfterBattle; }
    SpeedupBuildingLogic& getSpeedupBuildingLogic() { return mSpeedupBuilding; }
    TapjoyLogic& getTapjoyLogic() { return mTapjoy; }
    AdSetLogic& getAdSetLogic() { return mAdSet; }
    AdQuestsLogic& getAdQuestsLogic() { return mAdQuests; }
    AdOfferLogic& getAdOfferLogic() { return mAdOffer; }
    AfterWinLogic& getAfterWinLogic() { return mAfterWin; }
    SummonUnitLogic& getSummonUnitLogic() { return mSummonUnit; }
    VYXAdsLogic& getVYXAdsLogic() { return mVYXAds; }
    ForceAdsLogic& getForceAdsLogic() { return mForceAds; }
    MegaForceAdsLogic& getMegaForceAdsLogic() { return mMegaForceAds; }

    // The battle tries the rewarded features count before their videos show.
    unsigned int getTryCounter() const { return mTryCounter; }
    void setTryCounter(unsigned int count) { mTryCounter = count; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    bool _loadVideos(const proto_vantor::Videos& videos, bool ownerEnter);

    // Made first and deleted first: no logic's callback outlives it.
    std::unique_ptr<AdsPlayer> mPlayer;
    AfterBattleLogic mAfterBattle;
    SpeedupBuildingLogic mSpeedupBuilding;
    TapjoyLogic mTapjoy;
    AdSetLogic mAdSet;
    AdQuestsLogic mAdQuests;
    AdOfferLogic mAdOffer;
    AfterWinLogic mAfterWin;
    SummonUnitLogic mSummonUnit;
    VYXAdsLogic mVYXAds;
    ForceAdsLogic mForceAds;
    MegaForceAdsLogic mMegaForceAds;
    unsigned int mTryCounter = 0;
};

} // namespace video_ads::api
