#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

// The game in a window on a virtual X server: 120 frames, then a clean exit.
TEST(WindowRun, RunsFramesInAWindowUnderAVirtualDisplay) {
    char pattern[] = "/tmp/vantor-window-XXXXXX";
    const std::string scratch = mkdtemp(pattern);
    // The display libraries keep a few blocks for the life of the process
    // (D-Bus); leaks of our own code are found by the headless tests.
    const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' env -u WAYLAND_DISPLAY "
                                "ASAN_OPTIONS=detect_leaks=0 " TOLMAR_BINARY_DIR
                                "/VantorApp/vantor --frames 120 "
                                "--home " +
                                scratch + "/home --bundle " + scratch + " > " + scratch + "/out.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    EXPECT_TRUE(std::filesystem::exists(scratch + "/home/Preferences/user_defaults"));
    std::filesystem::remove_all(scratch);
}

} // namespace
