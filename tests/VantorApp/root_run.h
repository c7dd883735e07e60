// The game root run in-process through the real host, shell and engine,
// against the loopback fixture server as scripts/run starts it: a scratch
// folder with the checkout's data linked in, the tablet profile (unless a
// test names another), every fifth frame saved, and a limit of 60 s of frames
// should the start-up chain stall.
// The test's hooks wrap root::init and root::shutdown. Main thread only; the
// scratch goes when the fixture does.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/standin.h"
#include "VantorApp/VantorAppDelegate.h"
#include "platform/host/host.h"
#include "platform/testing/reset_all.h"
#include "sources/root.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace game_run {

// The hooks of a run that only watches its frames: the game root, with
// `Watch` called on every frame.
template <VaryManager::HandlerFunction Watch> struct FrameWatch {
    static void init() {
        root::init();
        vary::addHandler(Watch, 0);
    }
    static void shutdown() {
        vary::removeHandler(Watch);
        root::shutdown();
    }
    static constexpr VantorViewController::GameHooks kHooks{init, shutdown};
};

// What a battle's squad interfaces report in a run over the checkout's
// bundle: it holds no bold face for their texts.
inline void expectSquadUILogs() {
    test_support::logs().expectLog("Couldn't find font 'Tahoma-Bold'");
    test_support::logs().expectLog("with fontName 'Tahoma-Bold'");
}

// What a new player's run reports at entry: the headless device has no
// game-service player.
inline void expectNewPlayerLogs() {
    test_support::logs().expectLog("GameCenter login failed with error");
}

class RootRun : public testing::Test {
protected:
    virtual const char* profile() const { return "tablet-1x"; }
    // Seconds of frames, paced in real time, before the run ends regardless.
    virtual int limitSeconds() const { return 60; }
    virtual void completeSettings(root::Settings&) {}

    void SetUp() override {
        platform::testing::resetAll();
        standin::clearJournal();
        ASSERT_TRUE(server.start());
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-root-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        std::filesystem::create_directory_symlink(test_support::sourceDir() + "/data", dir + "/data");
        root::Settings settings;
        settings.serverHost = "127.0.0.1:" + std::to_string(server.port()) + "/";
        settings.signingKey = test_support::kTestSigningKey;
        settings.caFile = server.caFile();
        completeSettings(settings);
        root::configure(settings);

        options.headless = true;
        options.fixedStep = 0.05;
        options.profile = profile();
        options.homeDir = dir + "/home";
        options.bundleDir = dir;
        options.screenshotsDir = dir + "/frames";
        options.screenshotEvery = 5;
        options.touchesFile = dir + "/scenario.txt";
        std::ofstream(options.touchesFile) << "@" << limitSeconds() << "s terminate\n";
    }
    void TearDown() override {
        root::configure({});
        app::setServerSettingsHook(nullptr);
        platform::testing::resetAll();
        standin::clearJournal();
        std::filesystem::remove_all(dir);
    }

    // The fixture server on the owner file `owner` at the server time `now`,
    // with what a new player's run reports at entry.
    bool enterOwner(const char* owner, int64_t now) {
        expectNewPlayerLogs();
        return server.scenario(owner) && server.setServerTime(now);
    }

    // The host's exit status.
    int run(const VantorViewController::GameHooks& hooks) {
        return host::run(options, {"org.example.vantor", {}, {{"Loading", "Loading"}}},
                         [&hooks] { return std::make_unique<VantorAppDelegate>(hooks); });
    }

    std::vector<nlohmann::json> recordsOf(const std::string& path) const {
        std::vector<nlohmann::json> found;
        for (const auto& record : server.records("protocol"))
            if (record["path"] == path)
                found.push_back(record);
        return found;
    }

    // The saved frames' paths, oldest first.
    std::vector<std::string> savedFrames() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(options.screenshotsDir))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // The run saved frames and the last is a PNG file.
    void expectLastFramePng() const {
        const std::vector<std::string> frames = savedFrames();
        ASSERT_FALSE(frames.empty());
        std::ifstream last(frames.back(), std::ios::binary);
        std::string signature(8, '\0');
        last.read(signature.data(), 8);
        EXPECT_EQ(signature, std::string("\x89PNG\r\n\x1a\n", 8)) << frames.back();
    }

    test_support::FixtureServer server;
    std::string dir;
    host::Options options;
};

// A run whose frames go to `Watch` (its hooks `kGameHooks`), with the record
// `record` it fills started afresh for each test.
template <VaryManager::HandlerFunction Watch, auto& record> class WatchedRun : public RootRun {
protected:
    static constexpr const VantorViewController::GameHooks& kGameHooks = FrameWatch<Watch>::kHooks;

    void SetUp() override {
        record = std::remove_reference_t<decltype(record)>();
        RootRun::SetUp();
    }
};

} // namespace game_run
