#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/json.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr uint32_t kPartnerServiceType = 4;

AnalyticsCenter* gInstance = nullptr;

bool present(const char* text) {
    return text != nullptr;
}
bool nonEmpty(const char* text) {
    return text != nullptr && *text != '\0';
}

int setCrashReportParams(const char* text) {
    return nonEmpty(text) && gInstance && gInstance->crashReportSetParams(text);
}

int logCrashReport(const char* text) {
    return nonEmpty(text) && gInstance && gInstance->crashReportLogMessage(text);
}

int logAnalyticsEvent(int service, const char* name, const char* params) {
    return nonEmpty(name) && present(params) && gInstance &&
           gInstance->logEvent(uint32_t(service), name, params);
}

int logPurchase(int service, const char* name, const char* productId, double usd, const char* transactionId,
                const char* params) {
    return nonEmpty(name) && present(productId) && present(transactionId) && present(params) && gInstance &&
           gInstance->logPurchase(uint32_t(service), name, productId, usd, transactionId, params);
}

int setAnalyticsParam(int service, const char* name, const char* value) {
    return nonEmpty(name) && present(value) && gInstance &&
           gInstance->setCustomParam(uint32_t(service), name, value);
}

int setConversionDataCallback(platform::ConversionDataCallback callback) {
    if (!gInstance) {
        return 0;
    }
    gInstance->setConversionDataCallback(callback);
    return 1;
}

// The parameters must be one JSON object; its values are passed on as texts.
int generateInviteLink(const char* paramsJson, platform::InviteLinkCallback onDone) {
    if (!gInstance || !paramsJson) {
        return 0;
    }
    const std::unique_ptr<json::Value> parsed = json::parse(paramsJson);
    if (!parsed || !parsed->isObject()) {
        LOG_ERROR("Invite link parameters are not a JSON object");
        return 0;
    }
    std::map<std::string, std::string> params;
    for (const auto& [key, value] : parsed->getObject()) {
        params[key] = value.isString() ? value.getString() : value.toString();
    }
    gInstance->generateInviteLink(params, onDone);
    return 1;
}

int getConsentFlag(int flag, bool* out) {
    if (out) {
        *out = gInstance && gInstance->getConsentFlagValue(flag);
    }
    return 1;
}

void showConsentPreferences() {
    if (gInstance) {
        gInstance->consentShowPreferences();
    }
}

void installCallbacks(bool on) {
    platform::install::setCrashReportParams(on ? &setCrashReportParams : nullptr);
    platform::install::logCrashReport(on ? &logCrashReport : nullptr);
    platform::install::logAnalyticsEvent(on ? &logAnalyticsEvent : nullptr);
    platform::install::logPurchase(on ? &logPurchase : nullptr);
    platform::install::setAnalyticsParam(on ? &setAnalyticsParam : nullptr);
    platform::install::setConversionDataCallback(on ? &setConversionDataCallback : nullptr);
    platform::install::generateInviteLink(on ? &generateInviteLink : nullptr);
    platform::install::getConsentFlag(on ? &getConsentFlag : nullptr);
    platform::install::showConsentPreferences(on ? &showConsentPreferences : nullptr);
}

} // namespace

AnalyticsCenter::AnalyticsCenter(std::vector<std::unique_ptr<AnalyticsService>> services,
                                 std::unique_ptr<CrashReportService> crashReportService,
                                 std::unique_ptr<ConsentService> consentService,
                                 const kit::LaunchOptions& launchOptions, std::function<void()> onComplete)
    : mServices(std::move(services)), mCrashReportService(std::move(crashReportService)),
      mConsentService(std::move(consentService)) {
    TOLMAR_ASSERT_MSG(gInstance == nullptr, "gInstance == nil");
    gInstance = this;
    installCallbacks(true);
    auto continuation = [this, launchOptions, onComplete = std::move(onComplete)] {
        setupServices(launchOptions, onComplete);
    };
    if (mConsentService) {
        mConsentService->init(std::move(continuation));
    } else {
        continuation();
    }
}

AnalyticsCenter::~AnalyticsCenter() {
    installCallbacks(false);
    gInstance = nullptr;
}

AnalyticsCenter* AnalyticsCenter::get() {
    return gInstance;
}

void AnalyticsCenter::setupServices(const kit::LaunchOptions& launchOptions,
                                    const std::function<void()>& onComplete) {
    if (mCrashReportService) {
        mCrashReportService->setup();
    }
    for (const auto& service : mServices) {
        service->setup(launchOptions);
    }
    if (onComplete) {
        onComplete();
    }
}

AnalyticsService* AnalyticsCenter::getService(uint32_t type) const {
    for (const auto& service : mServices) {
        if (service->getType() == type) {
            return service.get();
        }
    }
    return nullptr;
}

bool AnalyticsCenter::logEvent(uint32_t type, const std::string& name, const std::string& params) {
    AnalyticsService* service = getService(type);
    return service && service->logEvent(name, params);
}

bool AnalyticsCenter::logPurchase(uint32_t type, const std::string& name, const std::string& productId,
                                  double usdAmount, const std::string& transactionId,
                                  const std::string& additionalParams) {
    AnalyticsService* service = getService(type);
    return service && service->logPurchase(name, productId, usdAmount, transactionId, additionalParams);
}

bool AnalyticsCenter::logAdRevenue(uint32_t type, bool isInterstitial, const std::string& adProvider,
                                   const std::string& adPlacementId, double usdAmount) {
    AnalyticsService* service = getService(type);
    return service && service->logAdRevenue(isInterstitial, adProvider, adPlacementId, usdAmount);
}

bool AnalyticsCenter::setCustomParam(uint32_t type, const std::string& name, const std::string& value) {
    AnalyticsService* service = getService(type);
    return service && service->setCustomParam(name, value);
}

bool AnalyticsCenter::generateInviteLink(const std::map<std::string, std::string>& params,
                                         platform::InviteLinkCallback callback) {
    AnalyticsService* service = getService(kPartnerServiceType);
    if (!service) {
        return false;
    }
    return service->generateInviteLink(params, [callback](int result, const std::string& link) {
        if (callback) {
            callback(result, String(link));
        }
    });
}

void AnalyticsCenter::onActivate() {
    for (const auto& service : mServices) {
        service->onActivate();
    }
}

// Every service hears the call, even after one has handled it.
bool AnalyticsCenter::onOpenURL(const std::string& url, const kit::LaunchOptions& options) {
    bool handled = false;
    for (const auto& service : mServices) {
        handled = service->onOpenURL(url, options) || handled;
    }
    return handled;
}

bool AnalyticsCenter::onContinueUserActivity(const std::string& activity) {
    bool handled = false;
    for (const auto& service : mServices) {
        handled = service->onContinueUserActivity(activity) || handled;
    }
    return handled;
}

void AnalyticsCenter::onReceiveRemoteNotification(const kit::LaunchOptions& payload) {
    for (const auto& service : mServices) {
        service->onReceiveRemoteNotification(payload);
    }
}

void AnalyticsCenter::setLaunchStepInfo(const std::string& text) {
    std::string step = text;
    std::transform(step.begin(), step.end(), step.begin(),
                   [](unsigned char c) { return c == ' ' ? '_' : char(std::tolower(c)); });
    crashReportLogMessage("launch_step_" + step);
}

void AnalyticsCenter::onConversionData(platform::ConversionDataType type, const std::string& data) {
    if (mConversionDataCallback) {
        mConversionDataCallback(type, data.c_str());
    } else {
        mStoredConversionData[type] = data;
    }
}

void AnalyticsCenter::setConversionDataCallback(platform::ConversionDataCallback callback) {
    mConversionDataCallback = callback;
    if (!callback) {
        return;
    }
    std::map<platform::ConversionDataType, std::string> stored;
    stored.swap(mStoredConversionData);
    for (const auto& [type, data] : stored) {
        onConversionData(type, data);
    }
}

bool AnalyticsCenter::crashReportLogMessage(const std::string& text) {
    return mCrashReportService && mCrashReportService->logMessage(text);
}

bool AnalyticsCenter::crashReportSetParams(const std::string& text) {
    return mCrashReportService && mCrashReportService->setParams(text);
}

bool AnalyticsCenter::getConsentFlagValue(int32_t flag) {
    return mConsentService && mConsentService->getFlagValue(flag);
}

std::set<std::string> AnalyticsCenter::getConsentEnabledVendorsIds() {
    return mConsentService ? mConsentService->getEnabledVendorsIds() : std::set<std::string>{};
}

void AnalyticsCenter::consentShowPreferences() {
    if (mConsentService) {
        mConsentService->showPreferences();
    }
}
