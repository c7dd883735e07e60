#include "platform/metal/png_image.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

// The game's executable in a scratch home and bundle, with a settings file
// that gives the server address every start needs (nothing in these runs
// talks to it).
class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantor-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mScratch = pattern;
        std::filesystem::create_directory_symlink(test_support::sourceDir() + "/data", mScratch + "/data");
        mSettings = writeSettings("settings", "server_host = 127.0.0.1:9\n");
    }
    void TearDown() override {
        if (!mScratch.empty())
            std::filesystem::remove_all(mScratch);
    }

    std::string writeSettings(const std::string& name, const std::string& text) {
        const std::string path = mScratch + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    struct Outcome {
        int status = -1; // the exit status, -1 when the process did not exit
        std::string out;
        std::string err;
    };

    // Runs vantor with `args`, in a window on a virtual X server (large enough for
    // a 1024x768 window) unless headless; `run` names its home and output files.
    // A settings file from the environment is not read.
    Outcome runVantor(const std::string& run, const std::string& args, bool headless) {
        // The display libraries keep a few blocks for the life of the process
        // (D-Bus); leaks of our own code are found by the headless tests.
        const std::string display =
            headless ? "" : "xvfb-run -a -s '-screen 0 1280x1024x24' env -u WAYLAND_DISPLAY ";
        const std::string output = mScratch + "/" + run;
        const std::string command =
            display + "env -u VANTOR_SETTINGS ASAN_OPTIONS=detect_leaks=0 " + test_support::binaryDir() +
            "/VantorApp/vantor " + std::string(headless ? "--headless " : "") + args + " --home " + output +
            "-home --bundle " + mScratch + " > " + output + ".out 2> " + output + ".err";
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = readText(output + ".out");
        outcome.err = readText(output + ".err");
        return outcome;
    }

    // Runs vantor with the server from the settings file; it must end cleanly.
    void runToTheEnd(const std::string& run, const std::string& args, bool headless) {
        const Outcome outcome = runVantor(run, "--settings " + mSettings + " " + args, headless);
        EXPECT_EQ(outcome.status, 0) << args << "\n" << outcome.err;
        EXPECT_EQ(outcome.err.find("assertion"), std::string::npos) << outcome.err;
    }

    static std::string readText(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    png_io::Image readFrame(const std::string& path) {
        png_io::Image image;
        std::string error;
        EXPECT_TRUE(png_io::read(path, image, &error)) << path << ": " << error;
        return image;
    }

    std::string mScratch;
    std::string mSettings;
};

// The game in a window: 120 frames, then a clean exit that saved its preferences.
TEST_F(WindowRun, RunsFramesInAWindowUnderAVirtualDisplay) {
    runToTheEnd("window", "--frames 120", false);
    EXPECT_TRUE(std::filesystem::exists(mScratch + "/window-home/Preferences/user_defaults"));
}

// The window shows the drawable unchanged: what is read back from the window
// matches the frame the headless host saves for the same run. tablet-1x draws
// at one pixel a point, so the window is exactly the drawable's size.
TEST_F(WindowRun, WindowShowsTheFrameTheHeadlessHostSaves) {
    // The consent step takes the first three frames.
    const std::string args = "--profile tablet-1x --frames 33 --every 30 --screenshots ";
    runToTheEnd("headless", args + mScratch + "/headless-frames", true);
    runToTheEnd("window", args + mScratch + "/window-frames", false);
    png_io::Image headless = readFrame(mScratch + "/headless-frames/frame_00030.png");
    png_io::Image window = readFrame(mScratch + "/window-frames/frame_00030.png");
    // The loading label and indicator show after a second of each host's own
    // clock (virtual headless, real in the window), and so does the alert the
    // refused start-up ends in, centred over the (black) loading screen: their
    // places are left out.
    const auto blank = [](png_io::Image& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        for (uint32_t y = y0; y < std::min(image.height, y1); ++y)
            for (uint32_t x = x0; x < std::min(image.width, x1); ++x)
                std::memset(image.pixel(x, y), 0, 4);
    };
    for (png_io::Image* image : {&headless, &window}) {
        blank(*image, 740, 700, 1024, 768);
        blank(*image, 352, 200, 672, 568);
    }
    EXPECT_EQ(headless.width, 1024u);
    EXPECT_EQ(headless.height, 768u);
    test_support::expectSameFrame(window, headless, "window_run", "frame_00030", 2,
                                  "the headless host's frame");
}

// The window takes the headless path through the start-up: against the
// fixture server it generates an account and checks the configs, and after a
// second the loading label shows in the tablet layout's corner.
TEST_F(WindowRun, TheWindowedStartUpReachesTheServerAndShowsTheLoadingLabel) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    // The owner enter waits, so the loading screen stays rather than the map.
    ASSERT_TRUE(server.script({{"path", "owner/enter"}, {"action", "hold"}, {"count", 1}}));
    const std::string settings =
        writeSettings("fixture", "server_host = 127.0.0.1:" + std::to_string(server.port()) +
                                     "/\nsigning_key = " + test_support::kTestSigningKey + "\n");
    const Outcome outcome = runVantor("fixture",
                                      "--settings " + settings + " --ca " + server.caFile() +
                                          " --profile tablet-1x --frames 150 --every 140 --screenshots " +
                                          mScratch + "/fixture-frames",
                                      false);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> paths;
    for (const auto& record : server.records("protocol"))
        paths.push_back(record["path"].get<std::string>());
    for (const char* suffix : {"credentials/init/generate", "configs/check_updates"})
        EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [&](const std::string& p) {
            return p.ends_with(suffix);
        })) << suffix;
    // Frames are counted from the first the engine shows, after the consent
    // step; the 140th is well past a second. The label's frame: (800, 720)
    // 224 × 30 at one pixel a point.
    const png_io::Image frame = readFrame(mScratch + "/fixture-frames/frame_00140.png");
    int white = 0;
    for (uint32_t y = 720; y < std::min(frame.height, 750u); ++y)
        for (uint32_t x = 800; x < std::min(frame.width, 1024u); ++x)
            white += frame.pixel(x, y)[0] > 200 && frame.pixel(x, y)[1] > 200 && frame.pixel(x, y)[2] > 200;
    EXPECT_GT(white, 50);
}

// Without a server address from the command line or a settings file the game
// does not start: one line names the ways to give one, and the status is 2.
TEST_F(WindowRun, WithoutAServerAddressTheGameSaysHowToGiveOne) {
    const std::string withoutHost = writeSettings("no-host", "signing_key = k\nca_file = /etc/ca.pem\n");
    const std::string ruHostOnly = writeSettings("ru-only", "server_host_ru = ru.example\n");
    for (const std::string& args : {std::string("--frames 1"), "--frames 1 --settings " + withoutHost,
                                    "--frames 1 --settings " + ruHostOnly}) {
        const Outcome outcome = runVantor("no-server", args, true);
        EXPECT_EQ(outcome.status, 2) << args;
        EXPECT_EQ(outcome.out, "") << args;
        ASSERT_FALSE(outcome.err.empty()) << args;
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
        for (const char* named : {"--server", "--settings", "scripts/run"})
            EXPECT_NE(outcome.err.find(named), std::string::npos) << named << " in " << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(mScratch + "/no-server-home")) << "nothing started";
    }
}

} // namespace
