// A launched shell for tests: a scratch home and bundle, a device profile, and
// an application delegate whose controller records its hooks. Launch, the
// notices and termination are sent as the host sends them. Main thread.
#pragma once

#include "TolmarEngine/ios/app/TolmarAppDelegate.h"
#include "TolmarEngine/ios/app/TolmarView.h"
#include "TolmarEngine/ios/app/TolmarViewController.h"
#include "TolmarEngine/native/app.h"
#include "platform/kit/application.h"
#include "platform/kit/device_profile.h"
#include "platform/kit/screen.h"
#include "platform/kit/storage.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell_test {

struct Hooks {
    std::vector<std::string> launchSteps;
    int engineInits = 0;
    int engineShutdowns = 0;
    // The services the controller's hooks answer; none when not set.
    std::function<std::vector<std::unique_ptr<AnalyticsService>>()> analyticsServices;
    std::function<std::unique_ptr<CrashReportService>()> crashReportService;
    std::function<std::unique_ptr<ConsentService>()> consentService;
    std::function<std::unique_ptr<SocialService>()> socialService;
    std::function<std::vector<std::unique_ptr<AdService>>()> adServices;
    bool manualAds = false;
};

class RecordingViewController : public TolmarViewController {
public:
    explicit RecordingViewController(Hooks& hooks) : mHooks(hooks) {}
    void setLaunchStepInfo(const std::string& text) override { mHooks.launchSteps.push_back(text); }
    std::vector<std::unique_ptr<AnalyticsService>> getAnalyticsServices() override {
        return mHooks.analyticsServices ? mHooks.analyticsServices()
                                        : TolmarViewController::getAnalyticsServices();
    }
    std::unique_ptr<CrashReportService> getCrashReportService() override {
        return mHooks.crashReportService ? mHooks.crashReportService() : nullptr;
    }
    std::unique_ptr<ConsentService> getConsentService() override {
        return mHooks.consentService ? mHooks.consentService() : nullptr;
    }
    std::unique_ptr<SocialService> getSocialService() override {
        return mHooks.socialService ? mHooks.socialService() : nullptr;
    }
    std::vector<std::unique_ptr<AdService>> getAdServices() override {
        return mHooks.adServices ? mHooks.adServices() : TolmarViewController::getAdServices();
    }
    bool isManualInitAds() override { return mHooks.manualAds; }
    void onEngineInit() override { ++mHooks.engineInits; }
    void onEngineShutdown() override { ++mHooks.engineShutdowns; }
    bool canUseMetalAPI() override { return useMetal; }
    bool useMetal = true;

private:
    Hooks& mHooks;
};

class TestAppDelegate : public TolmarAppDelegate {
public:
    explicit TestAppDelegate(Hooks& hooks) : mHooks(hooks) {}
    std::shared_ptr<TolmarViewController> createViewController() override {
        auto controller = std::make_shared<RecordingViewController>(mHooks);
        controller->useMetal = useMetal;
        return controller;
    }
    bool useMetal = true;

private:
    Hooks& mHooks;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        scratch = test_support::makeTempDir("shell-test-").string();
        ASSERT_TRUE(kit::driver::setHomeDirectory(scratch + "/home"));
        // The bundle holds the shipped data folder, as the game's does.
        std::filesystem::create_directories(scratch + "/bundle");
        std::filesystem::create_directory_symlink(test_support::sourceDir() + "/data",
                                                  scratch + "/bundle/data");
        kit::driver::setBundle(scratch + "/bundle", "org.example.shell", {});
        kit::driver::setLocalizedStrings({{"Loading", "Loading"}});
    }

    void TearDown() override {
        terminate();
        if (app::getInitCount() != 0)
            app::shutdown();
        app::setServerSettingsHook(nullptr);
        platform::testing::resetAll();
        std::filesystem::remove_all(scratch);
    }

    void useProfile(const char* name) { kit::driver::setDeviceProfile(*kit::deviceProfileNamed(name)); }

    // Launch, the window appearing, the first activation. The engine's
    // protocol client starts with a base URL, as the game would give it.
    // No server listens there, so the start's remote-config check may fail
    // to connect while a test runs.
    void launch(bool useMetal = true) {
        test_support::logs().expectLog("Config update request was failed with error code '-101'");
        app::setServerSettingsHook(
            [](app::ServerSettings* settings) { settings->serverURL = "https://localhost/"; });
        delegate = std::make_unique<TestAppDelegate>(hooks);
        delegate->useMetal = useMetal;
        kit::driver::setDelegate(delegate.get());
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app(), {}));
        delegate->window->rootViewController->viewWillAppear(false);
        activate();
    }
    void activate() {
        kit::driver::setApplicationState(kit::Application::State::Active);
        delegate->applicationDidBecomeActive(app());
    }
    void resign() {
        kit::driver::setApplicationState(kit::Application::State::Inactive);
        delegate->applicationWillResignActive(app());
    }
    void terminate() {
        if (!delegate)
            return;
        delegate->applicationWillTerminate(app());
        kit::driver::setDelegate(nullptr);
        delegate.reset();
    }

    static kit::Application& app() { return kit::Application::shared(); }
    TolmarViewController* controller() const { return delegate ? delegate->viewController.get() : nullptr; }
    static TolmarView* engineView() { return TolmarView::get(); }

    std::string scratch;
    Hooks hooks;
    std::unique_ptr<TestAppDelegate> delegate;
};

} // namespace shell_test
