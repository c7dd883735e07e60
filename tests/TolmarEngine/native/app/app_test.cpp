#include "TolmarEngine/native/app.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/standin.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/debug_draw.h"
#include "platform/fmod/fmod.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/event_print.h"
#include "tests/support/engine/frame_pump.h"
#include "tests/support/engine/storage_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using test_support::FakePlatform;
using test_support::FramePump;
using test_support::logs;

namespace {

// The game's hook, as the game root would provide it.
void setupServerURL(app::ServerSettings* settings) {
    standin::note("root::setupServerURL");
    settings->serverURL = "https://localhost/";
}

using event::Id;

struct Received {
    Id id;
    void* param;
};
std::vector<Received> gReceived;
// Touches point at a record that lives only during the delivery.
InputEvent gLastTouches;

void record(unsigned short number, void* param) {
    const Id id{number};
    gReceived.push_back({id, param});
    if (id == Id::Touches)
        gLastTouches = *event::payload<Id::Touches>(param);
}

std::vector<Id> receivedIds() {
    std::vector<Id> ids;
    for (const Received& r : gReceived)
        ids.push_back(r.id);
    return ids;
}

size_t count(Id id) {
    return std::count_if(gReceived.begin(), gReceived.end(), [id](const Received& r) { return r.id == id; });
}

constexpr Id kWatched[] = {Id::AppActivated,
                           Id::AppDeactivating,
                           Id::Touches,
                           Id::InitialLoadingComplete,
                           Id::MemoryWarning,
                           Id::OutOfMemory,
                           Id::EnteredBackground,
                           Id::EnteringForeground,
                           Id::ShuttingDown,
                           Id::ConfigsChecked,
                           Id::ConfigsApplied,
                           Id::ContentChecked,
                           Id::ContentDownloadProgress,
                           Id::ContentDownloadFinished,
                           Id::AccountIdSet};

app::InitParams startRecord() {
    static const test_support::StorageRoots storage;
    app::InitParams params;
    // The shipped data folder, as the game's bundle holds it.
    std::snprintf(params.dataPath, sizeof(params.dataPath), "%s",
                  (test_support::sourceDir() + "/data").c_str());
    params.renderBackend = 1;
    // Without the remote configs and the account service nothing is asked of
    // a server, so the start-up chain runs through inside init.
    params.modules &= ~(app::MODULE_CONFIGS | app::MODULE_ACCOUNT);
    params.uiScale = 0.5f;
    params.touchScale = 2.0f;
    storage.fillEmpty(params);
    return params;
}

// A started engine on the fake platform and a virtual clock; the recorder is
// registered before the start, so it sees every event the start sends.
class Engine : public testing::Test {
protected:
    void SetUp() override {
        gReceived.clear();
        standin::clearJournal();
        fake = &FakePlatform::install();
        for (Id id : kWatched)
            event::regHandler(id, record);
        params = startRecord();
        app::setServerSettingsHook(setupServerURL);
        pump.setFrameBracket([this](const auto& updateAndDraw) { metalView.frame(updateAndDraw); });
        app::setServerSettingsHook(setupServerURL);
        app::init(&params);
    }
    void TearDown() override {
        if (app::getInitCount() != 0)
            app::shutdown();
        app::setServerSettingsHook(nullptr);
    }

    FramePump pump{0.004f};
    // The renderer draws into the shell's Metal view.
    OffscreenMetalView metalView{std::make_shared<mtl::Device>(), 64, 32};
    FakePlatform* fake = nullptr;
    app::InitParams params;
};

TEST_F(Engine, StartUpChainRunsInsideInitAndEndsAtTheFirstDueUpdate) {
    // Each step sends the next from inside its own handler, so a recorder that
    // runs after the chain's handlers sees the steps innermost first:
    // account id -> configs checked -> (applied) -> content checked -> downloaded.
    // The chain takes the account id after the protocol client, so after the
    // recorder too.
    EXPECT_EQ(receivedIds(),
              (std::vector<Id>{Id::AccountIdSet, Id::ConfigsApplied, Id::ContentDownloadFinished,
                               Id::ContentChecked, Id::ConfigsChecked}));
    EXPECT_EQ(fake->launchSteps,
              (std::vector<std::string>{"Init account", "Update configs", "Initial loading complete"}));
    ASSERT_EQ(fake->analyticsParams.size(), 2u);
    EXPECT_EQ(fake->analyticsParams[0].name + "=" + fake->analyticsParams[0].value, "tolmar_env=ios");
    EXPECT_EQ(fake->analyticsParams[1].name + "=" + fake->analyticsParams[1].value,
              "tolmar_app_version=2.12.72");
    EXPECT_EQ(app::getServerSettings().serverURL, "https://localhost/");
    EXPECT_EQ(app::getServerSettings().forcedLanguage, 18);
    EXPECT_EQ(app::getInitParams().dataPath, test_support::sourceDir() + "/data");
    EXPECT_TRUE(logs().contains("Hello world!"));

    gReceived.clear();
    EXPECT_FALSE(app::isInitialLoadingComplete());
    pump.advance(2.5);
    pump.frame();
    pump.frame();
    EXPECT_EQ(count(Id::InitialLoadingComplete), 0u) << "queue 0 is not due before 0.01 s";
    pump.frame();
    EXPECT_EQ(count(Id::InitialLoadingComplete), 1u);
    EXPECT_TRUE(app::isInitialLoadingComplete());
    EXPECT_EQ(fake->initialLoadingCompleteCalls, 1);
    ASSERT_EQ(fake->analyticsEvents.size(), 1u);
    EXPECT_EQ(fake->analyticsEvents[0].name, "initial_loading_complete");
    EXPECT_EQ(fake->analyticsEvents[0].params, "time_rank|25"); // 2512 ms since the clock start

    for (int i = 0; i < 30; ++i)
        pump.frame();
    EXPECT_EQ(count(Id::InitialLoadingComplete), 1u) << "once per initialisation";
}

TEST_F(Engine, ModulesStartAndStopInTheirOrder) {
    const std::vector<std::string> starts = {"root::setupServerURL"};
    EXPECT_EQ(standin::journal(), starts);
    EXPECT_TRUE(debug_draw::isOn()) << "debug drawing starts after the renderer";
    EXPECT_TRUE(vary::hasQueue(0));
    EXPECT_TRUE(vary::hasQueue(1));
    EXPECT_TRUE(tools::isInMainThread());
    EXPECT_GE(task::getNumWorkers(), 4u);

    standin::clearJournal();
    app::shutdown();
    EXPECT_TRUE(standin::journal().empty());
    EXPECT_FALSE(debug_draw::isOn());
    EXPECT_EQ(task::getNumWorkers(), 0u);
}

TEST(EngineModules, TheStartRecordsMaskStartsAndStopsOnlyTheChosenModules) {
    FakePlatform::install();
    standin::clearJournal();
    app::setServerSettingsHook(setupServerURL);
    app::InitParams params = startRecord();
    params.modules = app::kCoreModules | app::MODULE_DEBUG_DRAW;
    logs().expectLog("Couldn't initialize debugDraw subsytem");
    app::init(&params);
    EXPECT_EQ(standin::journal(), (std::vector<std::string>{"root::setupServerURL"}));
    EXPECT_EQ(render::get(), nullptr) << "the renderer was not asked for";
    EXPECT_TRUE(
        logs().contains("Couldn't initialize debugDraw subsytem because Render system not initialized!!!"))
        << "debug drawing was asked for and started without its renderer";
    EXPECT_FALSE(debug_draw::isOn());
    EXPECT_TRUE(vary::hasQueue(0));

    standin::clearJournal();
    app::shutdown();
    EXPECT_TRUE(standin::journal().empty());
    EXPECT_EQ(app::getInitCount(), 0u);
    EXPECT_EQ(task::getNumWorkers(), 0u);
}

TEST_F(Engine, ShutdownSaysGoodbyeAndClearsThePlatformTable) {
    pump.pumpUntil([] { return app::isInitialLoadingComplete(); });
    gReceived.clear();
    fake->analyticsEvents.clear();
    app::shutdown();
    EXPECT_EQ(receivedIds(), (std::vector<Id>{Id::ShuttingDown}));
    ASSERT_EQ(fake->analyticsEvents.size(), 1u);
    EXPECT_EQ(fake->analyticsEvents[0].name, "game_exit");
    EXPECT_EQ(fake->analyticsEvents[0].params, "");
    EXPECT_FALSE(app::isInitialLoadingComplete());
    EXPECT_TRUE(logs().contains("Shutdowning..."));
    EXPECT_TRUE(logs().contains("Good bye"));

    fake->launchSteps.clear();
    EXPECT_STREQ(platform::setLaunchStep("after"), "after");
    EXPECT_TRUE(fake->launchSteps.empty()) << "every slot is empty after shutdown";
    event::send<Id::ShuttingDown>();
    EXPECT_EQ(count(Id::ShuttingDown), 1u) << "no event after shutdown";
}

TEST_F(Engine, EveryInitialisationHasItsNumberAndRunsTheChainAgain) {
    const uint32_t first = app::getInitCount();
    EXPECT_GT(first, 0u);
    app::shutdown();
    EXPECT_EQ(app::getInitCount(), 0u);

    FakePlatform::install();
    for (Id id : kWatched)
        event::regHandler(id, record);
    gReceived.clear();
    app::init(&params);
    EXPECT_EQ(app::getInitCount(), first + 1);
    EXPECT_TRUE(app::isActive());
    EXPECT_EQ(app::getServerSettings().serverURL, "https://localhost/") << "the hook outlives a restart";
    EXPECT_EQ(pump.pumpUntil([] { return count(Id::InitialLoadingComplete) > 0; }), 3);
}

TEST_F(Engine, SecondInitAndStrayShutdownStopTheProgram) {
    EXPECT_DEATH(app::init(&params), test_support::hardCheckStop("_.isInited == false"));
    app::shutdown();
    EXPECT_DEATH(app::shutdown(), test_support::hardCheckStop("_.isInited == true"));
}

TEST_F(Engine, TouchesAreScaledIntoACopy) {
    InputEvent touches{};
    touches.kind = 1;
    touches.changed.count = 10;
    for (uint32_t i = 0; i < InputEvent::kMaxTouches; ++i) {
        touches.changed.positions[i] = {float(i), 1.0f};
        touches.changed.previousPositions[i] = {float(i), 2.0f};
        touches.all.positions[i] = {float(i), 3.0f};
    }
    touches.all.count = 2;
    gReceived.clear();
    app::onTouches(&touches);
    ASSERT_EQ(receivedIds(), (std::vector<Id>{Id::Touches}));
    EXPECT_NE(gReceived[0].param, &touches);
    const InputEvent* sent = &gLastTouches;
    EXPECT_EQ(sent->kind, 1u);
    for (uint32_t i = 0; i < InputEvent::kMaxTouches; ++i) {
        EXPECT_EQ(sent->changed.positions[i], glm::vec2(2.0f * float(i), 2.0f));
        EXPECT_EQ(sent->changed.previousPositions[i], glm::vec2(2.0f * float(i), 4.0f));
        EXPECT_EQ(sent->all.positions[i].y, i < 2 ? 6.0f : 3.0f) << "beyond the count stays as it is";
    }
    EXPECT_EQ(touches.changed.positions[9].x, 9.0f) << "the shell's record is untouched";
}

TEST_F(Engine, LifeCycleNotices) {
    struct Case {
        void (*notice)();
        Id id;
        bool active, background;
    };
    const Case cases[] = {{app::onDeactivate, Id::AppDeactivating, false, false},
                          {app::onActivate, Id::AppActivated, true, false},
                          {app::onEnterBackground, Id::EnteredBackground, true, true},
                          {app::onEnterForeground, Id::EnteringForeground, true, false},
                          {app::onMemoryWarning, Id::MemoryWarning, true, false}};
    for (const Case& c : cases) {
        gReceived.clear();
        c.notice();
        EXPECT_EQ(receivedIds(), (std::vector<Id>{c.id}));
        EXPECT_EQ(app::isActive(), c.active) << testing::PrintToString(c.id);
        EXPECT_EQ(app::isInBackground(), c.background) << testing::PrintToString(c.id);
    }
}

std::atomic<bool> gJobFinished{false};
void* slowJob(void*) {
    task::sleep(60);
    gJobFinished = true;
    return nullptr;
}

TEST_F(Engine, ShutdownWaitsForRunningJobs) {
    gJobFinished = false;
    ASSERT_NE(task::run(slowJob, nullptr, "slow"), nullptr);
    app::shutdown();
    EXPECT_TRUE(gJobFinished) << "no job may outlive the file and event modules";
}

std::atomic<bool> gWorkerCleanedUp{false};
struct WorkerCleanUp {
    ~WorkerCleanUp() { gWorkerCleanedUp = true; }
};
void* jobWithThreadState(void*) {
    thread_local WorkerCleanUp state;
    static_cast<void>(&state);
    return nullptr;
}

// The engine's stop returns only once its worker threads have ended, their
// thread-local clean-ups done, so none is left to run beside the exit.
TEST_F(Engine, ShutdownEndsEveryWorkerThread) {
    gWorkerCleanedUp = false;
    ASSERT_NE(task::run(jobWithThreadState, nullptr, "state"), nullptr);
    ASSERT_TRUE(task::waitForActiveJobs(30000));
    app::shutdown();
    EXPECT_EQ(task::testing::numLiveWorkerThreads(), 0u);
    EXPECT_TRUE(gWorkerCleanedUp);
}

void* failingAllocator(size_t) {
    return nullptr;
}

TEST_F(Engine, FailedAllocationSendsOutOfMemoryWithTheSize) {
    gReceived.clear();
    logs().expectLog("tolmar_malloc fail to allocate data with size ");
    memory_seam::setAllocator(failingAllocator);
    void* block = tolmar_malloc(1234);
    void* zeroed = tolmar_calloc(99);
    memory_seam::setAllocator(nullptr);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(zeroed, nullptr);
    ASSERT_EQ(receivedIds(), (std::vector<Id>{Id::OutOfMemory, Id::OutOfMemory}));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(gReceived[0].param), 1234u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(gReceived[1].param), 99u);
    EXPECT_TRUE(logs().contains("tolmar_malloc fail to allocate data with size 1234\n"));
}

} // namespace

namespace {

TEST_F(Engine, ShutdownWhileABankLoadsReleasesTheSoundSystemAndTheNextStartMakesOne) {
    EXPECT_EQ(audio::testing::numLiveSystems(), 1);
    oracle::TempDir dir;
    std::filesystem::create_directory(dir.file("sfx"));
    oracle::writeFile(dir.file("sfx/Master.bank"), audio::testing::makeBank(false, {"event:/A"}));
    file::setStorageRoot(file::stData, dir.path().c_str());
    audio::testing::holdBankLoads(true);
    ASSERT_TRUE(tolmar_fmod::loadBanks({{String("Master.bank"), String("sfx")}}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (audio::testing::numHeldBankLoads() == 0 && std::chrono::steady_clock::now() < deadline)
        task::sleep(1);
    ASSERT_EQ(audio::testing::numHeldBankLoads(), 1);
    // The bank read ends while the shutdown waits for it.
    std::thread reader([] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!logs().contains("Trying to shutdown while banks are loading!") &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        audio::testing::holdBankLoads(false);
    });
    app::shutdown();
    reader.join();
    EXPECT_EQ(audio::testing::numLiveSystems(), 0);
    EXPECT_EQ(std::count(fake->crashReports.begin(), fake->crashReports.end(),
                         "FMOD: Trying to shutdown while banks are loading!"),
              1);

    FakePlatform::install();
    app::init(&params);
    EXPECT_EQ(audio::testing::numLiveSystems(), 1);
    app::shutdown();
    audio::testing::reset();
}

} // namespace
