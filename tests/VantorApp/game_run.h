// A headless run of the application as `vantor` starts it, through the real
// host, shell and engine, in a scratch folder laid out like an installed game
// (the checkout's data linked in file by file, so a run may add or replace
// files of its own; home and saved frames inside). The server
// named is loopback where nobody listens, so every config check fails to
// connect. Main thread only; the scratch goes when the run object does.
#pragma once

#include "TolmarEngine/native/app.h"
#include "VantorApp/VantorAppDelegate.h"
#include "platform/host/host.h"
#include "platform/testing/reset_all.h"
#include "sources/root.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace game_run {

class ScratchRun {
public:
    // `frames` at a fixed step of 0.05 s, every `screenshotEvery`-th saved.
    ScratchRun(int frames, int screenshotEvery) {
        platform::testing::resetAll();
        root::Settings settings;
        settings.serverHost = "localhost/";
        root::configure(settings);
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-run-XXXXXX").string();
        mDir = mkdtemp(pattern.data());

        options.headless = true;
        options.fixedStep = 0.05;
        options.frames = frames;
        options.profile = "phone";
        options.homeDir = mDir + "/home";
        options.bundleDir = mDir;
        linkData(test_support::sourceDir() + "/data", mDir + "/data");
        options.screenshotsDir = mDir + "/frames";
        options.screenshotEvery = screenshotEvery;
    }
    ~ScratchRun() {
        root::configure({});
        app::setServerSettingsHook(nullptr);
        platform::testing::resetAll();
        std::filesystem::remove_all(mDir);
    }
    ScratchRun(const ScratchRun&) = delete;
    ScratchRun& operator=(const ScratchRun&) = delete;

    // The host's touch and life-cycle scenario, one command per line.
    void writeScenario(const std::string& commands) {
        options.touchesFile = mDir + "/scenario.txt";
        std::ofstream(options.touchesFile) << commands;
    }

    // Puts a file of the run's own at `path` under the data folder, in place
    // of the checkout's file there.
    void writeData(const std::string& path, const std::string& content) {
        const std::filesystem::path target = std::filesystem::path(mDir) / "data" / path;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::remove(target);
        std::ofstream(target, std::ios::binary) << content;
    }
    void copyToData(const std::string& path, const std::string& source) {
        const std::filesystem::path target = std::filesystem::path(mDir) / "data" / path;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::remove(target);
        std::filesystem::copy_file(source, target);
    }

    // The host's exit status.
    int run(const VantorViewController::GameHooks& hooks) {
        test_support::logs().expectLog("Config update request was failed with error code '-101'");
        return host::run(options, {"org.example.vantor", {}, {{"Loading", "Loading"}}},
                         [&hooks] { return std::make_unique<VantorAppDelegate>(hooks); });
    }

    host::Options options;

private:
    static void linkData(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
            const std::filesystem::path target = to / std::filesystem::relative(entry.path(), from);
            if (entry.is_directory())
                std::filesystem::create_directories(target);
            else
                std::filesystem::create_symlink(entry.path(), target);
        }
    }

    std::string mDir;
};

} // namespace game_run
