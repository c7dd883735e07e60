#include "VantorApp/services/analytics/AnalyticsAdapters.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/json.h"
#include "platform/kit/run_loop.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr const char* kAccountIdParam = "tolmar_account_id";
constexpr const char* kSessionTimeoutParam = "tolmar_session_timeout_ms";
constexpr const char* kItemsArrayParam = "item_id_for_items_array";

bool consentRequired() {
    AnalyticsCenter* center = AnalyticsCenter::get();
    return center && center->getConsentFlagValue(0);
}

// Shortest text that reads back as the same number ("0.99").
std::string numberText(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string newUuid() {
    std::random_device device;
    std::mt19937_64 generator(device());
    uint64_t high = generator(), low = generator();
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", unsigned(high >> 32),
                  unsigned(high >> 16) & 0xFFFF, unsigned(high) & 0xFFFF, unsigned(low >> 48),
                  (unsigned long long)(low & 0xFFFFFFFFFFFFull));
    return text;
}

std::string conversionJson(const sdk::Dict& data) {
    json::Value::Object members;
    for (const auto& [key, value] : data) {
        members.emplace(key, json::Value(value));
    }
    return json::Value(std::move(members)).toString();
}

void reportConversion(platform::ConversionDataType type, const sdk::Dict& data) {
    if (AnalyticsCenter* center = AnalyticsCenter::get()) {
        center->onConversionData(type, conversionJson(data));
    }
}

} // namespace

std::vector<std::pair<std::string, std::string>> splitParams(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

void AnalyticsSdkServiceBase::setupSdk() {
    if (sdk::analytics::hasDefaultApp()) {
        mSdkInited = true;
        return;
    }
    if (!sdk::analytics::configFilePresent()) {
        LOG_INFO("Analytics configuration file is missing, analytics is disabled");
        return;
    }
    sdk::analytics::configure();
    sdk::analytics::setUserProperty("uuid", newUuid());
    if (consentRequired()) {
        const std::set<std::string> vendors = AnalyticsCenter::get()->getConsentEnabledVendorsIds();
        auto grant = [&](const std::string& vendor) { return vendors.count(vendor) ? "granted" : "denied"; };
        sdk::analytics::setConsent({{"analytics_storage", grant(mVendors.analyticsStorage)},
                                    {"ad_storage", grant(mVendors.ads)},
                                    {"ad_user_data", grant(mVendors.ads)},
                                    {"ad_personalization", grant(mVendors.ads)}});
    }
    mSdkInited = true;
}

std::unique_ptr<AnalyticsServiceAnalyticsSdk>
AnalyticsServiceAnalyticsSdk::create(AnalyticsConsentVendors vendors) {
    return std::unique_ptr<AnalyticsServiceAnalyticsSdk>(
        new AnalyticsServiceAnalyticsSdk(std::move(vendors)));
}

bool AnalyticsServiceAnalyticsSdk::logEvent(const std::string& name, const std::string& params) {
    if (!mSdkInited || name.empty()) {
        return false;
    }
    json::Value::Object members;
    json::Value::Array items;
    for (auto& [key, value] : splitParams(params)) {
        if (key == kItemsArrayParam) {
            items.emplace_back(json::Value::Object{{"item_id", json::Value(value)}});
        } else {
            members.insert_or_assign(key, json::Value(value));
        }
    }
    if (!items.empty()) {
        members.insert_or_assign("items", json::Value(std::move(items)));
    }
    sdk::analytics::logEvent(name, json::Value(std::move(members)).toString());
    return true;
}

bool AnalyticsServiceAnalyticsSdk::logPurchase(const std::string& name, const std::string& productId,
                                               double usdAmount, const std::string& transactionId,
                                               const std::string& additionalParams) {
    std::string params = "product_id|" + productId + "|usd_amount|" + numberText(usdAmount) +
                         "|transaction_id|" + transactionId;
    if (!additionalParams.empty()) {
        params += "|" + additionalParams;
    }
    return logEvent(name, params);
}

bool AnalyticsServiceAnalyticsSdk::setCustomParam(const std::string& name, const std::string& value) {
    if (!mSdkInited || name.empty()) {
        return false;
    }
    if (name == kAccountIdParam) {
        sdk::analytics::setUserId(value);
    }
    if (name == kSessionTimeoutParam) {
        sdk::analytics::setSessionTimeout(double(std::strtoll(value.c_str(), nullptr, 10)) * 0.001);
    } else {
        sdk::analytics::setUserProperty(name, value);
    }
    return true;
}

std::unique_ptr<CrashReportServiceAnalyticsSdk>
CrashReportServiceAnalyticsSdk::create(AnalyticsConsentVendors vendors) {
    return std::unique_ptr<CrashReportServiceAnalyticsSdk>(
        new CrashReportServiceAnalyticsSdk(std::move(vendors)));
}

bool CrashReportServiceAnalyticsSdk::setParams(const std::string& text) {
    if (!mSdkInited) {
        return false;
    }
    for (const auto& [name, value] : splitParams(text)) {
        if (name == kAccountIdParam) {
            sdk::crash::setUserId(value);
        }
        sdk::crash::setCustomValue(name, value);
    }
    return true;
}

bool CrashReportServiceAnalyticsSdk::logMessage(const std::string& text) {
    if (mSdkInited) {
        sdk::crash::log(text);
    }
    return mSdkInited;
}

std::unique_ptr<AnalyticsServiceOskra> AnalyticsServiceOskra::create(PartnerKeys keys) {
    return std::unique_ptr<AnalyticsServiceOskra>(new AnalyticsServiceOskra(std::move(keys)));
}

AnalyticsServiceOskra::~AnalyticsServiceOskra() {
    sdk::partner::setAttributionDelegate(nullptr);
}

void AnalyticsServiceOskra::setup(const kit::LaunchOptions& options) {
    sdk::partner::didFinishLaunching(options);
    sdk::partner::start(mKeys.appId, mKeys.appSecret, /*autoPayments=*/true, mKeys.developerKey,
                        mKeys.storeAppId, mKeys.inviteTemplateId);
    sdk::partner::setAttributionDelegate(this);
}

bool AnalyticsServiceOskra::logEvent(const std::string& name, const std::string& /*params*/) {
    if (name.empty()) {
        return false;
    }
    sdk::partner::trackEvent(name);
    return true;
}

bool AnalyticsServiceOskra::setCustomParam(const std::string& name, const std::string& value) {
    if (name.empty()) {
        return false;
    }
    if (name == kAccountIdParam) {
        sdk::partner::setUserId(value);
    }
    return true;
}

bool AnalyticsServiceOskra::generateInviteLink(const std::map<std::string, std::string>& params,
                                               InviteLinkHandler onDone) {
    sdk::partner::generateInviteLink(
        params, [onDone](std::optional<std::string> link, std::optional<std::string> error) {
            if (link) {
                LOG_INFO("Invite link generated");
            } else {
                LOG_INFO("Invite link failed: %s", error ? error->c_str() : "");
            }
            kit::RunLoop::main().post([onDone, link] {
                if (onDone) {
                    onDone(link ? 1 : 0, link.value_or(""));
                }
            });
        });
    return true;
}

bool AnalyticsServiceOskra::onContinueUserActivity(const std::string& activity) {
    return sdk::partner::continueUserActivity(activity);
}

bool AnalyticsServiceOskra::onOpenURL(const std::string& url, const kit::LaunchOptions&) {
    return sdk::partner::openURL(url);
}

// Attribution answers may come on any thread; the centre is reached on the main one.
void AnalyticsServiceOskra::onConversionData(const sdk::Dict& data) {
    auto found = data.find("af_status");
    const auto type = found != data.end() && found->second == "Organic" ? platform::OrganicInstall
                                                                        : platform::NonOrganicInstall;
    kit::RunLoop::main().post([type, data] { reportConversion(type, data); });
}

void AnalyticsServiceOskra::onAppOpenAttribution(const sdk::Dict& data) {
    kit::RunLoop::main().post([data] { reportConversion(platform::AppOpenAttribution, data); });
}

std::unique_ptr<AnalyticsServiceSocial> AnalyticsServiceSocial::create() {
    return std::make_unique<AnalyticsServiceSocial>();
}

bool AnalyticsServiceSocial::logEvent(const std::string& name, const std::string& /*params*/) {
    if (name.empty()) {
        return false;
    }
    sdk::social::logEvent(name);
    return true;
}

bool AnalyticsServiceSocial::logPurchase(const std::string&, const std::string& productId, double usdAmount,
                                         const std::string&, const std::string&) {
    sdk::social::logPurchase(usdAmount, "USD", productId);
    return true;
}

std::unique_ptr<AnalyticsServiceGameAnalytics> AnalyticsServiceGameAnalytics::create(GameAnalyticsKeys keys) {
    return std::unique_ptr<AnalyticsServiceGameAnalytics>(new AnalyticsServiceGameAnalytics(std::move(keys)));
}

void AnalyticsServiceGameAnalytics::setup(const kit::LaunchOptions&) {
    sdk::gameanalytics::initialize(mKeys.gameKey, mKeys.secretKey, "iOS Native", mKeys.buildVersion);
}

bool AnalyticsServiceGameAnalytics::logEvent(const std::string& name, const std::string&) {
    return !name.empty();
}

bool AnalyticsServiceGameAnalytics::logPurchase(const std::string&, const std::string& productId,
                                                double usdAmount, const std::string&, const std::string&) {
    sdk::gameanalytics::purchase(mKeys.storeName, "USD", float(usdAmount), productId, "Currencies");
    return true;
}

bool AnalyticsServiceGameAnalytics::logAdRevenue(bool isInterstitial, const std::string& adProvider,
                                                 const std::string& adPlacementId, double usdAmount) {
    sdk::gameanalytics::adEvent(isInterstitial ? "Interstitial" : "Reward", adProvider, adPlacementId,
                                usdAmount);
    return true;
}
