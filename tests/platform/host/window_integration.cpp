#include "platform/host/host.h"
#include "platform/testing/reset_all.h"
#include "tests/platform/host/host_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(WindowHostIntegration, RunsFramesInAWindowAndExitsCleanly) {
    if (!host::displayAvailable()) {
        ASSERT_TRUE(rerunUnderVirtualDisplay("WindowHostIntegration.*"));
        return;
    }
    platform::testing::resetAll();
    host_test::ScratchDir scratch;
    host::Options options;
    options.frames = 120;
    options.homeDir = scratch.path + "/home";
    options.bundleDir = scratch.path;
    host_test::Record record;
    const int status = host::run(options, {"org.example.test", {}, {}},
                                 [&] { return std::make_unique<host_test::TestDelegate>(record); });
    EXPECT_EQ(status, 0);
    EXPECT_GE(record.frames, 119);
    EXPECT_EQ(record.notices.front(), "didFinishLaunching");
    EXPECT_EQ(record.notices.back(), "willTerminate");
}

} // namespace
