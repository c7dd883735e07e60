// The application's adapters between the analytics centre and the service SDKs:
// the analytics SDK (events and crash reports share its set-up), the publishing
// partner (attribution and invite links), the social SDK and the game-analytics SDK.
// Main thread; the centre owns the adapters it is given.
#pragma once

#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "platform/sdk/sdk.h"

#include <string>
#include <utility>
#include <vector>

// The engine's parameter text "name|value|name|value": pairs in order; an odd last
// part is ignored.
std::vector<std::pair<std::string, std::string>> splitParams(const std::string& text);

// Vendor ids of the consent platform that grant the analytics SDK's storage and ad uses.
struct AnalyticsConsentVendors {
    std::string analyticsStorage, ads;
};

// The analytics SDK's set-up, shared by its analytics and crash adapters: whichever
// runs first configures the SDK and sets its consent, the second finds it configured.
class AnalyticsSdkServiceBase {
protected:
    explicit AnalyticsSdkServiceBase(AnalyticsConsentVendors vendors) : mVendors(std::move(vendors)) {}
    void setupSdk();
    bool mSdkInited = false;

private:
    AnalyticsConsentVendors mVendors;
};

class AnalyticsServiceAnalyticsSdk : public AnalyticsService, AnalyticsSdkServiceBase {
public:
    static std::unique_ptr<AnalyticsServiceAnalyticsSdk> create(AnalyticsConsentVendors vendors);
    uint32_t getType() const override { return 0; }
    void setup(const kit::LaunchOptions&) override { setupSdk(); }
    bool logEvent(const std::string& name, const std::string& params) override;
    bool logPurchase(const std::string& name, const std::string& productId, double usdAmount,
                     const std::string& transactionId, const std::string& additionalParams) override;
    bool logAdRevenue(bool, const std::string&, const std::string&, double) override { return true; }
    bool setCustomParam(const std::string& name, const std::string& value) override;

private:
    using AnalyticsSdkServiceBase::AnalyticsSdkServiceBase;
};

class CrashReportServiceAnalyticsSdk : public CrashReportService, AnalyticsSdkServiceBase {
public:
    static std::unique_ptr<CrashReportServiceAnalyticsSdk> create(AnalyticsConsentVendors vendors);
    void setup() override { setupSdk(); }
    bool setParams(const std::string& text) override;
    bool logMessage(const std::string& text) override;

private:
    using AnalyticsSdkServiceBase::AnalyticsSdkServiceBase;
};

struct PartnerKeys {
    std::string appId, appSecret, developerKey, storeAppId, inviteTemplateId;
};

class AnalyticsServiceOskra : public AnalyticsService, sdk::partner::Attribution {
public:
    static std::unique_ptr<AnalyticsServiceOskra> create(PartnerKeys keys);
    ~AnalyticsServiceOskra() override;
    uint32_t getType() const override { return 4; }
    void setup(const kit::LaunchOptions& options) override;
    bool logEvent(const std::string& name, const std::string& params) override;
    bool logPurchase(const std::string&, const std::string&, double, const std::string&,
                     const std::string&) override {
        return true;
    }
    bool logAdRevenue(bool, const std::string&, const std::string&, double) override { return true; }
    bool setCustomParam(const std::string& name, const std::string& value) override;
    bool generateInviteLink(const std::map<std::string, std::string>& params,
                            InviteLinkHandler onDone) override;
    bool onContinueUserActivity(const std::string& activity) override;
    bool onOpenURL(const std::string& url, const kit::LaunchOptions& options) override;

    void onConversionData(const sdk::Dict& data) override;
    void onAppOpenAttribution(const sdk::Dict& data) override;

private:
    explicit AnalyticsServiceOskra(PartnerKeys keys) : mKeys(std::move(keys)) {}
    PartnerKeys mKeys;
};

class AnalyticsServiceSocial : public AnalyticsService {
public:
    static std::unique_ptr<AnalyticsServiceSocial> create();
    uint32_t getType() const override { return 3; }
    void setup(const kit::LaunchOptions&) override {}
    bool logEvent(const std::string& name, const std::string& params) override;
    bool logPurchase(const std::string& name, const std::string& productId, double usdAmount,
                     const std::string& transactionId, const std::string& additionalParams) override;
    bool logAdRevenue(bool, const std::string&, const std::string&, double) override { return true; }
    bool setCustomParam(const std::string&, const std::string&) override { return false; }
};

struct GameAnalyticsKeys {
    std::string gameKey, secretKey, buildVersion;
    std::string storeName; // the store purchases are reported for
};

class AnalyticsServiceGameAnalytics : public AnalyticsService {
public:
    static std::unique_ptr<AnalyticsServiceGameAnalytics> create(GameAnalyticsKeys keys);
    uint32_t getType() const override { return 6; }
    void setup(const kit::LaunchOptions& options) override;
    bool logEvent(const std::string& name, const std::string& params) override;
    bool logPurchase(const std::string& name, const std::string& productId, double usdAmount,
                     const std::string& transactionId, const std::string& additionalParams) override;
    bool logAdRevenue(bool isInterstitial, const std::string& adProvider, const std::string& adPlacementId,
                      double usdAmount) override;
    bool setCustomParam(const std::string&, const std::string&) override { return false; }

private:
    explicit AnalyticsServiceGameAnalytics(GameAnalyticsKeys keys) : mKeys(std::move(keys)) {}
    GameAnalyticsKeys mKeys;
};
