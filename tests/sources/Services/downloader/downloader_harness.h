// Content downloader tests: the engine on a virtual clock with the game's
// root and global timer queues, a pack manager that records what it is given, the device's
// network type, and a record of the events 213 to 215.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Tools/game_queues.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"

#include <set>
#include <string>
#include <vector>

namespace downloader_test {

using downloader::api::State;
using test_support::logs;

inline constexpr int kRootQueue = game_queues::kRoot;
inline constexpr int kGlobalTimersQueue = game_queues::kGlobalTimers;

// What the game's pack manager knows and was given.
struct PackManager {
    std::set<std::string> resident;
    std::vector<std::string> added; // "path@storage"

    void install() {
        downloader::api::setPackManagerHooks(
            {[this](const String& name) {
                 return resident.count(name.data()) > 0 ||
                        std::count(added.begin(), added.end(), archiveOf(name)) > 0;
             },
             [this](const String& path, int storage) {
                 added.push_back(std::string(path.data()) + "@" + std::to_string(storage));
                 return true;
             }});
    }
    static std::string archiveOf(const String& name) {
        return std::string("downloadable_content/") + name.data() + ".zip@2";
    }
};

// Events 213 to 215 as they arrive.
struct DownloaderEvents {
    DownloaderEvents() {
        self() = this;
        event::regHandler<game_event::Id::DownloaderStateChanged, &onState>(true);
        event::regHandler<game_event::Id::NetworkStatusChanged, &onNetwork>(true);
        event::regHandler<game_event::Id::DownloadProgress, &onProgress>(true);
    }
    ~DownloaderEvents() {
        event::unregHandler<game_event::Id::DownloaderStateChanged, &onState>();
        event::unregHandler<game_event::Id::NetworkStatusChanged, &onNetwork>();
        event::unregHandler<game_event::Id::DownloadProgress, &onProgress>();
        self() = nullptr;
    }
    // The downloader's state at each event 213.
    std::vector<State> states;
    int networkChanges = 0;
    std::vector<int> progress;

private:
    static DownloaderEvents*& self() {
        static DownloaderEvents* events = nullptr;
        return events;
    }
    static void onState() { self()->states.push_back(downloader::api::getState()); }
    static void onNetwork() { ++self()->networkChanges; }
    static void onProgress(int value) { self()->progress.push_back(value); }
};

inline int& networkStatus() {
    static int status = 1;
    return status;
}

// A completion owner that counts its calls.
struct Completion {
    std::vector<bool> results;
    std::shared_ptr<downloader::api::CompletionCallback> owner =
        std::make_shared<downloader::api::CompletionCallback>(
            [this](bool success) { results.push_back(success); });
};

// The downloader's surroundings on an engine the base class started; the
// downloader itself is started by the test.
template <class Base> class DownloaderTestBase : public Base {
protected:
    void prepareDownloader() {
        ASSERT_TRUE(game_queues::create(kRootQueue));
        ASSERT_TRUE(game_queues::create(kGlobalTimersQueue));
        networkStatus() = 1;
        platform::install::getNetworkStatus([] { return networkStatus(); });
        packs.install();
        game_analytics::testing::reset();
        notices.emplace();
    }
    void TearDown() override {
        downloader::api::shutdown();
        notices.reset();
        downloader::api::setPackManagerHooks({});
        vary::removeQueue(kGlobalTimersQueue);
        vary::removeQueue(kRootQueue);
        game_analytics::testing::reset();
        Base::TearDown();
    }

    void frame() { this->frames.frame(); }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        for (const auto& report : game_analytics::testing::reports())
            out.push_back(report.name + " " + report.params);
        return out;
    }

    PackManager packs;
    std::optional<DownloaderEvents> notices;
};

} // namespace downloader_test
