#include "TolmarEngine/native/common/resource_loader.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/3d/model_resources.h"
#include "TolmarEngine/native/media/sound/sound_resources.h"
#include "TolmarEngine/native/platform.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using test_support::checkReport;
using test_support::logs;
namespace rl = resource_loader;

namespace {

constexpr auto kWaitLimit = std::chrono::seconds(20);

// Loaders of every kind that record their calls. A name can be made to fail
// a number of times, to wait for the test's release, or to take real time.
struct Stubs {
    struct Call {
        std::string text;
        std::thread::id thread;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Call> calls;
    std::map<std::string, int> failures;
    std::set<std::string> held;
    std::map<std::string, unsigned> slowMs;
    std::set<std::string> started;

    void clear() {
        std::lock_guard<std::mutex> guard(mutex);
        calls.clear();
        started.clear();
    }
    std::vector<std::string> texts() {
        std::lock_guard<std::mutex> guard(mutex);
        std::vector<std::string> out;
        for (const Call& call : calls)
            out.push_back(call.text);
        return out;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard<std::mutex> guard(mutex);
        std::vector<std::thread::id> out;
        for (const Call& call : calls)
            out.push_back(call.thread);
        return out;
    }
    void hold(const std::string& name) {
        std::lock_guard<std::mutex> guard(mutex);
        held.insert(name);
    }
    void release(const std::string& name) {
        {
            std::lock_guard<std::mutex> guard(mutex);
            held.erase(name);
        }
        changed.notify_all();
    }
    bool waitStarted(const std::string& name) {
        std::unique_lock<std::mutex> guard(mutex);
        return changed.wait_for(guard, kWaitLimit, [&] { return started.count(name) > 0; });
    }

    bool run(const std::string& verb, const char* name, const char* directory) {
        std::unique_lock<std::mutex> guard(mutex);
        calls.push_back({verb + " " + name + " " + directory, std::this_thread::get_id()});
        started.insert(name);
        changed.notify_all();
        changed.wait_for(guard, kWaitLimit, [&] { return held.count(name) == 0; });
        if (slowMs.count(name)) {
            const unsigned ms = slowMs[name];
            guard.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            guard.lock();
        }
        int& failing = failures[name];
        if (failing > 0) {
            --failing;
            return false;
        }
        return true;
    }
};

Stubs* gStubs = nullptr;
int gHandle = 0;

bool stubLoad(const char* name, const char* directory, int, void** handle) {
    *handle = &gHandle;
    return gStubs->run("load", name, directory);
}

bool stubUnload(const char* name, void* handle) {
    return gStubs->run(handle == &gHandle ? "unload" : "unload-without-handle", name, "");
}

constexpr rl::TypeProcessor kStub{stubLoad, stubUnload};

// The engine pieces a run needs: frame queue 0, events and workers. Events 75
// and 76 are recorded with the thread they came on.
class ResourceLoader : public testing::Test {
protected:
    void SetUp() override {
        gStubs = &stubs;
        gSelf = this;
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "ENGINE_VARY_APP_QUEUE"});
        event::init();
        task::init();
        rl::init();
        for (rl::ResourceType type : {rl::rtAtlas, rl::rtMaterial, rl::rtSound, rl::rtModel, rl::rtAnimation})
            rl::setTypeProcessor(type, &kStub);
        event::regHandler<event::Id::ResourceLoadingProgress, &onProgress>();
        event::regHandler<event::Id::ResourceLoadingFinished, &onFinished>();
    }
    void TearDown() override {
        rl::shutdown();
        for (int type = 0; type < rl::numResourceTypes; ++type)
            rl::setTypeProcessor(rl::ResourceType(type), nullptr);
        rl::setRendererCheck(nullptr);
        platform::install::createLoadingContext(nullptr);
        platform::install::releaseLoadingContext(nullptr);
        app::state::setInBackground(false);
        if (app::getInitCount() != 0)
            app::state::end();
        task::shutdown();
        event::shutdown();
        vary::shutdown();
        gStubs = nullptr;
        gSelf = nullptr;
    }

    static void onProgress(int percent) {
        gSelf->progress.push_back(percent);
        gSelf->eventThreads.push_back(std::this_thread::get_id());
    }
    static void onFinished(int cancelled) {
        gSelf->finished.push_back(cancelled);
        gSelf->eventThreads.push_back(std::this_thread::get_id());
    }

    static void frame() {
        vary::update(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until `done` holds; the worker is waited for in real time.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            frame();
        }
        return true;
    }
    // Real time without frames, for what the worker alone does.
    static bool waitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool pumpUntilRunEnds() {
        return pumpUntil([this] { return !finished.empty(); });
    }
    static bool loaded(rl::ResourceType type, const char* name, const char* directory = "d") {
        return rl::isLoaded(type, name, directory, 0);
    }
    static void request(rl::ResourceType type, const char* name, const char* directory = "d") {
        rl::requestLoad(type, name, directory, 0);
    }

    Stubs stubs;
    std::vector<int> progress;
    std::vector<int> finished;
    std::vector<std::thread::id> eventThreads;
    static inline ResourceLoader* gSelf = nullptr;
};

// ---- Keys

TEST_F(ResourceLoader, KeysNameOneResourceWhateverTheExtensionOrSlashes) {
    struct Key {
        rl::ResourceType type;
        const char* name;
        const char* directory;
        int storage;
    };
    struct Case {
        Key first;
        Key second;
        bool same;
    };
    const Case cases[] = {
        {{rl::rtAtlas, "ui.plist", "atlases", 0}, {rl::rtAtlas, "ui.png", "atlases", 0}, true},
        {{rl::rtAtlas, "ui", "//a\\b/", 0}, {rl::rtAtlas, "ui", "a/b", 0}, true},
        {{rl::rtAtlas, "ui", "/a/", 0}, {rl::rtAtlas, "ui", "a", 0}, true},
        {{rl::rtAtlas, ".ui", "a", 0}, {rl::rtAtlas, ".ui.png", "a", 0}, true},
        {{rl::rtAtlas, ".ui", "a", 0}, {rl::rtAtlas, "ui", "a", 0}, false},
        {{rl::rtAtlas, "ui.png", "a", 0}, {rl::rtMaterial, "ui.png", "a", 0}, false},
        {{rl::rtAtlas, "ui.png", "a", 0}, {rl::rtAtlas, "ui.png", "a", 1}, false},
        {{rl::rtAtlas, "ui.png", "a", 0}, {rl::rtAtlas, "ui.png", "b", 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first.name) + " in '" + c.first.directory + "' and " + c.second.name +
                     " in '" + c.second.directory + "'");
        rl::shutdown();
        rl::init();
        rl::requestLoad(c.first.type, c.first.name, c.first.directory, c.first.storage);
        rl::requestLoad(c.second.type, c.second.name, c.second.directory, c.second.storage);
        EXPECT_EQ(rl::getNumResources(), c.same ? 1u : 2u);
    }

    // Loaders get the name first given and the cleaned directory.
    stubs.clear();
    EXPECT_TRUE(rl::loadNow(rl::rtAtlas, "ui.plist", "//a\\b/", 0));
    EXPECT_TRUE(rl::loadNow(rl::rtAtlas, "ui.png", "a/b", 0)) << "already loaded";
    EXPECT_EQ(stubs.texts(), std::vector<std::string>{"load ui.plist a/b"});
}

// More resources than the engine's pool has critical sections (2048).
TEST_F(ResourceLoader, ResourcesOutnumberingTheLockPoolRegister) {
    for (int i = 0; i < 2100; ++i)
        request(rl::rtSound, ("s" + std::to_string(i)).c_str());
    EXPECT_EQ(rl::getNumResources(), 2100u);
}

TEST_F(ResourceLoader, BadKeysRegisterNothing) {
    struct Case {
        rl::ResourceType type;
        const char* name;
        const char* directory;
        int storage;
        const char* check;
    };
    const Case cases[] = {
        {rl::ResourceType(6), "ui", "a", 0, "resType >= 0 && resType < numResourceTypes"},
        {rl::ResourceType(-1), "ui", "a", 0, "resType >= 0 && resType < numResourceTypes"},
        {rl::rtAtlas, "", "a", 0, "name != NULL && *name"},
        {rl::rtAtlas, nullptr, "a", 0, "name != NULL && *name"},
        {rl::rtAtlas, "ui", nullptr, 0, "directory != NULL"},
        {rl::rtAtlas, "ui", "a", 5, "storage >= 0 && storage < file::numStorageTypes"},
        {rl::rtAtlas, "ui", "a", -1, "storage >= 0 && storage < file::numStorageTypes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        logs().clear();
        logs().expectLog(checkReport(c.check));
        EXPECT_FALSE(rl::loadNow(c.type, c.name, c.directory, c.storage));
        EXPECT_EQ(rl::addStateCallback([](rl::ResourceState) {}, c.type, c.name, c.directory, c.storage), -1);
        rl::requestLoad(c.type, c.name, c.directory, c.storage);
        rl::requestUnload(c.type, c.name, c.directory, c.storage);
        EXPECT_EQ(logs().count(checkReport(c.check)), 4u);
        EXPECT_EQ(rl::getNumResources(), 0u);
    }
    EXPECT_TRUE(stubs.texts().empty());
}

// ---- Callbacks and failures

TEST_F(ResourceLoader, TwoCallbackSlotsWhichMayCallTheLoaderAgain) {
    std::vector<std::string> seen;
    auto record = [&seen](rl::ResourceState state) {
        seen.push_back(state == rl::rsLoaded ? "loaded" : "unloaded");
    };
    EXPECT_EQ(rl::addStateCallback(record, rl::rtAtlas, "ui", "d", 0), 0);
    EXPECT_EQ(rl::addStateCallback(
                  [&seen](rl::ResourceState) {
                      seen.push_back("chained");
                      EXPECT_TRUE(rl::loadNow(rl::rtMaterial, "icon", "d", 0));
                  },
                  rl::rtAtlas, "ui", "d", 0),
              1);
    EXPECT_EQ(rl::addStateCallback(record, rl::rtAtlas, "ui", "d", 0), -1);

    EXPECT_TRUE(rl::loadNow(rl::rtAtlas, "ui", "d", 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "chained"}));
    EXPECT_TRUE(loaded(rl::rtMaterial, "icon"));

    EXPECT_FALSE(rl::removeStateCallback(2, rl::rtAtlas, "ui", "d", 0));
    EXPECT_FALSE(rl::removeStateCallback(0, rl::rtAtlas, "other", "d", 0));
    EXPECT_TRUE(rl::removeStateCallback(1, rl::rtAtlas, "ui", "d", 0));
    EXPECT_EQ(rl::addStateCallback(record, rl::rtAtlas, "ui", "d", 0), 1) << "the emptied slot is free again";
    EXPECT_TRUE(rl::unloadNow(rl::rtAtlas, "ui.png", "d", 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "chained", "unloaded", "unloaded"}));
    EXPECT_EQ(stubs.texts(), (std::vector<std::string>{"load ui d", "load icon d", "unload ui "}));
}

TEST_F(ResourceLoader, KindsWithoutALoaderFailAndKeepTheErrorFlag) {
    rl::setTypeProcessor(rl::rtModel, &model_resources::kModelProcessor);
    rl::setTypeProcessor(rl::rtAnimation, &model_resources::kAnimationProcessor);
    rl::setTypeProcessor(rl::rtSound, nullptr);
    sound::installResourceLoader();
    logs().expectLog("has processing error!");
    logs().expectLog("couldn't open 'd/tank.obj'");
    logs().expectLog("Can't load mesh 'd/tank.obj'!");
    logs().expectLog("couldn't open 'd/run.md5anim'");
    logs().expectLog("Can't load animation 'd/run.md5anim'!");

    struct Case {
        const char* what;
        std::function<bool()> act;
        rl::ResourceType type;
        const char* name;
    };
    static const rl::TypeProcessor loadOnlyModel{stubLoad, model_resources::kModelProcessor.unload};
    static const rl::TypeProcessor loadOnlyAnimation{stubLoad, model_resources::kAnimationProcessor.unload};
    const Case cases[] = {
        {"loading kind 4", [] { return rl::loadNow(rl::ResourceType(4), "x", "d", 0); }, rl::ResourceType(4),
         "x"},
        {"loading a sound without a sound system",
         [] { return rl::loadNow(rl::rtSound, "boom.wav", "d", 0); }, rl::rtSound, "boom.wav"},
        {"loading a model whose file is missing", [] { return rl::loadNow(rl::rtModel, "tank.obj", "d", 0); },
         rl::rtModel, "tank.obj"},
        {"loading an animation whose file is missing",
         [] { return rl::loadNow(rl::rtAnimation, "run.md5anim", "d", 0); }, rl::rtAnimation, "run.md5anim"},
        {"unloading a model",
         [&] {
             rl::setTypeProcessor(rl::rtModel, &loadOnlyModel);
             return rl::loadNow(rl::rtModel, "jeep.obj", "d", 0) &&
                    rl::unloadNow(rl::rtModel, "jeep.obj", "d", 0);
         },
         rl::rtModel, "jeep.obj"},
        {"unloading an animation",
         [&] {
             rl::setTypeProcessor(rl::rtAnimation, &loadOnlyAnimation);
             return rl::loadNow(rl::rtAnimation, "walk.md5anim", "d", 0) &&
                    rl::unloadNow(rl::rtAnimation, "walk.md5anim", "d", 0);
         },
         rl::rtAnimation, "walk.md5anim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t errorsBefore = logs().count("has processing error!");
        EXPECT_FALSE(c.act());
        EXPECT_TRUE(rl::hasError(c.type, c.name, "d", 0));
        EXPECT_EQ(logs().count("has processing error!"), errorsBefore + 1);
        EXPECT_TRUE(
            logs().contains(std::string("resource '") + c.name + "' on dir 'd' has processing error!\n"));
    }
    EXPECT_TRUE(loaded(rl::rtModel, "jeep.obj")) << "a failed unload leaves the state as it was";
    sound::removeResourceLoader();
}

// ---- Order and progress

TEST_F(ResourceLoader, UnloadsGoFirstThenLoadsEachInListOrder) {
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(rl::loadNow(rl::rtMaterial, name, "d", 0));
    stubs.clear();
    request(rl::rtMaterial, "x");
    rl::requestUnload(rl::rtMaterial, "a", "d", 0);
    request(rl::rtMaterial, "y");
    rl::requestUnload(rl::rtMaterial, "c", "d", 0);
    rl::processResourcesAsync();
    ASSERT_TRUE(pumpUntilRunEnds());
    EXPECT_EQ(stubs.texts(), (std::vector<std::string>{"unload a ", "unload c ", "load x d", "load y d"}));
    EXPECT_EQ(finished, std::vector<int>{0});
    for (std::thread::id thread : stubs.threads())
        EXPECT_NE(thread, std::this_thread::get_id()) << "the job loads";
}

TEST_F(ResourceLoader, ProgressCountsAnAtlasTwiceAndComesOncePerFrameOnTheMainThread) {
    std::vector<std::thread::id> callbackThreads;
    auto record = [&callbackThreads](rl::ResourceState) {
        callbackThreads.push_back(std::this_thread::get_id());
    };
    request(rl::rtAtlas, "ui");
    request(rl::rtMaterial, "m1");
    request(rl::rtMaterial, "m2");
    for (const char* name : {"ui", "m1", "m2"}) {
        stubs.hold(name);
        rl::addStateCallback(record, name == std::string("ui") ? rl::rtAtlas : rl::rtMaterial, name, "d", 0);
    }
    rl::processResourcesAsync();
    EXPECT_TRUE(rl::isAsyncLoading());
    for (const auto& [type, name] :
         {std::pair{rl::rtAtlas, "ui"}, {rl::rtMaterial, "m1"}, {rl::rtMaterial, "m2"}}) {
        stubs.release(name);
        ASSERT_TRUE(waitUntil([type = type, name = name] { return loaded(type, name); }));
        frame();
    }
    ASSERT_TRUE(pumpUntilRunEnds());
    EXPECT_EQ(progress, (std::vector<int>{50, 75, 100}));
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_FALSE(rl::isAsyncLoading());
    EXPECT_EQ(callbackThreads.size(), 3u);
    for (std::thread::id thread : callbackThreads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    for (std::thread::id thread : eventThreads)
        EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(ResourceLoader, AResourceAskedForTwiceDuringARunCountsOnce) {
    stubs.hold("a");
    stubs.hold("b");
    request(rl::rtMaterial, "a");
    rl::processResourcesAsync();
    ASSERT_TRUE(stubs.waitStarted("a"));
    request(rl::rtMaterial, "b");
    request(rl::rtMaterial, "b.png");
    stubs.release("a");
    ASSERT_TRUE(waitUntil([] { return loaded(rl::rtMaterial, "a"); }));
    frame();
    stubs.release("b");
    ASSERT_TRUE(pumpUntilRunEnds());
    EXPECT_EQ(progress, (std::vector<int>{50, 100}));
}

TEST_F(ResourceLoader, ARunWithNothingToLoadReportsFullProgressThenItsEnd) {
    rl::processResourcesAsync();
    frame();
    EXPECT_EQ(progress, std::vector<int>{100});
    ASSERT_TRUE(pumpUntilRunEnds());
    EXPECT_EQ(progress, std::vector<int>{100});
    EXPECT_EQ(finished, std::vector<int>{0});
}

// ---- Background failures, cancel, restarts

TEST_F(ResourceLoader, ABackgroundFailureIsTriedOnceMoreOnTheMainThread) {
    logs().expectLog("resource 'bad.png' on dir 'd' has processing error!\n");
    for (int failures : {1, 2}) {
        SCOPED_TRACE(failures);
        rl::shutdown();
        rl::init();
        stubs.clear();
        finished.clear();
        stubs.failures["bad.png"] = failures;
        request(rl::rtMaterial, "bad.png");
        rl::processResourcesAsync();
        ASSERT_TRUE(pumpUntilRunEnds());
        const auto threads = stubs.threads();
        ASSERT_EQ(threads.size(), 2u) << "no third try";
        EXPECT_NE(threads[0], std::this_thread::get_id());
        EXPECT_EQ(threads[1], std::this_thread::get_id());
        EXPECT_EQ(loaded(rl::rtMaterial, "bad.png"), failures == 1);
        EXPECT_EQ(rl::hasError(rl::rtMaterial, "bad.png", "d", 0), failures == 2);
        EXPECT_EQ(finished, std::vector<int>{0});
    }
}

TEST_F(ResourceLoader, ACancelTakesEffectAfterTheResourceInHand) {
    ASSERT_TRUE(rl::loadNow(rl::rtMaterial, "old", "d", 0));
    stubs.clear();
    request(rl::rtMaterial, "a");
    request(rl::rtMaterial, "b");
    rl::requestUnload(rl::rtMaterial, "old", "d", 0);
    stubs.hold("old");
    rl::processResourcesAsync();
    ASSERT_TRUE(stubs.waitStarted("old"));
    EXPECT_TRUE(rl::cancelAsyncLoading());
    stubs.release("old");
    ASSERT_TRUE(pumpUntilRunEnds());
    EXPECT_EQ(finished, std::vector<int>{1});
    EXPECT_EQ(stubs.texts(), std::vector<std::string>{"unload old "});
    EXPECT_FALSE(loaded(rl::rtMaterial, "old"));
    EXPECT_FALSE(loaded(rl::rtMaterial, "a"));
    EXPECT_FALSE(loaded(rl::rtMaterial, "b"));
    EXPECT_FALSE(rl::cancelAsyncLoading()) << "no run";
}

TEST_F(ResourceLoader, ARunAskedForWhileACancelledRunEndsStartsAfterIt) {
    stubs.hold("a");
    request(rl::rtMaterial, "a");
    request(rl::rtMaterial, "b");
    rl::processResourcesAsync();
    ASSERT_TRUE(stubs.waitStarted("a"));
    ASSERT_TRUE(rl::cancelAsyncLoading());
    EXPECT_FALSE(rl::isAsyncLoading()) << "the cancelled job takes no new requests";
    // As a caller that found no run for its request.
    request(rl::rtMaterial, "c");
    rl::processResourcesAsync();
    EXPECT_TRUE(rl::isAsyncLoading());
    stubs.release("a");
    ASSERT_TRUE(pumpUntil([this] { return finished.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<int>{1, 0})) << "the cancelled run ended as such, then the next";
    EXPECT_EQ(stubs.texts(), (std::vector<std::string>{"load a d", "load b d", "load c d"}));

    // A cancel also drops a run asked for after an earlier cancel.
    stubs.clear();
    stubs.hold("d");
    request(rl::rtMaterial, "d");
    request(rl::rtMaterial, "e");
    rl::processResourcesAsync();
    ASSERT_TRUE(stubs.waitStarted("d"));
    rl::cancelAsyncLoading();
    rl::processResourcesAsync();
    EXPECT_TRUE(rl::cancelAsyncLoading());
    stubs.release("d");
    ASSERT_TRUE(pumpUntil([this] { return finished.size() == 3; }));
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(finished, (std::vector<int>{1, 0, 1})) << "no run followed";
    EXPECT_EQ(stubs.texts(), std::vector<std::string>{"load d d"});
    EXPECT_FALSE(rl::isAsyncLoading());
}

TEST_F(ResourceLoader, AnEngineRestartEndsTheJobAndDropsItsResult) {
    stubs.hold("a");
    request(rl::rtMaterial, "a");
    request(rl::rtMaterial, "b");
    rl::processResourcesAsync();
    ASSERT_TRUE(stubs.waitStarted("a"));
    app::state::begin(app::InitParams{});
    stubs.release("a");
    ASSERT_TRUE(pumpUntilRunEnds());
    // The first job ended after a without keeping it; the next run loaded both.
    EXPECT_EQ(stubs.texts(), (std::vector<std::string>{"load a d", "load a d", "load b d"}));
    EXPECT_TRUE(loaded(rl::rtMaterial, "a"));
    EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(ResourceLoader, NothingLoadsWhileTheApplicationIsInTheBackground) {
    app::state::setInBackground(true);
    request(rl::rtMaterial, "a");
    rl::processResourcesAsync();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until)
        frame();
    EXPECT_TRUE(stubs.texts().empty());
    EXPECT_TRUE(rl::isAsyncLoading());
    app::state::setInBackground(false);
    ASSERT_TRUE(pumpUntilRunEnds());
    EXPECT_EQ(stubs.texts(), std::vector<std::string>{"load a d"});
}

std::atomic<int> gContextsAsked{0};
std::atomic<int> gContextsReleased{0};
std::atomic<bool> gContextOnOtherThread{true};

TEST_F(ResourceLoader, ARefusedLoadingContextEndsTheJobAndStartsTheRunAgain) {
    gContextsAsked = 0;
    gContextsReleased = 0;
    gContextOnOtherThread = true;
    rl::setRendererCheck([] { return true; });
    platform::install::createLoadingContext([] {
        gContextOnOtherThread = gContextOnOtherThread && !tools::isInMainThread();
        return ++gContextsAsked > 1;
    });
    platform::install::releaseLoadingContext([] {
        gContextOnOtherThread = gContextOnOtherThread && !tools::isInMainThread();
        ++gContextsReleased;
    });
    request(rl::rtAtlas, "ui");
    rl::processResourcesAsync();
    ASSERT_TRUE(pumpUntilRunEnds());
    EXPECT_EQ(gContextsAsked, 2);
    EXPECT_EQ(gContextsReleased, 1) << "only the context that was opened";
    EXPECT_TRUE(gContextOnOtherThread);
    EXPECT_EQ(stubs.texts(), std::vector<std::string>{"load ui d"});
    EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(ResourceLoader, ARequestDuringARunIsTakenByTheRunningJob) {
    stubs.hold("a");
    request(rl::rtMaterial, "a");
    rl::processResourcesAsync();
    ASSERT_TRUE(stubs.waitStarted("a"));
    request(rl::rtMaterial, "b");
    rl::processResourcesAsync();
    EXPECT_TRUE(logs().contains("already processing resources asynchronously\n"));
    stubs.release("a");
    ASSERT_TRUE(pumpUntilRunEnds());
    const auto threads = stubs.threads();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0], threads[1]) << "one job";
    EXPECT_TRUE(loaded(rl::rtMaterial, "b"));
    EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(ResourceLoader, RunsStartOnlyFromTheMainThread) {
    request(rl::rtMaterial, "a");
    logs().expectLog(checkReport("tools::isInMainThread()"));
    std::thread([] { rl::processResourcesAsync(); }).join();
    EXPECT_FALSE(rl::isAsyncLoading());
    EXPECT_TRUE(stubs.texts().empty());
}

TEST_F(ResourceLoader, ShutdownWaitsForTheSlowLoadThenUnloadsEverything) {
    ASSERT_TRUE(rl::loadNow(rl::rtAtlas, "early", "d", 0));
    stubs.slowMs["slow"] = 300;
    request(rl::rtMaterial, "slow");
    request(rl::rtMaterial, "never");
    rl::processResourcesAsync();
    ASSERT_TRUE(stubs.waitStarted("slow"));
    rl::shutdown();
    EXPECT_EQ(stubs.texts(),
              (std::vector<std::string>{"load early d", "load slow d", "unload early ", "unload slow "}));
    EXPECT_EQ(rl::getNumResources(), 0u);
    rl::init();
    // The finished job's hand-back meets no run.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_TRUE(finished.empty());
}

} // namespace
