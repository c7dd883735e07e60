#include "VantorApp/VantorViewController.h"

#include "TolmarEngine/ios/services/ad/AdCenter.h"
#include "VantorApp/services/SocialServiceDefault.h"
#include "VantorApp/services/ad/AdServiceMediation.h"
#include "VantorApp/services/analytics/AnalyticsAdapters.h"
#include "VantorApp/services/consent/ConsentServiceOskra.h"
#include "platform/kit/screen.h"
#include "platform/kit/storage.h"
#include "platform/sdk/sdk.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/root.h"

namespace {

AnalyticsConsentVendors consentVendors() {
    const root::Settings& settings = root::settings();
    return {settings.analyticsStorageVendorId, settings.adsVendorId};
}

// The video ads' banner, on the ad service of its network.
void showAdBanner(int network, const char* placementId) {
    if (AdCenter* center = AdCenter::get())
        center->showBanner(network, placementId ? placementId : "");
}

void hideAdBanner(int network, const char* placementId) {
    if (AdCenter* center = AdCenter::get())
        center->hideBanner(network, placementId ? placementId : "");
}

} // namespace

// Any full-screen view will do as the splash.
std::shared_ptr<kit::View> VantorViewController::createSplashScreenView() {
    return std::make_shared<kit::View>(kit::Screen::main().bounds());
}

std::vector<std::unique_ptr<AnalyticsService>> VantorViewController::getAnalyticsServices() {
    const root::Settings& settings = root::settings();
    std::vector<std::unique_ptr<AnalyticsService>> services;
    services.push_back(AnalyticsServiceAnalyticsSdk::create(consentVendors()));
    services.push_back(AnalyticsServiceOskra::create({settings.partnerAppId, settings.partnerAppSecret,
                                                      settings.attributionDeveloperKey, settings.storeAppId,
                                                      settings.inviteTemplateId}));
    services.push_back(AnalyticsServiceSocial::create());
    services.push_back(AnalyticsServiceGameAnalytics::create(
        {settings.gameAnalyticsGameKey, settings.gameAnalyticsSecretKey,
         kit::Bundle::main().infoString("CFBundleShortVersionString"), settings.gameAnalyticsStore}));
    return services;
}

std::unique_ptr<CrashReportService> VantorViewController::getCrashReportService() {
    return CrashReportServiceAnalyticsSdk::create(consentVendors());
}

std::unique_ptr<ConsentService> VantorViewController::getConsentService() {
    const root::Settings& settings = root::settings();
    return ConsentServiceOskra::create(
        "oskra_gdpr.html", true,
        {settings.partnerAppId, settings.partnerAppSecret, settings.consentApiKey, settings.consentNoticeId});
}

std::unique_ptr<SocialService> VantorViewController::getSocialService() {
    return SocialServiceDefault::create();
}

std::vector<std::unique_ptr<AdService>> VantorViewController::getAdServices() {
    const root::Settings& settings = root::settings();
    std::vector<std::unique_ptr<AdService>> services;
    services.push_back(
        AdServiceMediation_vantor::create({settings.adMediationProvider, settings.adPlatformName}));
    return services;
}

// The conversion is reported once per start, before the game starts; its id
// and label are settings and go nowhere but the tracking SDK.
void VantorViewController::onEngineInit() {
    const root::Settings& settings = root::settings();
    sdk::conversion::enableAutomatedUsageReporting(settings.conversionId);
    sdk::conversion::reportConversion(settings.conversionId, settings.conversionLabel, "0.00", false);
    video_ads::api::VideoAds::setBannerHooks({&showAdBanner, &hideAdBanner});
    if (mGameHooks.init)
        mGameHooks.init();
}

void VantorViewController::onEngineShutdown() {
    if (mGameHooks.shutdown)
        mGameHooks.shutdown();
    video_ads::api::VideoAds::setBannerHooks({});
}
