#include "platform/host/alert_view.h"
#include "platform/host/host.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/screen.h"
#include "platform/metal/png_image.h"
#include "platform/testing/reset_all.h"
#include "tests/platform/host/host_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Without a display the test runs itself again under a virtual X server.
bool rerunUnderVirtualDisplay(const char* filter) {
    if (std::getenv("TOLMAR_UNDER_XVFB"))
        return false;
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    EXPECT_GT(n, 0);
    // The display libraries keep a few blocks for the life of the process (D-Bus);
    // leaks of our own code are found by the headless tests.
    const std::string command = std::string("xvfb-run -a -s '-screen 0 1280x1024x24' env TOLMAR_UNDER_XVFB=1 "
                                            "ASAN_OPTIONS=detect_leaks=0 '") +
                                exe + "' --gtest_filter=" + filter + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return true;
}

// A run of `frames` in a scratch home and bundle, every tenth frame saved.
host::Options windowRun(const host_test::ScratchDir& scratch, int frames) {
    host::Options options;
    options.frames = frames;
    options.homeDir = scratch.path + "/home";
    options.bundleDir = scratch.path;
    options.screenshotsDir = scratch.path + "/shots";
    options.screenshotEvery = 10;
    return options;
}

TEST(WindowHostIntegration, RunsFramesInAWindowAndExitsCleanly) {
    if (!host::displayAvailable()) {
        ASSERT_TRUE(rerunUnderVirtualDisplay("WindowHostIntegration.RunsFramesInAWindowAndExitsCleanly"));
        return;
    }
    platform::testing::resetAll();
    host_test::ScratchDir scratch;
    host::Options options = windowRun(scratch, 120);
    host_test::Record record;
    const int status = host::run(options, {"org.example.test", {}, {}},
                                 [&] { return std::make_unique<host_test::TestDelegate>(record); });
    EXPECT_EQ(status, 0);
    EXPECT_GE(record.frames, 119);
    EXPECT_EQ(record.notices.front(), "didFinishLaunching");
    EXPECT_EQ(record.notices.back(), "willTerminate");

    // The screenshot is what the window shows: the 4 x 2 frame stretched over the
    // 1024 x 768 window, its first pixel carrying the frame number.
    png_io::Image shot;
    std::string error;
    ASSERT_TRUE(png_io::read(options.screenshotsDir + "/frame_00010.png", shot, &error)) << error;
    ASSERT_EQ(shot.width, 1024u);
    ASSERT_EQ(shot.height, 768u);
    const uint8_t* first = shot.pixel(100, 100);
    const uint8_t* grey = shot.pixel(900, 600);
    EXPECT_EQ((std::vector<int>{first[0], first[1], first[2], first[3]}),
              (std::vector<int>{10, 128, 128, 255}));
    EXPECT_EQ((std::vector<int>{grey[0], grey[1], grey[2], grey[3]}), (std::vector<int>{128, 128, 128, 255}));
}

// The alert the launch address brings up is drawn in the window and answered
// by a click on its button, through the window's own event queue.
TEST(WindowHostIntegration, AnAlertIsDrawnAndAnsweredByAClick) {
    if (!host::displayAvailable()) {
        ASSERT_TRUE(rerunUnderVirtualDisplay("WindowHostIntegration.AnAlertIsDrawnAndAnsweredByAClick"));
        return;
    }
    platform::testing::resetAll();
    host_test::ScratchDir scratch;
    host::Options options = windowRun(scratch, 90);
    options.launchUrl = host_test::TestDelegate::kAlertUrl;
    host_test::Record record;
    kit::Rect retry;
    const int status = host::run(options, {"org.example.test", {}, {}}, [&] {
        auto delegate = std::make_unique<host_test::TestDelegate>(record);
        host_test::TestDelegate* app = delegate.get();
        app->onAlertShown = [app, &retry, &record] {
            retry = host::layoutAlert(*app->makeAlert(), kit::Screen::main().bounds().size).buttons.at(1);
            // Clicked once the tenth frame, which the first screenshot shows, is past.
            static kit::RunLoop::TimerId poll;
            poll = kit::RunLoop::main().schedule(
                0.02,
                [&retry, &record] {
                    if (record.frames < 15)
                        return;
                    kit::RunLoop::main().cancel(poll);
                    EXPECT_TRUE(host::testing::clickInWindow(
                        {retry.origin.x + retry.size.width / 2, retry.origin.y + retry.size.height / 2}));
                },
                0.02);
        };
        return delegate;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::count(record.notices.begin(), record.notices.end(), "pressed Retry"), 1);
    EXPECT_TRUE(record.touches.empty()) << "the click went to the alert, not the game";

    png_io::Image shot;
    std::string error;
    ASSERT_TRUE(png_io::read(options.screenshotsDir + "/frame_00010.png", shot, &error)) << error;
    EXPECT_EQ(shot.pixel(900, 600)[1], 64) << "the frame is dimmed under the alert";
    // The test frame is 4 × 2 pixels, so the box itself blurs away in the
    // stretch; the dimmed frame shows the alert was drawn, and gone once
    // answered.
    ASSERT_TRUE(png_io::read(options.screenshotsDir + "/frame_00090.png", shot, &error)) << error;
    EXPECT_EQ(shot.pixel(5, 5)[1], 128);
}

// The X server goes away under a running window: the run ends through the
// application's termination with a clean error, the process does not. Each
// try is a child process of its own on an X server of its own.
TEST(WindowHostIntegration, ALostDisplayEndsTheRunInOrder) {
    if (const char* server = std::getenv("TOLMAR_DOOMED_XVFB")) {
        platform::testing::resetAll();
        const pid_t xvfb = static_cast<pid_t>(std::atol(server));
        host_test::ScratchDir scratch;
        host::Options options;
        options.frames = 100000;
        options.homeDir = scratch.path + "/home";
        options.bundleDir = scratch.path;
        host_test::Record record;
        const int status = host::run(options, {"org.example.test", {}, {}}, [&] {
            auto delegate = std::make_unique<host_test::TestDelegate>(record);
            static kit::RunLoop::TimerId poll;
            poll = kit::RunLoop::main().schedule(
                0.02,
                [&record, xvfb] {
                    if (record.frames < 10)
                        return;
                    kit::RunLoop::main().cancel(poll);
                    kill(xvfb, SIGKILL);
                },
                0.02);
            return delegate;
        });
        EXPECT_EQ(status, 1);
        EXPECT_EQ(record.notices.back(), "willTerminate");
        EXPECT_TRUE(test_support::logs().contains("The display's connection was lost; the run ends"));
        return;
    }
    char exe[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const char* xvfbArgs[] = {"Xvfb", "-displayfd",   "3",    "-nolisten", "tcp", "-screen",
                                  "0",    "1280x1024x24", nullptr};
        pid_t xvfb = -1;
        ASSERT_EQ(posix_spawnp(&xvfb, "Xvfb", &actions, nullptr, const_cast<char**>(xvfbArgs), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string display;
        for (char c; read(fds[0], &c, 1) == 1 && c != '\n';)
            display += c;
        close(fds[0]);
        ASSERT_FALSE(display.empty()) << "the X server said which display it serves";
        const std::string command =
            "env DISPLAY=:" + display + " TOLMAR_DOOMED_XVFB=" + std::to_string(xvfb) +
            " ASAN_OPTIONS=detect_leaks=0 '" + exe +
            "' --gtest_filter=WindowHostIntegration.ALostDisplayEndsTheRunInOrder > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        kill(xvfb, SIGKILL);
        waitpid(xvfb, nullptr, 0);
    }
}

} // namespace
