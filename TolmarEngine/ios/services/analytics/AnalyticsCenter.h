// The one point through which the engine reaches analytics, crash reports and the
// consent service: routes each request to the service of its type, runs the consent
// step before any service is set up, and buffers install-attribution data until the
// game asks for it. Main thread; the centre owns the services it is given.
#pragma once

#include "TolmarEngine/native/platform.h"
#include "platform/kit/application.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AnalyticsService {
public:
    using InviteLinkHandler = std::function<void(int result, const std::string& link)>;

    virtual ~AnalyticsService() = default;
    virtual uint32_t getType() const = 0;
    virtual void setup(const kit::LaunchOptions& options) = 0;
    virtual void onActivate() {}
    virtual bool logEvent(const std::string& name, const std::string& params) = 0;
    virtual bool logPurchase(const std::string& name, const std::string& productId, double usdAmount,
                             const std::string& transactionId, const std::string& additionalParams) = 0;
    virtual bool logAdRevenue(bool isInterstitial, const std::string& adProvider,
                              const std::string& adPlacementId, double usdAmount) = 0;
    virtual bool setCustomParam(const std::string& name, const std::string& value) = 0;
    virtual bool generateInviteLink(const std::map<std::string, std::string>& /*params*/,
                                    InviteLinkHandler /*onDone*/) {
        return false;
    }
    virtual bool onContinueUserActivity(const std::string& /*activity*/) { return false; }
    virtual bool onOpenURL(const std::string& /*url*/, const kit::LaunchOptions& /*options*/) {
        return false;
    }
    virtual void onReceiveRemoteNotification(const kit::LaunchOptions& /*payload*/) {}
};

class CrashReportService {
public:
    virtual ~CrashReportService() = default;
    virtual void setup() = 0;
    virtual bool setParams(const std::string& text) = 0;
    virtual bool logMessage(const std::string& text) = 0;
};

class ConsentService {
public:
    virtual ~ConsentService() = default;
    // `onSettled` runs once, on the main thread, when consent is settled.
    virtual void init(std::function<void()> onSettled) = 0;
    virtual void showPreferences() = 0;
    virtual bool getFlagValue(int32_t flag) = 0;
    virtual std::set<std::string> getEnabledVendorsIds() = 0;
};

class AnalyticsCenter {
public:
    // Only one centre lives at a time. Without a consent service the services are
    // set up and `onComplete` runs inside the constructor.
    AnalyticsCenter(std::vector<std::unique_ptr<AnalyticsService>> services,
                    std::unique_ptr<CrashReportService> crashReportService,
                    std::unique_ptr<ConsentService> consentService, const kit::LaunchOptions& launchOptions,
                    std::function<void()> onComplete);
    ~AnalyticsCenter();
    AnalyticsCenter(const AnalyticsCenter&) = delete;
    AnalyticsCenter& operator=(const AnalyticsCenter&) = delete;

    static AnalyticsCenter* get();

    AnalyticsService* getService(uint32_t type) const;
    bool logEvent(uint32_t type, const std::string& name, const std::string& params);
    bool logPurchase(uint32_t type, const std::string& name, const std::string& productId, double usdAmount,
                     const std::string& transactionId, const std::string& additionalParams);
    bool logAdRevenue(uint32_t type, bool isInterstitial, const std::string& adProvider,
                      const std::string& adPlacementId, double usdAmount);
    bool setCustomParam(uint32_t type, const std::string& name, const std::string& value);
    bool generateInviteLink(const std::map<std::string, std::string>& params,
                            platform::InviteLinkCallback callback);

    void onActivate();
    bool onOpenURL(const std::string& url, const kit::LaunchOptions& options);
    bool onContinueUserActivity(const std::string& activity);
    void onReceiveRemoteNotification(const kit::LaunchOptions& payload);

    void setLaunchStepInfo(const std::string& text);
    void onConversionData(platform::ConversionDataType type, const std::string& data);
    void setConversionDataCallback(platform::ConversionDataCallback callback);

    bool crashReportLogMessage(const std::string& text);
    bool crashReportSetParams(const std::string& text);
    bool getConsentFlagValue(int32_t flag);
    std::set<std::string> getConsentEnabledVendorsIds();
    void consentShowPreferences();

private:
    void setupServices(const kit::LaunchOptions& launchOptions, const std::function<void()>& onComplete);

    platform::ConversionDataCallback mConversionDataCallback = nullptr;
    std::vector<std::unique_ptr<AnalyticsService>> mServices;
    std::unique_ptr<CrashReportService> mCrashReportService;
    std::unique_ptr<ConsentService> mConsentService;
    std::map<platform::ConversionDataType, std::string> mStoredConversionData;
};
