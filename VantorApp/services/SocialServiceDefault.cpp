#include "VantorApp/services/SocialServiceDefault.h"

#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "platform/sdk/sdk.h"

void SocialServiceDefault::setup(SocialServiceDelegate* delegate, const kit::LaunchOptions& options) {
    mDelegate = delegate;
    sdk::social::didFinishLaunching(options);
    // The tracking setting is touched only where consent is required.
    AnalyticsCenter* center = AnalyticsCenter::get();
    if (center && center->getConsentFlagValue(0)) {
        sdk::social::setAdvertiserTracking(center->getConsentFlagValue(2));
    }
}

void SocialServiceDefault::onActivate() {
    sdk::social::activateApp();
}

bool SocialServiceDefault::handleOpenURL(const std::string& url, const kit::LaunchOptions&) {
    return sdk::social::openURL(url);
}
