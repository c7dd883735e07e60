// The start-up through the controller's hooks with recording services: the
// consent gate, the centres and their order, activation, URLs, pushes, the
// loading label, ads at the end of the initial loading, and invalidate.
#include "TolmarEngine/native/platform.h"
#include "platform/kit/run_loop.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"

namespace start_up_test {

using shell_test::ShellTest;

// What the recording services saw, in order.
std::vector<std::string> gTrace;

class TracingAnalytics : public AnalyticsService {
public:
    explicit TracingAnalytics(std::string name, bool handlesUrls = false)
        : mName(std::move(name)), mHandlesUrls(handlesUrls) {}
    uint32_t getType() const override { return 0; }
    void setup(const kit::LaunchOptions&) override { gTrace.push_back(mName + " setup"); }
    void onActivate() override {
        gTrace.push_back(mName + " activate" +
                         (kit::Application::shared().hasBackgroundTask() ? " with task" : ""));
    }
    bool logEvent(const std::string&, const std::string&) override { return true; }
    bool logPurchase(const std::string&, const std::string&, double, const std::string&,
                     const std::string&) override {
        return true;
    }
    bool logAdRevenue(bool, const std::string&, const std::string&, double) override { return true; }
    bool setCustomParam(const std::string&, const std::string&) override { return true; }
    bool onOpenURL(const std::string& url, const kit::LaunchOptions&) override {
        gTrace.push_back(mName + " url " + url);
        return mHandlesUrls;
    }
    bool onContinueUserActivity(const std::string& activity) override {
        gTrace.push_back(mName + " activity " + activity);
        return mHandlesUrls;
    }

private:
    std::string mName;
    bool mHandlesUrls;
};

class TracingCrashReports : public CrashReportService {
public:
    void setup() override {}
    bool setParams(const std::string&) override { return true; }
    bool logMessage(const std::string& text) override {
        gTrace.push_back("crash " + text);
        return true;
    }
};

// Settles when the test says so.
class HeldConsent : public ConsentService {
public:
    static std::function<void()> gSettle;
    void init(std::function<void()> onSettled) override { gSettle = std::move(onSettled); }
    void showPreferences() override {}
    bool getFlagValue(int32_t) override { return false; }
    std::set<std::string> getEnabledVendorsIds() override { return {}; }
};
std::function<void()> HeldConsent::gSettle;

class TracingSocial : public SocialService {
public:
    explicit TracingSocial(bool handlesUrls = false) : mHandlesUrls(handlesUrls) {}
    void setup(SocialServiceDelegate*, const kit::LaunchOptions&) override {
        gTrace.push_back(std::string("social setup, notifications centre ") +
                         (NotificationsCenter::get() ? "made" : "missing"));
    }
    void onActivate() override { gTrace.push_back("social activate"); }
    bool handleOpenURL(const std::string& url, const kit::LaunchOptions&) override {
        gTrace.push_back("social url " + url);
        return mHandlesUrls;
    }
    bool login() override { return false; }
    bool logout() override { return false; }
    bool share(const std::string&, const std::string&) override { return false; }

private:
    bool mHandlesUrls;
};

class TracingAds : public AdService {
public:
    int32_t getType() const override { return 4; }
    void setup(kit::ViewController*, AdServiceDelegate*) override { gTrace.push_back("ads setup"); }
    bool prepare(const std::string&, int32_t) override { return false; }
    bool isReadyToShow(const std::string&, int32_t) override { return false; }
    bool show(const std::string&, int32_t) override { return false; }
    bool doAction(const std::string&) override { return false; }
};

class StartUpTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        gTrace.clear();
        HeldConsent::gSettle = nullptr;
        hooks.analyticsServices = [this] {
            std::vector<std::unique_ptr<AnalyticsService>> services;
            services.push_back(std::make_unique<TracingAnalytics>("analytics", analyticsHandlesUrls));
            return services;
        };
        hooks.crashReportService = [] { return std::make_unique<TracingCrashReports>(); };
        hooks.socialService = [this] { return std::make_unique<TracingSocial>(socialHandlesUrls); };
        hooks.adServices = [] {
            gTrace.push_back(std::string("ad services, purchase centre ") +
                             (PurchaseCenter::get() ? "made" : "missing") + ", game centre " +
                             (GameCenter::get() ? "made" : "missing"));
            std::vector<std::unique_ptr<AdService>> services;
            services.push_back(std::make_unique<TracingAds>());
            return services;
        };
    }
    void TearDown() override {
        ShellTest::TearDown();
        HeldConsent::gSettle = nullptr;
    }

    bool analyticsHandlesUrls = false;
    bool socialHandlesUrls = false;
};

TEST_F(StartUpTest, WithoutConsentTheCentresAndTheEngineStartInsideTheLaunchInOrder) {
    launch();
    EXPECT_EQ(hooks.engineInits, 1);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"analytics setup", "social setup, notifications centre made",
                                                "ad services, purchase centre made, game centre missing",
                                                "analytics activate", "social activate"}));
    TolmarViewController* c = controller();
    EXPECT_TRUE(c->analyticsCenter && c->notificationsCenter && c->socialCenter && c->purchaseCenter &&
                c->adCenter && c->gameCenter);

    // The delegate's launch steps reach the crash log on the caller's thread;
    // "Init view" came before there was a centre to write it.
    gTrace.clear();
    platform::setLaunchStep("Update configs");
    EXPECT_EQ(gTrace, (std::vector<std::string>{"crash launch_step_update_configs"}));
}

TEST_F(StartUpTest, TheEngineWaitsForConsentAndAnEarlierActivationIsHarmless) {
    hooks.consentService = [] { return std::make_unique<HeldConsent>(); };
    launch();
    ASSERT_TRUE(HeldConsent::gSettle);
    EXPECT_EQ(app::getInitCount(), 0u);
    EXPECT_EQ(hooks.engineInits, 0);
    EXPECT_FALSE(controller()->socialCenter);
    EXPECT_EQ(hooks.launchSteps, (std::vector<std::string>{"Init Consent"}));

    HeldConsent::gSettle();
    EXPECT_NE(app::getInitCount(), 0u);
    EXPECT_EQ(hooks.engineInits, 1);
    // The activation that came first is given again to the started engine.
    EXPECT_TRUE(app::isActive());
    EXPECT_TRUE(engineView()->isAnimating());
    EXPECT_EQ(gTrace.back(), "social activate");
}

TEST_F(StartUpTest, UrlsAskBothCentresAndActivitiesTheAnalyticsCentre) {
    struct Case {
        bool analytics, social, expected;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        analyticsHandlesUrls = c.analytics;
        socialHandlesUrls = c.social;
        launch();
        gTrace.clear();
        EXPECT_EQ(delegate->applicationOpenURL(app(), "vantor://invite", {}), c.expected);
        EXPECT_EQ(gTrace,
                  (std::vector<std::string>{"analytics url vantor://invite", "social url vantor://invite"}));
        EXPECT_EQ(delegate->applicationContinueUserActivity(app(), "https://example.org/x"), c.analytics);
        terminate();
        gTrace.clear();
    }
    // Before launch and after termination nobody is asked.
    shell_test::TestAppDelegate bare(hooks);
    EXPECT_FALSE(bare.applicationOpenURL(app(), "vantor://invite", {}));
    EXPECT_TRUE(gTrace.empty());
}

TEST_F(StartUpTest, ARemotePushReachesTheCentreThenCompletesWithNoData) {
    launch();
    std::vector<int> results;
    delegate->applicationDidReceiveRemoteNotification(app(), {{"push_id", "42"}},
                                                      [&](int result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<int>{1});
    // Without a completion handler nothing more happens.
    delegate->applicationDidReceiveRemoteNotification(app(), {{"push_id", "43"}}, nullptr);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(StartUpTest, LoadingProgressShowsWholePercents) {
    launch();
    kit::RunLoop::main().runFor(1.0);
    ASSERT_TRUE(controller()->loadingText());
    for (const auto& [progress, text] : std::vector<std::pair<int, std::string>>{
             {9999, "Loading 99%"}, {10000, "Loading 100%"}, {50, "Loading 0%"}}) {
        platform::setInitialLoadingProgress(progress);
        EXPECT_EQ(controller()->loadingText()->text, text);
    }
}

TEST_F(StartUpTest, AdsStartAtTheEndOfTheInitialLoadingUnlessStartedByRequest) {
    for (bool manual : {true, false}) {
        hooks.manualAds = manual;
        launch();
        gTrace.clear();
        platform::onInitialLoadingComplete();
        EXPECT_EQ(gTrace, manual ? std::vector<std::string>{} : std::vector<std::string>{"ads setup"});
        terminate();
    }
}

TEST_F(StartUpTest, AHeldBackgroundTaskEndsBeforeTheCentresHearTheActivation) {
    launch();
    platform::install::getBackgroundRunTime([] { return 5.0; });
    resign();
    resign();
    EXPECT_TRUE(app().hasBackgroundTask());
    gTrace.clear();
    activate();
    EXPECT_EQ(gTrace.front(), "analytics activate");
}

TEST_F(StartUpTest, InvalidateShutsTheEngineDownAndClearsEveryCentre) {
    launch();
    std::shared_ptr<TolmarViewController> keep = delegate->viewController;
    keep->invalidate();
    EXPECT_EQ(app::getInitCount(), 0u);
    EXPECT_EQ(hooks.engineShutdowns, 1);
    EXPECT_FALSE(keep->purchaseCenter || keep->adCenter || keep->gameCenter || keep->analyticsCenter ||
                 keep->notificationsCenter || keep->socialCenter);
    EXPECT_FALSE(AnalyticsCenter::get() || PurchaseCenter::get() || GameCenter::get() || AdCenter::get() ||
                 SocialCenter::get() || NotificationsCenter::get());
}

} // namespace start_up_test
