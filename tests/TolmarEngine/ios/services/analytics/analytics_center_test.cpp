#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> gJournal;

struct FakeService : AnalyticsService {
    FakeService(uint32_t type, bool handles = false) : mType(type), mHandles(handles) {}
    uint32_t getType() const override { return mType; }
    void setup(const kit::LaunchOptions&) override { note("setup"); }
    void onActivate() override { note("activate"); }
    bool logEvent(const std::string& name, const std::string& params) override {
        return note("event " + name + " " + params);
    }
    bool logPurchase(const std::string& name, const std::string& productId, double, const std::string&,
                     const std::string&) override {
        return note("purchase " + name + " " + productId);
    }
    bool logAdRevenue(bool, const std::string&, const std::string&, double) override {
        return note("revenue");
    }
    bool setCustomParam(const std::string& name, const std::string& value) override {
        return note("param " + name + "=" + value);
    }
    bool generateInviteLink(const std::map<std::string, std::string>& params,
                            InviteLinkHandler onDone) override {
        note("invite " + params.at("channel"));
        onDone(1, "https://invite/1");
        return true;
    }
    bool onContinueUserActivity(const std::string&) override { return note("activity") && mHandles; }
    bool onOpenURL(const std::string&, const kit::LaunchOptions&) override { return note("url") && mHandles; }
    bool note(const std::string& what) {
        gJournal.push_back(std::to_string(mType) + " " + what);
        return true;
    }
    uint32_t mType;
    bool mHandles;
};

struct FakeCrash : CrashReportService {
    void setup() override { gJournal.push_back("crash setup"); }
    bool setParams(const std::string& text) override {
        return gJournal.push_back("crash params " + text), true;
    }
    bool logMessage(const std::string& text) override {
        return gJournal.push_back("crash log " + text), true;
    }
};

struct FakeConsent : ConsentService {
    void init(std::function<void()> onSettled) override { settle = std::move(onSettled); }
    void showPreferences() override { gJournal.push_back("consent preferences"); }
    bool getFlagValue(int32_t flag) override { return flag == 3; }
    std::set<std::string> getEnabledVendorsIds() override { return {"v"}; }
    std::function<void()> settle;
};

std::vector<std::unique_ptr<AnalyticsService>>
services(std::initializer_list<std::pair<uint32_t, bool>> types) {
    std::vector<std::unique_ptr<AnalyticsService>> out;
    for (auto [type, handles] : types) {
        out.push_back(std::make_unique<FakeService>(type, handles));
    }
    return out;
}

std::vector<std::pair<int, std::string>> gConversions;
void receiveConversion(platform::ConversionDataType type, const char* json) {
    gConversions.emplace_back(type, json);
}

class AnalyticsCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        gConversions.clear();
    }
};

TEST_F(AnalyticsCenterTest, WithoutConsentEverythingIsSetUpInsideTheCreation) {
    AnalyticsCenter center(services({{0, false}, {4, false}}), std::make_unique<FakeCrash>(), nullptr, {},
                           [] { gJournal.push_back("complete"); });
    EXPECT_EQ(gJournal, (std::vector<std::string>{"crash setup", "0 setup", "4 setup", "complete"}));
    EXPECT_EQ(AnalyticsCenter::get(), &center);
}

TEST_F(AnalyticsCenterTest, ConsentHoldsTheSetUpUntilSettled) {
    auto consent = std::make_unique<FakeConsent>();
    FakeConsent* consentService = consent.get();
    AnalyticsCenter center(services({{0, false}}), std::make_unique<FakeCrash>(), std::move(consent), {},
                           [] { gJournal.push_back("complete"); });
    EXPECT_TRUE(gJournal.empty());
    consentService->settle();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"crash setup", "0 setup", "complete"}));

    bool flag = false;
    EXPECT_EQ(platform::getConsentFlag(3, &flag), 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(platform::getConsentFlag(0, &flag), 1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(center.getConsentEnabledVendorsIds(), std::set<std::string>{"v"});
}

TEST_F(AnalyticsCenterTest, RoutesEachRequestToTheServiceOfItsType) {
    AnalyticsCenter center(services({{0, false}, {3, false}, {4, false}, {6, false}}), nullptr, nullptr, {},
                           {});
    gJournal.clear();
    for (int type : {0, 3, 4, 6}) {
        EXPECT_EQ(platform::logAnalyticsEvent(type, "e", "k|v"), 1) << type;
        EXPECT_EQ(gJournal.back(), std::to_string(type) + " event e k|v");
    }
    gJournal.clear();
    EXPECT_EQ(platform::logAnalyticsEvent(1, "e", ""), 0);
    EXPECT_EQ(platform::logPurchase(5, "buy", "p", 0.99, "T1", ""), 0);
    EXPECT_TRUE(gJournal.empty());
    EXPECT_EQ(platform::logPurchase(6, "buy", "gems", 0.99, "T1", ""), 1);
    EXPECT_EQ(platform::setAnalyticsParam(0, "level", "7"), 1);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"6 purchase buy gems", "0 param level=7"}));
}

TEST_F(AnalyticsCenterTest, MissingOrEmptyTextsSendNothing) {
    AnalyticsCenter center(services({{0, false}, {4, false}}), std::make_unique<FakeCrash>(), nullptr, {},
                           {});
    gJournal.clear();
    EXPECT_EQ(platform::logAnalyticsEvent(0, "", "x"), 0);
    EXPECT_EQ(platform::logAnalyticsEvent(0, nullptr, "x"), 0);
    EXPECT_EQ(platform::logAnalyticsEvent(0, "e", nullptr), 0);
    EXPECT_EQ(platform::logPurchase(0, "buy", nullptr, 1.0, "T", ""), 0);
    EXPECT_EQ(platform::logPurchase(0, "buy", "p", 1.0, nullptr, ""), 0);
    EXPECT_EQ(platform::setAnalyticsParam(0, "", "v"), 0);
    EXPECT_EQ(platform::setCrashReportParams(""), 0);
    EXPECT_EQ(platform::logCrashReport(nullptr), 0);
    test_support::logs().expectLog("Invite link parameters are not a JSON object");
    for (const char* text : {"not json", "[1,2]", "\"text\""}) {
        EXPECT_EQ(platform::generateInviteLink(text, nullptr), 0) << text;
    }
    EXPECT_TRUE(gJournal.empty());
}

TEST_F(AnalyticsCenterTest, InviteLinkReachesThePartnerService) {
    AnalyticsCenter center(services({{0, false}, {4, false}}), nullptr, nullptr, {}, {});
    static int sResult;
    static std::string sLink;
    EXPECT_EQ(platform::generateInviteLink(R"({"channel":"chat","n":2})",
                                           [](int result, const String& link) {
                                               sResult = result;
                                               sLink = link.data();
                                           }),
              1);
    EXPECT_EQ(gJournal.back(), "4 invite chat");
    EXPECT_EQ(sResult, 1);
    EXPECT_EQ(sLink, "https://invite/1");
}

TEST_F(AnalyticsCenterTest, EveryServiceHearsURLsAndActivities) {
    {
        AnalyticsCenter center(services({{0, true}, {3, false}, {4, false}}), nullptr, nullptr, {}, {});
        gJournal.clear();
        EXPECT_TRUE(center.onOpenURL("app://x", {}));
        EXPECT_TRUE(center.onContinueUserActivity("activity"));
        EXPECT_EQ(gJournal, (std::vector<std::string>{"0 url", "3 url", "4 url", "0 activity", "3 activity",
                                                      "4 activity"}));
    }
    AnalyticsCenter center(services({{3, false}}), nullptr, nullptr, {}, {});
    EXPECT_FALSE(center.onOpenURL("app://x", {}));
}

TEST_F(AnalyticsCenterTest, ConversionDataWaitsForTheReceiver) {
    AnalyticsCenter center(services({}), nullptr, nullptr, {}, {});
    center.onConversionData(platform::NonOrganicInstall, "{\"a\":1}");
    center.onConversionData(platform::NonOrganicInstall, "{\"a\":2}");
    EXPECT_TRUE(gConversions.empty());
    EXPECT_EQ(platform::setConversionDataCallback(&receiveConversion), 1);
    EXPECT_EQ(gConversions, (std::vector<std::pair<int, std::string>>{{0, "{\"a\":2}"}}));
    center.onConversionData(platform::AppOpenAttribution, "{}");
    EXPECT_EQ(gConversions.back(), (std::pair<int, std::string>{1, "{}"}));
    EXPECT_EQ(gConversions.size(), 2u);
}

TEST_F(AnalyticsCenterTest, LaunchStepsAndCrashParamsGoToTheCrashLog) {
    AnalyticsCenter center(services({}), std::make_unique<FakeCrash>(), nullptr, {}, {});
    gJournal.clear();
    center.setLaunchStepInfo("Update configs");
    EXPECT_EQ(platform::setCrashReportParams("tolmar_account_id|42"), 1);
    EXPECT_EQ(platform::logCrashReport("line"), 1);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"crash log launch_step_update_configs",
                                                  "crash params tolmar_account_id|42", "crash log line"}));
}

TEST_F(AnalyticsCenterTest, DestructionRestoresEveryDefault) {
    {
        AnalyticsCenter center(services({{0, false}}), std::make_unique<FakeCrash>(),
                               std::make_unique<FakeConsent>(), {}, {});
    }
    EXPECT_EQ(AnalyticsCenter::get(), nullptr);
    bool flag = true;
    EXPECT_EQ(platform::getConsentFlag(3, &flag), 0);
    EXPECT_EQ(platform::logAnalyticsEvent(0, "e", ""), 0);
    EXPECT_EQ(platform::logPurchase(0, "e", "p", 1, "t", ""), 0);
    EXPECT_EQ(platform::setAnalyticsParam(0, "n", "v"), 0);
    EXPECT_EQ(platform::setConversionDataCallback(&receiveConversion), 0);
    EXPECT_EQ(platform::generateInviteLink("{}", nullptr), 0);
    EXPECT_EQ(platform::setCrashReportParams("a|b"), 0);
    EXPECT_EQ(platform::logCrashReport("x"), 0);
    platform::showConsentPreferences();
    EXPECT_TRUE(gJournal.empty());
}

TEST(AnalyticsCenterDeathTest, SecondCentreFails) {
    AnalyticsCenter center(services({}), nullptr, nullptr, {}, {});
    EXPECT_DEATH(AnalyticsCenter(services({}), nullptr, nullptr, {}, {}), "gInstance");
}

} // namespace
