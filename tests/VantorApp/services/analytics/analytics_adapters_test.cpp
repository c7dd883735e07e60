#include "TolmarEngine/native/tools/TolmarString.h"
#include "VantorApp/services/analytics/AnalyticsAdapters.h"
#include "platform/kit/run_loop.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using Calls = std::vector<sdk::Call>;

struct FixedConsent : ConsentService {
    explicit FixedConsent(bool required) : mRequired(required) {}
    void init(std::function<void()> onSettled) override { onSettled(); }
    void showPreferences() override {}
    bool getFlagValue(int32_t flag) override { return flag == 0 && mRequired; }
    std::set<std::string> getEnabledVendorsIds() override { return {"vendor-ads"}; }
    bool mRequired;
};

class AnalyticsAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        kit::RunLoop::main().bindToCurrentThread();
    }
    void TearDown() override {
        mCenter.reset();
        platform::testing::resetAll();
    }
    // A centre over the analytics and crash adapters of an SDK not yet configured.
    void startAnalytics(bool consentRequired, bool configFile = true) {
        sdk::testing::reset();
        sdk::analytics::testing::setHasDefaultApp(false);
        sdk::analytics::testing::setConfigFilePresent(configFile);
        std::vector<std::unique_ptr<AnalyticsService>> services;
        const AnalyticsConsentVendors vendors{"vendor-analytics", "vendor-ads"};
        services.push_back(AnalyticsServiceAnalyticsSdk::create(vendors));
        mCenter = std::make_unique<AnalyticsCenter>(
            std::move(services), CrashReportServiceAnalyticsSdk::create(vendors),
            std::make_unique<FixedConsent>(consentRequired), kit::LaunchOptions{}, nullptr);
    }
    std::unique_ptr<AnalyticsCenter> mCenter;
};

TEST_F(AnalyticsAdaptersTest, ParameterTextsBecomeEventsAndCrashKeys) {
    startAnalytics(false);
    EXPECT_EQ(
        platform::logAnalyticsEvent(0, "buy", "item_id_for_items_array|a|item_id_for_items_array|b|list|x"),
        1);
    EXPECT_EQ(platform::logPurchase(0, "purchase", "gems_100", 0.99, "T1", ""), 1);
    EXPECT_EQ(platform::setCrashReportParams("tolmar_account_id|42|level|7"), 1);
    EXPECT_EQ(platform::setAnalyticsParam(0, "tolmar_session_timeout_ms", "1800000"), 1);
    auto analytics = sdk::Recorder::calls("analytics");
    ASSERT_GE(analytics.size(), 5u);
    EXPECT_EQ(analytics[2],
              (sdk::Call{"analytics",
                         "logEvent",
                         {"buy", R"({"items":[{"item_id":"a"},{"item_id":"b"}],"list":"x"})"}}));
    EXPECT_EQ(
        analytics[3],
        (sdk::Call{"analytics",
                   "logEvent",
                   {"purchase", R"({"product_id":"gems_100","transaction_id":"T1","usd_amount":"0.99"})"}}));
    EXPECT_EQ(analytics[4], (sdk::Call{"analytics", "setSessionTimeout", {"1800"}}));
    EXPECT_EQ(analytics.size(), 5u) << "no user property for the session time-out";
    EXPECT_EQ(sdk::Recorder::calls("crash"), (Calls{{"crash", "setUserId", {"42"}},
                                                    {"crash", "setCustomValue", {"tolmar_account_id", "42"}},
                                                    {"crash", "setCustomValue", {"level", "7"}}}));
}

TEST(SplitParamsTest, PairsInOrderOddLastPartIgnored) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(splitParams(""), Pairs{});
    EXPECT_EQ(splitParams("a"), Pairs{});
    EXPECT_EQ(splitParams("a|b|c"), (Pairs{{"a", "b"}}));
    EXPECT_EQ(splitParams("a||c|d"), (Pairs{{"a", ""}, {"c", "d"}}));
}

TEST_F(AnalyticsAdaptersTest, MissingConfigurationFileDisablesAnalyticsAndCrashes) {
    startAnalytics(false, /*configFile=*/false);
    EXPECT_EQ(platform::logAnalyticsEvent(0, "e", ""), 0);
    EXPECT_EQ(platform::setAnalyticsParam(0, "level", "1"), 0);
    EXPECT_EQ(platform::logCrashReport("line"), 0);
    EXPECT_EQ(platform::setCrashReportParams("a|b"), 0);
    EXPECT_TRUE(sdk::Recorder::calls("crash").empty());
}

TEST_F(AnalyticsAdaptersTest, ConsentMapFollowsTheEnabledVendorsOnlyWhenRequired) {
    startAnalytics(true);
    EXPECT_EQ(sdk::Recorder::calls("analytics").back(),
              (sdk::Call{"analytics",
                         "setConsent",
                         {"ad_personalization=granted,ad_storage=granted,ad_user_data=granted,analytics_"
                          "storage=denied"}}));
    mCenter.reset();
    startAnalytics(false);
    for (const sdk::Call& call : sdk::Recorder::calls()) {
        EXPECT_NE(call.op, "setConsent");
    }
}

// The conversion data must read back as the same dictionary in Python's json.
TEST_F(AnalyticsAdaptersTest, ConversionDataTypesAndJson) {
    static std::vector<std::pair<int, std::string>> sReceived;
    sReceived.clear();
    std::vector<std::unique_ptr<AnalyticsService>> services;
    services.push_back(AnalyticsServiceOskra::create({"1", "secret", "dev", "123", "abcd"}));
    mCenter = std::make_unique<AnalyticsCenter>(std::move(services), nullptr, nullptr, kit::LaunchOptions{},
                                                nullptr);
    platform::setConversionDataCallback(
        [](platform::ConversionDataType type, const char* json) { sReceived.emplace_back(type, json); });
    sdk::testing::deliverOnFrameworkThread(true);
    sdk::partner::testing::deliverConversion({{"af_status", "Organic"}, {"quote", "a\"b"}});
    sdk::partner::testing::deliverConversion({{"af_status", "Non-organic"}, {"media_source", "x"}});
    sdk::partner::testing::deliverAppOpen({{"link", "https://l/?a=1&b=é"}});
    kit::RunLoop::main().runUntilIdle();
    ASSERT_EQ(sReceived.size(), 3u);
    EXPECT_EQ(sReceived[0].first, 2);
    EXPECT_EQ(sReceived[1].first, 0);
    EXPECT_EQ(sReceived[2].first, 1);

    const std::string path = test_support::binaryDir() + "/conversion_data.json";
    std::ofstream(path) << "[" << sReceived[0].second << "," << sReceived[1].second << ","
                        << sReceived[2].second << "]";
    const std::string script =
        "import json,sys; d=json.load(open(sys.argv[1],encoding='utf-8')); "
        "sys.exit(0 if "
        "d==[{'af_status':'Organic','quote':'a\\\"b'},{'af_status':'Non-organic','media_source':'x'},"
        "{'link':'https://l/?a=1&b=\\u00e9'}] else 1)";
    const std::string command = std::string(TOLMAR_SYSTEM_PYTHON) + " -c \"" + script + "\" " + path;
    EXPECT_EQ(std::system(command.c_str()), 0) << sReceived[0].second;
}

TEST_F(AnalyticsAdaptersTest, PartnerInviteLinkAndUserId) {
    std::vector<std::unique_ptr<AnalyticsService>> services;
    services.push_back(AnalyticsServiceOskra::create({"1", "secret", "dev", "123", "abcd"}));
    mCenter = std::make_unique<AnalyticsCenter>(std::move(services), nullptr, nullptr, kit::LaunchOptions{},
                                                nullptr);
    EXPECT_EQ(sdk::Recorder::calls("partner")[1],
              (sdk::Call{"partner", "start", {"1", "secret", "true", "dev", "123", "abcd"}}));
    EXPECT_EQ(platform::setAnalyticsParam(4, "tolmar_account_id", "42"), 1);
    EXPECT_EQ(sdk::Recorder::calls("partner").back(), (sdk::Call{"partner", "setUserId", {"42"}}));

    static std::pair<int, std::string> sLink;
    sLink = {-1, ""};
    sdk::partner::testing::nextInviteLink("https://invite/abc");
    sdk::testing::deliverOnFrameworkThread(true);
    EXPECT_EQ(platform::generateInviteLink(R"({"channel":"chat"})",
                                           [](int result, const String& link) {
                                               sLink = {result, link.data()};
                                           }),
              1);
    EXPECT_EQ(sLink.first, -1) << "the completion waits for the main queue";
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(sLink, (std::pair<int, std::string>{1, "https://invite/abc"}));
}

TEST_F(AnalyticsAdaptersTest, SocialAndGameAnalyticsServices) {
    std::vector<std::unique_ptr<AnalyticsService>> services;
    services.push_back(AnalyticsServiceSocial::create());
    services.push_back(AnalyticsServiceGameAnalytics::create({"game", "secret", "1.2.3", "store"}));
    mCenter = std::make_unique<AnalyticsCenter>(std::move(services), nullptr, nullptr, kit::LaunchOptions{},
                                                nullptr);
    EXPECT_EQ(sdk::Recorder::calls("gameanalytics")[0],
              (sdk::Call{"gameanalytics", "initialize", {"game", "secret", "iOS Native", "1.2.3"}}));
    EXPECT_EQ(platform::logPurchase(3, "buy", "gems_100", 0.99, "T1", ""), 1);
    EXPECT_EQ(platform::logPurchase(6, "buy", "gems_100", 0.5, "T1", ""), 1);
    EXPECT_EQ(platform::logAnalyticsEvent(6, "e", ""), 1);
    EXPECT_EQ(platform::setAnalyticsParam(3, "a", "b"), 0);
    EXPECT_EQ(sdk::Recorder::calls("social").back(),
              (sdk::Call{"social", "logPurchase", {"0.99", "USD", "gems_100"}}));
    EXPECT_EQ(sdk::Recorder::calls("gameanalytics").back(),
              (sdk::Call{"gameanalytics", "purchase", {"store", "USD", "0.5", "gems_100", "Currencies"}}));
}

} // namespace
