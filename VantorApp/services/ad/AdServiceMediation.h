// The application's ad service over the advertising-mediation SDK: rewarded (format 0)
// and interstitial (format 1) ads, one object of each format at a time, prepares queued
// while the SDK starts, two load retries per ad, and one banner. The `_vantor` subclass also reports
// each ad's revenue to the analytics SDK. Main thread; the advertising centre owns it.
#pragma once

#include "TolmarEngine/ios/services/ad/AdService.h"
#include "platform/sdk/admediation.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class AdServiceMediation : public AdService,
                           protected sdk::admediation::Delegate,
                           protected sdk::admediation::RevenueDelegate {
public:
    // Deployment settings: the mediation provider the SDK is started with, and the
    // platform name revenue reports carry.
    struct Settings {
        std::string mediationProvider;
        std::string platformName;
    };

    static constexpr int32_t kNetwork = 4;

    static std::unique_ptr<AdServiceMediation> create(Settings settings);
    explicit AdServiceMediation(Settings settings);
    ~AdServiceMediation() override;

    int32_t getType() const override { return kNetwork; }
    void setup(kit::ViewController* rootVC, AdServiceDelegate* delegate) override;
    bool prepare(const std::string& unitId, int32_t adVideoType) override;
    bool isReadyToShow(const std::string& unitId, int32_t adVideoType) override;
    bool show(const std::string& unitId, int32_t adVideoType) override;
    bool doAction(const std::string& action) override;
    // One banner at a time, once the SDK is started.
    bool showBanner(const std::string& unitId) override;
    bool hideBanner(const std::string& unitId) override;

protected:
    void didLoad(const sdk::admediation::Ad& ad) override;
    void didFailToLoad(const std::string& unitId, int code) override;
    void didHide(const sdk::admediation::Ad& ad) override;
    void didFailToDisplay(const sdk::admediation::Ad& ad, int code) override;
    void didRewardUser(const sdk::admediation::Ad& ad) override;
    void didPayRevenue(const sdk::admediation::Ad& ad) override;

    const Settings& settings() const { return mSettings; }

private:
    void onInitialized(const sdk::admediation::Configuration& configuration);
    void loadRewarded(const std::string& unitId);
    void loadInterstitial(const std::string& unitId);
    bool isRewarded(const std::string& unitId) const;
    bool isInterstitial(const std::string& unitId) const;
    // Loads again after a back-off, or reports the failure once the retries are used up.
    void retryOrReport(sdk::admediation::FullscreenAd* ad, int64_t& retryAttempt, const std::string& unitId,
                       int code);

    Settings mSettings;
    AdServiceDelegate* mDelegate = nullptr;
    bool mSDKInitialized = false;
    std::atomic<bool> mIsInitializing = false;
    std::string mVideoIdToLoadAfterInit;
    std::string mVideoInterstitialIdToLoadAfterInit;
    sdk::admediation::FullscreenAd* mRewardedAd = nullptr;
    std::unique_ptr<sdk::admediation::FullscreenAd> mInterstitialAd;
    std::unique_ptr<sdk::admediation::BannerAd> mBanner;
    int64_t mLoadRetryAttempt = 0;
    int64_t mLoadRetryAttemptInterstitial = 0;
    std::atomic<bool> mAdResult = false;
    // Completions and retry timers act only while this service lives.
    std::shared_ptr<AdServiceMediation*> mSelf;
};

class AdServiceMediation_vantor : public AdServiceMediation {
public:
    using AdServiceMediation::AdServiceMediation;
    static std::unique_ptr<AdServiceMediation_vantor> create(Settings settings);

protected:
    void didPayRevenue(const sdk::admediation::Ad& ad) override;
};
