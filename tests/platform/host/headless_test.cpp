#include "TolmarEngine/native/core/work_in_flight.h"
#include "platform/host/alert_view.h"
#include "platform/host/host.h"
#include "platform/kit/application.h"
#include "platform/kit/run_loop.h"
#include "platform/metal/png_image.h"
#include "platform/sdk/admediation.h"
#include "platform/testing/reset_all.h"
#include "tests/platform/host/host_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

using test_support::logs;

namespace {

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        options.headless = true;
        options.homeDir = scratch.path + "/home";
        options.bundleDir = scratch.path;
        options.fixedStep = 0.05;
    }

    int run(const std::string& scenario = "") {
        if (!scenario.empty()) {
            options.touchesFile = scratch.path + "/scenario.txt";
            std::ofstream(options.touchesFile) << scenario;
        }
        return host::run(options, {"org.example.test", {}, {}},
                         [this] { return std::make_unique<host_test::TestDelegate>(record); });
    }

    host_test::ScratchDir scratch;
    host::Options options;
    host_test::Record record;
};

TEST_F(HeadlessHostTest, LaunchesDrawsAndTerminates) {
    options.frames = 5;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(record.notices,
              (std::vector<std::string>{"didFinishLaunching", "viewWillAppear", "didBecomeActive",
                                        "willResignActive", "willTerminate"}));
    EXPECT_EQ(record.frames, 5);
    EXPECT_EQ(kit::Application::shared().delegate(), nullptr);
}

// Work in flight holds the next step in real time until it ends, so the first
// frame already sees its result however fast the machine steps.
TEST_F(HeadlessHostTest, StepsWaitForWorkInFlight) {
    std::atomic<bool> answered{false};
    const work_in_flight::Id request = work_in_flight::begin(60);
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        answered = true;
        work_in_flight::end(request);
    });
    std::vector<bool> seen;
    record.onFrame = [&] { seen.push_back(answered.load()); };
    options.frames = 3;
    const int status = run();
    worker.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

// Work past its limit holds nothing: the run goes on without it.
TEST_F(HeadlessHostTest, WorkPastItsLimitHoldsNoStep) {
    const work_in_flight::Id stuck = work_in_flight::begin(0.2);
    options.frames = 3;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(record.frames, 3);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(work_in_flight::count(), 1u) << "still in flight, no longer waited for";
    work_in_flight::end(stuck);
}

// A frame knows its number as the scenario counts frames, and a command of
// that number reached the application before the frame ran.
TEST_F(HeadlessHostTest, EachFrameKnowsItsScenarioNumber) {
    std::vector<std::pair<long, size_t>> seen;
    record.onFrame = [&] { seen.emplace_back(host::testing::headlessFrame(), record.touches.size()); };
    options.frames = 4;
    EXPECT_EQ(run("@f2 touch began 10 20\n"), 0);
    EXPECT_EQ(seen, (std::vector<std::pair<long, size_t>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(host::testing::headlessFrame(), -1);
}

TEST_F(HeadlessHostTest, ScenarioTouchesAndNoticesReachTheApplication) {
    options.frames = 400;
    EXPECT_EQ(run("@f1 touch began 10 20 30 40\n"
                  "@f2 touch moved 11 21 31 41\n"
                  "@f3 touch ended 12 22 32 42\n"
                  "@f4 memory_warning\n"
                  "@f5 background\n"
                  "@f300 foreground\n"
                  "@f310 terminate\n"),
              0);
    EXPECT_EQ(record.touches,
              (std::vector<std::string>{"began 10,20 30,40", "moved 11,21 31,41", "ended 12,22 32,42"}));
    EXPECT_EQ(record.notices, (std::vector<std::string>{
                                  "didFinishLaunching", "viewWillAppear", "didBecomeActive", "memoryWarning",
                                  "willResignActive", "didEnterBackground", "willEnterForeground",
                                  "didBecomeActive", "willResignActive", "willTerminate"}));
    // Frames run only in the foreground: frames 0..4 and 300..309.
    EXPECT_EQ(record.frames, 15);
    // The background task keeps timers running for 5 s at 0.05 s, then the process is suspended.
    EXPECT_EQ(record.backgroundTicks, 100);
}

TEST_F(HeadlessHostTest, LaunchAddressPayloadAndScenarioAddressesPushesAndTokens) {
    options.frames = 20;
    options.launchUrl = "vantor://invite?c=1";
    options.launchPush = R"({"push_id": "41", "badge": 2})";
    EXPECT_EQ(run("@f2 open_url vantor://handled\n"
                  "@f3 user_activity https://example.org/x\n"
                  "@f4 push {\"push_id\": \"42\", \"text\": \"a # b\"}\n"
                  "@f5 push.token 01ab\n"
                  "@f6 terminate\n"),
              0);
    const std::vector<std::string> expected{"didFinishLaunching",
                                            "launch option remote_notification = badge\x1f"
                                            "2\x1epush_id\x1f"
                                            "41",
                                            "launch option url = vantor://invite?c=1",
                                            "viewWillAppear",
                                            "didBecomeActive",
                                            "openURL vantor://invite?c=1",
                                            "openURL vantor://handled",
                                            "userActivity https://example.org/x",
                                            "push push_id=42 text=a # b",
                                            "willResignActive",
                                            "willTerminate"};
    EXPECT_EQ(record.notices, expected);
    EXPECT_TRUE(logs().contains("Scenario line 1: the address was handled"));
    EXPECT_TRUE(logs().contains("Scenario line 2: the user activity was not handled"));
    EXPECT_TRUE(logs().contains("Scenario line 3: the push completed with 1"));
}

// An alert takes the touches while it is up: a tap on a button presses it
// once, a tap beside it reaches nothing; a scenario presses one by number, and
// one still open at the end is reported.
TEST_F(HeadlessHostTest, APresentedAlertIsAnsweredByATapOrAScenarioPress) {
    const host::AlertLayout layout =
        host::layoutAlert(*host_test::TestDelegate(record).makeAlert(), {1024, 768});
    ASSERT_EQ(layout.buttons.size(), 2u);
    const kit::Rect retry = layout.buttons[1];
    const std::string at = std::to_string(int(retry.origin.x + retry.size.width / 2)) + " " +
                           std::to_string(int(retry.origin.y + retry.size.height / 2));
    options.frames = 20;
    logs().expectLog("Scenario line 9: no alert with a button 0 to press");
    logs().expectLog(
        "The run ended with an alert still open: 'No connection' (Check the network and try again.)");
    EXPECT_EQ(run("@f1 touch began 5 5\n"
                  "@f2 open_url test://alert\n"
                  "@f3 touch ended 5 5\n" // began before the alert: still ends in the view
                  "@f4 touch began " +
                  at +
                  "\n"
                  "@f5 touch ended " +
                  at +
                  "\n"
                  "@f6 open_url test://alert\n"
                  "@f7 touch began 5 5\n@f8 touch ended 5 5\n"
                  "@f9 alert.press 0\n@f10 alert.press 0\n"
                  "@f11 open_url test://alert\n"),
              0);
    EXPECT_EQ(record.touches, (std::vector<std::string>{"began 5,5", "ended 5,5"}));
    std::vector<std::string> answers;
    for (const std::string& notice : record.notices)
        if (notice.rfind("pressed ", 0) == 0)
            answers.push_back(notice);
    EXPECT_EQ(answers, (std::vector<std::string>{"pressed Retry", "pressed Cancel"}));
}

// The frames of the run's five saved as PNG files are exactly `saved`, each
// the picture of its frame.
void expectSavedFrames(const std::string& folder, const std::vector<int>& saved) {
    for (int frame = 1; frame <= 5; ++frame) {
        const std::string path = folder + "/frame_0000" + std::to_string(frame) + ".png";
        const bool kept = std::find(saved.begin(), saved.end(), frame) != saved.end();
        EXPECT_EQ(std::filesystem::exists(path), kept) << path;
        if (!kept)
            continue;
        png_io::Image image;
        std::string error;
        ASSERT_TRUE(png_io::read(path, image, &error)) << error;
        const auto& pixels = image.rgba;
        EXPECT_EQ(image.width, 4u);
        EXPECT_EQ(image.height, 2u);
        EXPECT_EQ(pixels[0], frame);
        EXPECT_EQ(pixels[1], 128);
        EXPECT_EQ(pixels[3], 255) << "frames are opaque";
    }
}

TEST_F(HeadlessHostTest, SavesEveryKthFrameAsPng) {
    options.frames = 5;
    options.screenshotsDir = scratch.path + "/shots";
    options.screenshotEvery = 2;
    ASSERT_EQ(run(), 0);
    expectSavedFrames(options.screenshotsDir, {2, 4});
}

TEST_F(HeadlessHostTest, SavesOnlyTheListedFramesWhenGivenAList) {
    options.frames = 5;
    options.screenshotsDir = scratch.path + "/shots";
    options.screenshotEvery = 2;
    options.screenshotFrames = {1, 3};
    ASSERT_EQ(run(), 0);
    expectSavedFrames(options.screenshotsDir, {1, 3});
}

// What the advertising stand-in tells the game of a rewarded ad.
class AdRecord : public sdk::admediation::Delegate {
public:
    void didLoad(const sdk::admediation::Ad& ad) override { events.push_back("loaded " + ad.networkName); }
    void didFailToLoad(const std::string&, int code) override {
        events.push_back("failed " + std::to_string(code));
    }
    void didHide(const sdk::admediation::Ad& ad) override {
        events.push_back("hidden " + std::to_string(ad.revenue));
    }
    void didFailToDisplay(const sdk::admediation::Ad&, int code) override {
        events.push_back("not shown " + std::to_string(code));
    }
    void didRewardUser(const sdk::admediation::Ad&) override { events.push_back("rewarded"); }
    std::vector<std::string> events;
};

TEST_F(HeadlessHostTest, ScenarioScriptsTheAdvertisingStandInForLaterLoadsAndShows) {
    options.frames = 5;
    ASSERT_EQ(run("@f1 ads.load unit-1 failed:204 loaded loaded\n"
                  "@f2 ads.show unit-1 rewarded 0.5\n"
                  "@f2 ads.show unit-1 failed 3\n"),
              0);
    AdRecord record;
    sdk::admediation::FullscreenAd& ad = sdk::admediation::sharedRewarded("unit-1");
    ad.setDelegate(&record);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ad.load();
        kit::RunLoop::main().runUntilIdle();
        ad.show();
        kit::RunLoop::main().runUntilIdle();
    }
    ad.load();
    kit::RunLoop::main().runUntilIdle();
    ad.show();
    kit::RunLoop::main().runUntilIdle();
    ad.setDelegate(nullptr);
    EXPECT_EQ(record.events,
              (std::vector<std::string>{"failed 204", "loaded TestNetwork", "rewarded", "hidden 0.500000",
                                        "loaded TestNetwork", "not shown 3"}))
        << "a show after a failed load shows nothing";
}

TEST_F(HeadlessHostTest, RefusesWhatItCannotRun) {
    logs().expectLog("Unknown device profile 'watch'");
    logs().expectLog("line 1: unknown command");
    logs().expectLog("needs an ASCII path shorter than 256 bytes");
    options.profile = "watch";
    EXPECT_EQ(run(), 2);
    options.profile.clear();
    EXPECT_EQ(run("@f1 fly\n"), 2);
    options.touchesFile.clear();
    options.homeDir = scratch.path + "/h\xc3\xb6me";
    EXPECT_EQ(run(), 2);
    options.homeDir = scratch.path + "/" + std::string(260, 'h');
    EXPECT_EQ(run(), 2);
    EXPECT_TRUE(record.notices.empty());
}

} // namespace
