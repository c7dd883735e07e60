// The mediation ad service over the SDK stand-in, on the virtual clock.
#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "VantorApp/services/ad/AdServiceMediation.h"
#include "platform/kit/run_loop.h"
#include "platform/sdk/sdk.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using sdk::admediation::testing::Load;
using sdk::admediation::testing::Show;
using test_support::logs;

struct Delegate : AdServiceDelegate {
    void onServiceLoaded(AdService& service, bool loaded, const std::string& unitId) override {
        EXPECT_EQ(service.getType(), 4);
        this->loaded.emplace_back(loaded, unitId);
    }
    void onServiceShowed(AdService&, bool completed, float revenue) override {
        showed.emplace_back(completed, revenue);
    }
    std::vector<std::pair<bool, std::string>> loaded;
    std::vector<std::pair<bool, float>> showed;
};

struct Consent : ConsentService {
    Consent(bool required, bool personalized) : required(required), personalized(personalized) {}
    void init(std::function<void()> onSettled) override { onSettled(); }
    void showPreferences() override {}
    bool getFlagValue(int32_t flag) override { return flag == 0 ? required : flag == 2 && personalized; }
    std::set<std::string> getEnabledVendorsIds() override { return {}; }
    bool required, personalized;
};

std::vector<std::string> recorded(const std::string& op) {
    std::vector<std::string> out;
    for (const sdk::Call& call : sdk::Recorder::calls("admediation"))
        if (call.op == op)
            out.push_back(call.args.empty() ? "" : call.args[0]);
    return out;
}

class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::resetAll(); }
    void TearDown() override {
        service.reset();
        platform::testing::resetAll();
    }
    // The service set up, its SDK initialised.
    void start() {
        service->setup(nullptr, &delegate);
        run();
    }
    static void run() { kit::RunLoop::main().runUntilIdle(); }
    void showAndRun(const std::string& unit, int format, Show outcome) {
        sdk::admediation::testing::showOutcome(unit, outcome);
        EXPECT_TRUE(service->show(unit, format));
        run();
    }

    Delegate delegate;
    std::unique_ptr<AdServiceMediation> service =
        AdServiceMediation_vantor::create({"test-provider", "TestPlatform"});
};

TEST_F(AdServiceTest, PreparesDuringInitialisationLoadTheLastUnitOfEachFormatAfterIt) {
    EXPECT_FALSE(service->prepare("early", 0));
    sdk::admediation::testing::initCompletesAfter(1.0, {3});
    service->setup(nullptr, &delegate);
    EXPECT_EQ(sdk::Recorder::calls("admediation").back(),
              (sdk::Call{"admediation", "initialize", {"false", "test-provider"}}));
    for (auto [unit, format] : {std::pair{"r1", 0}, {"i1", 1}, {"r2", 0}, {"x", 5}})
        EXPECT_TRUE(service->prepare(unit, format));
    run();
    EXPECT_TRUE(recorded("load").empty());
    kit::RunLoop::main().runFor(1.0);
    EXPECT_EQ(recorded("load"), (std::vector<std::string>{"r2", "i1"}));
    EXPECT_EQ(sdk::Recorder::calls("social").back(),
              (sdk::Call{"social", "setAdvertiserTracking", {"true"}}));
}

TEST_F(AdServiceTest, ARewardedAdRetriesAfterTwoAndFourSecondsThenReportsOnceThenAtOnce) {
    start();
    sdk::admediation::testing::loadOutcomes(
        "r", {Load::fail(204), Load::fail(204), Load::fail(204), Load::fail(7)});
    logs().expectLog("Ad failed to load: r");
    EXPECT_TRUE(service->prepare("r", 0));
    run();
    kit::RunLoop::main().runFor(1.9);
    EXPECT_EQ(recorded("load").size(), 1u);
    kit::RunLoop::main().runFor(0.2);
    run();
    EXPECT_EQ(recorded("load").size(), 2u);
    kit::RunLoop::main().runFor(3.8);
    EXPECT_EQ(recorded("load").size(), 2u);
    kit::RunLoop::main().runFor(0.2);
    run();
    EXPECT_EQ(recorded("load").size(), 3u);
    EXPECT_EQ(delegate.loaded, (std::vector<std::pair<bool, std::string>>{{false, "r"}}));
    service->prepare("r", 0);
    run();
    EXPECT_EQ(delegate.loaded.size(), 2u);
    EXPECT_FALSE(kit::RunLoop::main().nextFireTime().has_value());
}

TEST_F(AdServiceTest, ShowResultsFollowTheRewardAndCarryTheRevenue) {
    start();
    EXPECT_FALSE(service->show("r", 0));
    sdk::admediation::testing::loadOutcomes("r", {Load::success(), Load::success()});
    sdk::admediation::testing::loadOutcomes("i", {Load::success(), Load::success()});
    service->prepare("r", 0);
    service->prepare("i", 1);
    run();
    EXPECT_EQ(delegate.loaded, (std::vector<std::pair<bool, std::string>>{{true, "r"}, {true, "i"}}));
    EXPECT_TRUE(service->isReadyToShow("any unit", 0));
    EXPECT_FALSE(service->isReadyToShow("r", 2));
    showAndRun("r", 0, Show::rewarded(0.5));
    showAndRun("i", 1, Show::closed(0.25));
    EXPECT_FALSE(service->show("i", 1));
    service->prepare("r", 0);
    run();
    logs().expectLog("Ad failed to display: r");
    showAndRun("r", 0, Show::failToDisplay(3));
    EXPECT_EQ(delegate.showed,
              (std::vector<std::pair<bool, float>>{{true, 0.5f}, {false, 0.25f}, {false, 0.0f}}));
}

TEST_F(AdServiceTest, OnlyTheDebuggerActionIsKnown) {
    EXPECT_TRUE(service->doAction("show_mediation_debugger"));
    EXPECT_EQ(recorded("showMediationDebugger").size(), 1u);
    for (const char* action : {"", "show_debugger", "SHOW_MEDIATION_DEBUGGER"})
        EXPECT_FALSE(service->doAction(action)) << action;
}

TEST_F(AdServiceTest, OneBannerShowsOnceTheSdkIsStartedAndAnotherUnitReplacesIt) {
    EXPECT_FALSE(service->showBanner("b1")) << "before the start";
    start();
    EXPECT_FALSE(service->showBanner(""));
    EXPECT_FALSE(service->hideBanner("b1")) << "none shown";
    EXPECT_TRUE(service->showBanner("b1"));
    EXPECT_TRUE(service->showBanner("b2"));
    EXPECT_FALSE(service->hideBanner("b1")) << "no longer the banner";
    EXPECT_TRUE(service->hideBanner("b2"));
    EXPECT_EQ(recorded("showBanner"), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(recorded("hideBanner"), (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(AdServiceTest, ConsentIsPassedOnlyWhereItIsRequired) {
    struct Case {
        bool required, personalized;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{true, true, {"true"}}, Case{true, false, {"false"}}, Case{false, true, {}}}) {
        platform::testing::resetAll();
        AnalyticsCenter analytics({}, nullptr, std::make_unique<Consent>(c.required, c.personalized), {},
                                  nullptr);
        AdServiceMediation::create({})->setup(nullptr, &delegate);
        EXPECT_EQ(recorded("setHasUserConsent"), c.expected) << c.required << c.personalized;
    }
}

TEST_F(AdServiceTest, TheGamesServiceReportsEachImpressionToAnalytics) {
    start();
    sdk::admediation::testing::loadOutcomes("r", {Load::success("NetA")});
    service->prepare("r", 0);
    run();
    showAndRun("r", 0, Show::rewarded(0.5));
    const auto calls = sdk::Recorder::calls("analytics");
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(calls.back().args.size(), 2u);
    EXPECT_EQ(calls.back().args[0], "ad_impression");
    EXPECT_EQ(nlohmann::json::parse(calls.back().args[1]), (nlohmann::json{{"ad_platform", "TestPlatform"},
                                                                           {"ad_source", "NetA"},
                                                                           {"ad_format", "REWARDED"},
                                                                           {"ad_unit_name", "r"},
                                                                           {"currency", "USD"},
                                                                           {"value", 0.5}}));

    service.reset();
    platform::testing::resetAll();
    auto plain = AdServiceMediation::create({});
    plain->setup(nullptr, &delegate);
    run();
    sdk::admediation::testing::loadOutcomes("r", {Load::success("NetA")});
    plain->prepare("r", 0);
    run();
    sdk::admediation::testing::showOutcome("r", Show::rewarded(0.5));
    plain->show("r", 0);
    run();
    EXPECT_TRUE(sdk::Recorder::calls("analytics").empty());
}

} // namespace
