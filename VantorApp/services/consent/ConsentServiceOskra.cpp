#include "VantorApp/services/consent/ConsentServiceOskra.h"

#include "TolmarEngine/ios/services/Reachability.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/run_loop.h"
#include "platform/sdk/sdk.h"

namespace {

constexpr double kNoInternetDelay = 0.2;

// The live service; the packages' answers reach it only through this, on the main thread.
ConsentServiceOskra* gLive = nullptr;

// Runs `step` on the main thread while a service is live.
void onMain(std::function<void(ConsentServiceOskra&)> step) {
    kit::RunLoop::main().post([step = std::move(step)] {
        if (gLive) {
            step(*gLive);
        }
    });
}

} // namespace

void ConsentServiceOskraDelegate::didReceiveConsentStatus(int status) {
    LOG_INFO("Consent status %d: advertising %d, personalized advertising %d", status,
             int(sdk::consentplatform::flag(1)), int(sdk::consentplatform::flag(2)));
    onMain([](ConsentServiceOskra& service) {
        service.mCmpIsReady = true;
        service.onInitializationComplete();
    });
}

std::unique_ptr<ConsentServiceOskra> ConsentServiceOskra::create(const std::string& gdprHTMLPath,
                                                                 bool gdprOnlyEU, ConsentKeys keys) {
    return std::unique_ptr<ConsentServiceOskra>(
        new ConsentServiceOskra(gdprHTMLPath, gdprOnlyEU, std::move(keys)));
}

ConsentServiceOskra::ConsentServiceOskra(std::string gdprHTMLPath, bool gdprOnlyEU, ConsentKeys keys)
    : mGdprHTMLPath(std::move(gdprHTMLPath)), mGdprOnlyEU(gdprOnlyEU), mKeys(std::move(keys)) {}

ConsentServiceOskra::~ConsentServiceOskra() {
    if (gLive == this) {
        gLive = nullptr;
    }
}

void ConsentServiceOskra::init(std::function<void()> onSettled) {
    gLive = this;
    mInitializationCompleteCallback = std::move(onSettled);
    processGDPR();
}

void ConsentServiceOskra::processGDPR() {
    sdk::partner::showAgreement(mGdprHTMLPath, mGdprOnlyEU, [](std::optional<std::string> error) {
        // An agreement error has no step of its own; the tracking step follows so
        // that the start-up is never left waiting.
        if (error) {
            LOG_ERROR("Partner agreement failed: %s", error->c_str());
        }
        onMain([](ConsentServiceOskra& service) { service.processATT(); });
    });
}

void ConsentServiceOskra::processATT() {
    sdk::tracking::requestAuthorization([](int status) {
        if (status == sdk::tracking::kAuthorized) {
            LOG_INFO("ATT result: Granted");
        } else {
            LOG_INFO("ATT result: Not granged (%d)", status);
        }
        onMain([](ConsentServiceOskra& service) { service.processTCF(); });
    });
}

void ConsentServiceOskra::processTCF() {
    auto internet = Reachability::reachabilityForInternetConnection();
    if (!internet || internet->currentReachabilityStatus() == Reachability::NotReachable) {
        LOG_INFO("No internet so skip TCF initialization");
        kit::RunLoop::main().schedule(kNoInternetDelay, [] {
            if (gLive) {
                gLive->onInitializationComplete();
            }
        });
        return;
    }
    const bool authorized = sdk::tracking::status() == sdk::tracking::kAuthorized;
    mConsentStatusDelegate = std::make_unique<ConsentServiceOskraDelegate>();
    sdk::consentplatform::Listener listener;
    if (!authorized) {
        listener.onReady = [] {
            onMain([](ConsentServiceOskra& service) {
                service.mCmpIsReady = true;
                service.onInitializationComplete();
            });
        };
    }
    listener.onError = [](const std::string& error) {
        LOG_ERROR("Consent platform error: %s", error.c_str());
        onMain([](ConsentServiceOskra& service) {
            if (service.mCmpCompleteInitializationIfError) {
                service.onInitializationComplete();
            }
        });
    };
    ConsentServiceOskraDelegate* delegate = mConsentStatusDelegate.get();
    listener.onConsentStatus = [delegate](int status) { delegate->didReceiveConsentStatus(status); };
    mCmpCompleteInitializationIfError = true;
    sdk::consentplatform::setUp(mKeys.apiKey, mKeys.noticeId, std::move(listener));
    if (authorized) {
        sdk::consentplatform::showNotice();
    }
}

void ConsentServiceOskra::onInitializationComplete() {
    mCmpCompleteInitializationIfError = false;
    onMain([](ConsentServiceOskra& service) {
        if (auto callback = std::move(service.mInitializationCompleteCallback)) {
            service.mInitializationCompleteCallback = nullptr;
            callback();
        }
    });
}

void ConsentServiceOskra::showPreferences() {
    sdk::consentplatform::showPreferences();
}

bool ConsentServiceOskra::getFlagValue(int32_t flag) {
    switch (flag) {
    case 0:
    case 1:
    case 2:
        return sdk::consentplatform::flag(flag);
    case 3:
        return sdk::partner::agreementAccepted();
    case 4:
        return mCmpIsReady && sdk::tracking::status() == sdk::tracking::kAuthorized &&
               sdk::consentplatform::flag(0);
    default:
        LOG_ERROR("Error: Unknown consent flag: %d", flag);
        return false;
    }
}

std::set<std::string> ConsentServiceOskra::getEnabledVendorsIds() {
    return sdk::consentplatform::enabledVendors();
}
