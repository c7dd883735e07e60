#include "platform/metal/png_image.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

// The game's executable in a scratch home and bundle.
class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantor-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mScratch = pattern;
    }
    void TearDown() override {
        if (!mScratch.empty())
            std::filesystem::remove_all(mScratch);
    }

    // Runs vantor with `args`, in a window on a virtual X server (large enough for
    // a 1024x768 window) unless headless; `run` names its home and log.
    void runVantor(const std::string& run, const std::string& args, bool headless) {
        // The display libraries keep a few blocks for the life of the process
        // (D-Bus); leaks of our own code are found by the headless tests.
        const std::string display =
            headless ? "" : "xvfb-run -a -s '-screen 0 1280x1024x24' env -u WAYLAND_DISPLAY ";
        const std::string command =
            display + "env ASAN_OPTIONS=detect_leaks=0 " TOLMAR_BINARY_DIR "/VantorApp/vantor " +
            std::string(headless ? "--headless " : "") + args + " --home " + mScratch + "/" + run +
            "-home --bundle " + mScratch + " > " + mScratch + "/" + run + ".txt 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }

    png_io::Image readFrame(const std::string& path) {
        png_io::Image image;
        std::string error;
        EXPECT_TRUE(png_io::read(path, image, &error)) << path << ": " << error;
        return image;
    }

    std::string mScratch;
};

// The game in a window: 120 frames, then a clean exit that saved its preferences.
TEST_F(WindowRun, RunsFramesInAWindowUnderAVirtualDisplay) {
    runVantor("window", "--frames 120", false);
    EXPECT_TRUE(std::filesystem::exists(mScratch + "/window-home/Preferences/user_defaults"));
}

// The window shows the drawable unchanged: what is read back from the window
// matches the frame the headless host saves for the same run. tablet-1x draws
// at one pixel a point, so the window is exactly the drawable's size.
TEST_F(WindowRun, WindowShowsTheFrameTheHeadlessHostSaves) {
    const std::string args = "--profile tablet-1x --frames 30 --every 30 --screenshots ";
    runVantor("headless", args + mScratch + "/headless-frames", true);
    runVantor("window", args + mScratch + "/window-frames", false);
    const png_io::Image headless = readFrame(mScratch + "/headless-frames/frame_00030.png");
    const png_io::Image window = readFrame(mScratch + "/window-frames/frame_00030.png");
    EXPECT_EQ(headless.width, 1024u);
    EXPECT_EQ(headless.height, 768u);
    test_support::expectSameFrame(window, headless, "window_run", "frame_00030", 2,
                                  "the headless host's frame");
}

} // namespace
