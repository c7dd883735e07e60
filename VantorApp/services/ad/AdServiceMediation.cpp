#include "VantorApp/services/ad/AdServiceMediation.h"

#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/json.h"
#include "platform/kit/run_loop.h"
#include "platform/sdk/sdk.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int64_t kMaxLoadRetries = 2;
constexpr const char* kDebuggerAction = "show_mediation_debugger";

} // namespace

std::unique_ptr<AdServiceMediation> AdServiceMediation::create(Settings settings) {
    return std::make_unique<AdServiceMediation>(std::move(settings));
}

AdServiceMediation::AdServiceMediation(Settings settings)
    : mSettings(std::move(settings)), mSelf(std::make_shared<AdServiceMediation*>(this)) {}

AdServiceMediation::~AdServiceMediation() {
    if (mRewardedAd) {
        mRewardedAd->setDelegate(nullptr);
        mRewardedAd->setRevenueDelegate(nullptr);
    }
}

void AdServiceMediation::setup(kit::ViewController* /*rootVC*/, AdServiceDelegate* delegate) {
    mDelegate = delegate;
    mIsInitializing = true;
    // The SDK's consent is touched only where consent is required.
    AnalyticsCenter* analytics = AnalyticsCenter::get();
    if (analytics && analytics->getConsentFlagValue(0))
        sdk::admediation::setHasUserConsent(analytics->getConsentFlagValue(2));
    std::weak_ptr<AdServiceMediation*> weak = mSelf;
    sdk::admediation::initialize(false, mSettings.mediationProvider,
                                 [weak](const sdk::admediation::Configuration& configuration) {
                                     if (auto alive = weak.lock())
                                         (*alive)->onInitialized(configuration);
                                 });
}

void AdServiceMediation::onInitialized(const sdk::admediation::Configuration& configuration) {
    sdk::social::setAdvertiserTracking(configuration.trackingStatus == sdk::tracking::kAuthorized);
    mIsInitializing = false;
    mSDKInitialized = true;
    if (!mVideoIdToLoadAfterInit.empty())
        loadRewarded(std::exchange(mVideoIdToLoadAfterInit, {}));
    if (!mVideoInterstitialIdToLoadAfterInit.empty())
        loadInterstitial(std::exchange(mVideoInterstitialIdToLoadAfterInit, {}));
}

void AdServiceMediation::loadRewarded(const std::string& unitId) {
    mRewardedAd = &sdk::admediation::sharedRewarded(unitId);
    mRewardedAd->setDelegate(this);
    mRewardedAd->setRevenueDelegate(this);
    mRewardedAd->load();
}

void AdServiceMediation::loadInterstitial(const std::string& unitId) {
    if (!mInterstitialAd || mInterstitialAd->unitId() != unitId) {
        mInterstitialAd = sdk::admediation::newInterstitial(unitId);
        mInterstitialAd->setDelegate(this);
        mInterstitialAd->setRevenueDelegate(this);
    }
    mInterstitialAd->load();
}

bool AdServiceMediation::prepare(const std::string& unitId, int32_t adVideoType) {
    if (!mSDKInitialized) {
        if (!mIsInitializing)
            return false;
        if (adVideoType == kAdFormatInterstitial)
            mVideoInterstitialIdToLoadAfterInit = unitId;
        else if (adVideoType == kAdFormatRewarded)
            mVideoIdToLoadAfterInit = unitId;
        return true;
    }
    if (adVideoType == kAdFormatInterstitial)
        loadInterstitial(unitId);
    else if (adVideoType == kAdFormatRewarded)
        loadRewarded(unitId);
    return true;
}

bool AdServiceMediation::isReadyToShow(const std::string& /*unitId*/, int32_t adVideoType) {
    if (adVideoType == kAdFormatInterstitial)
        return mInterstitialAd && mInterstitialAd->isReady();
    if (adVideoType == kAdFormatRewarded)
        return mRewardedAd && mRewardedAd->isReady();
    return false;
}

bool AdServiceMediation::show(const std::string& unitId, int32_t adVideoType) {
    if (!isReadyToShow(unitId, adVideoType))
        return false;
    mAdResult = false;
    if (adVideoType == kAdFormatInterstitial)
        mInterstitialAd->show();
    else
        mRewardedAd->show();
    return true;
}

bool AdServiceMediation::doAction(const std::string& action) {
    if (action != kDebuggerAction)
        return false;
    sdk::admediation::showMediationDebugger();
    return true;
}

bool AdServiceMediation::showBanner(const std::string& unitId) {
    if (!mSDKInitialized || unitId.empty())
        return false;
    if (mBanner && mBanner->unitId() != unitId)
        mBanner->hide();
    if (!mBanner || mBanner->unitId() != unitId)
        mBanner = std::make_unique<sdk::admediation::BannerAd>(unitId);
    mBanner->show();
    return true;
}

bool AdServiceMediation::hideBanner(const std::string& unitId) {
    if (!mBanner || mBanner->unitId() != unitId)
        return false;
    mBanner->hide();
    return true;
}

bool AdServiceMediation::isRewarded(const std::string& unitId) const {
    return mRewardedAd && mRewardedAd->unitId() == unitId;
}

bool AdServiceMediation::isInterstitial(const std::string& unitId) const {
    return mInterstitialAd && mInterstitialAd->unitId() == unitId;
}

void AdServiceMediation::didLoad(const sdk::admediation::Ad& ad) {
    if (isRewarded(ad.unitId))
        mLoadRetryAttempt = 0;
    else if (isInterstitial(ad.unitId))
        mLoadRetryAttemptInterstitial = 0;
    else
        return;
    LOG_INFO("Ad loaded: %s", ad.unitId.c_str());
    if (mDelegate)
        mDelegate->onServiceLoaded(*this, true, ad.unitId);
}

void AdServiceMediation::didFailToLoad(const std::string& unitId, int code) {
    if (isRewarded(unitId))
        retryOrReport(mRewardedAd, mLoadRetryAttempt, unitId, code);
    else if (isInterstitial(unitId))
        retryOrReport(mInterstitialAd.get(), mLoadRetryAttemptInterstitial, unitId, code);
}

void AdServiceMediation::retryOrReport(sdk::admediation::FullscreenAd* ad, int64_t& retryAttempt,
                                       const std::string& unitId, int code) {
    if (retryAttempt < kMaxLoadRetries) {
        ++retryAttempt;
        const double delay = double(int64_t(1) << std::min<int64_t>(retryAttempt, 6));
        std::weak_ptr<AdServiceMediation*> weak = mSelf;
        kit::RunLoop::main().schedule(delay, [weak, ad] {
            auto alive = weak.lock();
            // A replaced interstitial is gone: only the objects still held are loaded again.
            if (alive && ((*alive)->mRewardedAd == ad || (*alive)->mInterstitialAd.get() == ad))
                ad->load();
        });
        return;
    }
    LOG_ERROR("Ad failed to load: %s, error %d", unitId.c_str(), code);
    if (mDelegate)
        mDelegate->onServiceLoaded(*this, false, unitId);
}

void AdServiceMediation::didHide(const sdk::admediation::Ad& ad) {
    if ((isRewarded(ad.unitId) || isInterstitial(ad.unitId)) && mDelegate)
        mDelegate->onServiceShowed(*this, mAdResult, float(ad.revenue));
}

void AdServiceMediation::didFailToDisplay(const sdk::admediation::Ad& ad, int code) {
    LOG_ERROR("Ad failed to display: %s, error %d", ad.unitId.c_str(), code);
    if ((isRewarded(ad.unitId) || isInterstitial(ad.unitId)) && mDelegate)
        mDelegate->onServiceShowed(*this, false, 0.0f);
}

void AdServiceMediation::didRewardUser(const sdk::admediation::Ad&) {
    mAdResult = true;
}

void AdServiceMediation::didPayRevenue(const sdk::admediation::Ad&) {}

std::unique_ptr<AdServiceMediation_vantor> AdServiceMediation_vantor::create(Settings settings) {
    return std::make_unique<AdServiceMediation_vantor>(std::move(settings));
}

void AdServiceMediation_vantor::didPayRevenue(const sdk::admediation::Ad& ad) {
    json::Value::Object params{{"ad_platform", json::Value(settings().platformName)},
                               {"ad_source", json::Value(ad.networkName)},
                               {"ad_format", json::Value(ad.formatLabel)},
                               {"ad_unit_name", json::Value(ad.unitId)},
                               {"currency", json::Value("USD")},
                               {"value", json::Value(ad.revenue)}};
    sdk::analytics::logEvent("ad_impression", json::Value(std::move(params)).toString());
    AdServiceMediation::didPayRevenue(ad);
}
