#include "TolmarEngine/native/core/task.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/awaited_job.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using test_support::logs;

namespace {

// The engine pieces a worker job needs: queue 0 for the pump and events for
// the hand-back.
class Tasks : public testing::Test {
protected:
    void SetUp() override {
        gDelivered.clear();
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "ENGINE_VARY_APP_QUEUE"});
        event::init();
        event::regHandler<event::Id::JobFinished, &onJobDone>();
    }
    void TearDown() override {
        task::shutdown();
        // Ended workers' threads leave on their own; the next test counts
        // threads from nothing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (task::testing::numLiveWorkerThreads() > 0 && std::chrono::steady_clock::now() < deadline)
            task::sleep(1);
        event::shutdown();
        vary::shutdown();
        task::testing::setHardwareConcurrency(0);
        task::testing::setParkedThreadWait(0);
    }

    void startTasks(unsigned cores) {
        task::testing::setHardwareConcurrency(cores);
        task::init();
    }

    // Pumps the task handler until `count` jobs were delivered.
    static bool pumpUntilDelivered(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (gDelivered.size() < count && std::chrono::steady_clock::now() < deadline) {
            vary::update(0.02f);
            task::sleep(1);
        }
        return gDelivered.size() >= count;
    }

    struct Delivery {
        task::Job* job;
        void* result;
        bool onMainThread;
    };
    static inline std::vector<Delivery> gDelivered;
    static inline task::JobFunction gStartFromReceiver = nullptr;

    static void onJobDone(task::JobEvent* finished) {
        gDelivered.push_back({finished->job, finished->result, tools::isInMainThread()});
        if (gStartFromReceiver) {
            task::run(gStartFromReceiver, nullptr, "second");
            gStartFromReceiver = nullptr;
        }
    }
};

void* doubleIt(void* value) {
    return reinterpret_cast<void*>(reinterpret_cast<intptr_t>(value) * 2);
}

std::atomic<bool> gGateOpen{false};
std::atomic<int> gWaiting{0};
void* waitForGate(void*) {
    ++gWaiting;
    while (!gGateOpen.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return nullptr;
}

TEST_F(Tasks, WorkerCountFollowsTheHardware) {
    struct Case {
        unsigned cores, optimal, workers;
    };
    for (const Case& c : {Case{2, 4, 4}, Case{12, 12, 8}}) {
        SCOPED_TRACE(c.cores);
        TearDown();
        SetUp();
        startTasks(c.cores);
        EXPECT_EQ(task::getOptimalWorkersCount(), c.optimal);
        EXPECT_EQ(task::getNumWorkers(), c.workers);
    }
    EXPECT_TRUE(logs().contains("System optimal workers count is too low: '2'. Set it to min value: '4'."));
    EXPECT_TRUE(logs().contains("System optimal workers count: '12'"));
}

TEST_F(Tasks, ResultComesBackOnlyThroughTheMainThreadsPump) {
    startTasks(4);
    task::Job* job = task::run(doubleIt, reinterpret_cast<void*>(21), "double");
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(task::isActive(job));
    ASSERT_TRUE(task::waitForActiveJobs(60000));
    EXPECT_TRUE(gDelivered.empty()) << "nothing is sent from the worker";
    EXPECT_TRUE(task::isActive(job)) << "finished but not yet delivered";

    ASSERT_TRUE(pumpUntilDelivered(1));
    EXPECT_EQ(gDelivered[0].job, job);
    EXPECT_EQ(reinterpret_cast<intptr_t>(gDelivered[0].result), 42);
    EXPECT_TRUE(gDelivered[0].onMainThread);
    EXPECT_FALSE(task::isActive(job));
}

// An awaited job is work in flight until its result is ready, so the one pump
// after the wait delivers it; a plain job is never counted.
TEST_F(Tasks, AnAwaitedJobIsWorkInFlightUntilItsResultIsReady) {
    startTasks(4);
    gGateOpen = false;
    ASSERT_NE(task::run(doubleIt, nullptr, "plain"), nullptr);
    EXPECT_EQ(work_in_flight::count(), 0u);
    task::Job* job = task::runAwaited(waitForGate, nullptr, "awaited", 60);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(work_in_flight::count(), 1u);
    EXPECT_FALSE(work_in_flight::waitForAll(0.05));

    gGateOpen = true;
    ASSERT_TRUE(work_in_flight::waitForAll(60));
    EXPECT_EQ(work_in_flight::count(), 0u);
    ASSERT_TRUE(task::waitForActiveJobs(60000)); // the plain job
    vary::update(0.02f);
    ASSERT_EQ(gDelivered.size(), 2u);
    EXPECT_TRUE(gDelivered[0].job == job || gDelivered[1].job == job);
}

TEST_F(Tasks, JobStartedByAReceiverIsDeliveredLater) {
    startTasks(4);
    gStartFromReceiver = doubleIt;
    task::run(doubleIt, nullptr, "first");
    ASSERT_TRUE(pumpUntilDelivered(2));
    EXPECT_NE(gDelivered[0].job, gDelivered[1].job);
}

TEST_F(Tasks, PoolGrowsWhenAllAreBusyAndShrinksBack) {
    startTasks(8);
    ASSERT_EQ(task::getNumWorkers(), 8u);
    gGateOpen = false;
    gWaiting = 0;
    std::vector<task::Job*> jobs;
    for (int i = 0; i < 9; ++i)
        jobs.push_back(task::run(waitForGate, nullptr, "gate"));
    EXPECT_EQ(task::getNumWorkers(), 9u);
    for (task::Job* job : jobs)
        ASSERT_NE(job, nullptr);

    gGateOpen = true;
    ASSERT_TRUE(pumpUntilDelivered(9));
    EXPECT_EQ(task::getNumWorkers(), 8u);
    EXPECT_EQ(gWaiting.load(), 9);
}

std::mutex gThreadsMutex;
std::set<std::thread::id> gThreads;
void* noteThreadAtGate(void* value) {
    {
        std::lock_guard lock(gThreadsMutex);
        gThreads.insert(std::this_thread::get_id());
    }
    return waitForGate(value);
}

size_t threadsAtGate() {
    std::lock_guard lock(gThreadsMutex);
    return gThreads.size();
}

// Workers made for a burst beyond the optimal count end as before, but their
// threads run the workers of the next burst instead of new threads.
TEST_F(Tasks, ThreadsOfEndedWorkersRunTheNextBurst) {
    task::testing::setParkedThreadWait(60000);
    startTasks(4);
    std::set<std::thread::id> bursts[2];
    for (std::set<std::thread::id>& burst : bursts) {
        gGateOpen = false;
        gDelivered.clear();
        for (int i = 0; i < 8; ++i)
            ASSERT_NE(task::run(noteThreadAtGate, nullptr, "burst"), nullptr);
        EXPECT_EQ(task::getNumWorkers(), 8u);
        // Every job holds its own thread at the gate before any may end, or a
        // freed worker could take a job whose thread has not started yet.
        const auto atGate = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (threadsAtGate() < 8 && std::chrono::steady_clock::now() < atGate)
            task::sleep(1);
        ASSERT_EQ(threadsAtGate(), 8u);
        gGateOpen = true;
        ASSERT_TRUE(pumpUntilDelivered(8));
        EXPECT_EQ(task::getNumWorkers(), 4u);
        // The ended workers' threads go on waiting for the next ones.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (task::testing::numParkedThreads() < 4 && std::chrono::steady_clock::now() < deadline)
            task::sleep(1);
        EXPECT_EQ(task::testing::numParkedThreads(), 4u);
        std::lock_guard lock(gThreadsMutex);
        burst.swap(gThreads);
    }
    EXPECT_EQ(bursts[0].size(), 8u);
    EXPECT_EQ(bursts[1].size(), 8u);
    EXPECT_EQ(bursts[0], bursts[1]);
    EXPECT_EQ(task::testing::numLiveWorkerThreads(), 8u);
    // Shutdown lets the waiting threads go at once.
    task::shutdown();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (task::testing::numLiveWorkerThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        task::sleep(1);
    EXPECT_EQ(task::testing::numLiveWorkerThreads(), 0u);
}

TEST_F(Tasks, ShutdownForgetsRunningJobsWithoutEvents) {
    startTasks(4);
    gGateOpen = false;
    task::run(waitForGate, nullptr, "long");
    task::shutdown();
    gGateOpen = true;
    // The worker deletes the job when it returns (the leak check covers it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (task::testing::numLiveWorkerThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        task::sleep(1);
    EXPECT_EQ(task::testing::numLiveWorkerThreads(), 0u);
    EXPECT_TRUE(gDelivered.empty());
}

// A thread-local record whose clean-up runs as its thread ends, as the TLS
// library's per-thread state does.
std::atomic<int> gThreadCleanUps{0};
struct ThreadCleanUp {
    ~ThreadCleanUp() { ++gThreadCleanUps; }
};
std::mutex gUsersMutex;
std::set<std::thread::id> gUsers;
void* useThreadLocal(void*) {
    thread_local ThreadCleanUp cleanUp;
    static_cast<void>(&cleanUp);
    std::lock_guard lock(gUsersMutex);
    gUsers.insert(std::this_thread::get_id());
    return nullptr;
}

// After the shutdown every worker thread has ended with its clean-ups done:
// none of it runs beside what the program does next.
TEST_F(Tasks, ShutdownEndsEveryThreadWithItsCleanUps) {
    startTasks(4);
    gThreadCleanUps = 0;
    gUsers.clear();
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(task::run(useThreadLocal, nullptr, "tls"), nullptr);
    ASSERT_TRUE(pumpUntilDelivered(6));
    task::shutdown();
    EXPECT_EQ(task::testing::numLiveWorkerThreads(), 0u);
    std::lock_guard lock(gUsersMutex);
    EXPECT_FALSE(gUsers.empty());
    EXPECT_EQ(gThreadCleanUps.load(), static_cast<int>(gUsers.size()));
}

// A thread still in a job is not waited for: it ends on its own later.
TEST_F(Tasks, ShutdownLeavesAThreadStillInAJobToEndOnItsOwn) {
    startTasks(4);
    gGateOpen = false;
    gWaiting = 0;
    ASSERT_NE(task::run(waitForGate, nullptr, "long"), nullptr);
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (gWaiting.load() == 0 && std::chrono::steady_clock::now() < started)
        task::sleep(1);
    task::shutdown();
    EXPECT_GE(task::testing::numLiveWorkerThreads(), 1u);
    gGateOpen = true;
}

void openGateAndWaitForWorkerThreads() {
    gGateOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (task::testing::numLiveWorkerThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        task::sleep(1);
}

// A program that shuts the tasks down and returns from main while a worker
// is still inside an awaited job: the worker ends that work during the exit.
// The exit handler is registered before the work count is first used, so it
// runs after everything the exit destroys of it.
TEST_F(Tasks, AnAwaitedJobThatOutlivesShutdownEndsDuringTheExit) {
    EXPECT_EXIT(
        {
            gGateOpen = false;
            gWaiting = 0;
            std::atexit(openGateAndWaitForWorkerThreads);
            startTasks(4);
            task::runAwaited(waitForGate, nullptr, "late", 60);
            while (gWaiting.load() == 0)
                task::sleep(1);
            task::shutdown();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Tasks, RunOutsideTheMainThreadIsRefused) {
    startTasks(4);
    logs().expectLog(test_support::checkReport("tools::isInMainThread()"));
    task::Job* job = reinterpret_cast<task::Job*>(1);
    std::thread([&] { job = task::run(doubleIt, nullptr, "elsewhere"); }).join();
    EXPECT_EQ(job, nullptr);
}

TEST(CriticalSections, PoolIsReusedAndItsEndStopsTheProgram) {
    CriticalSection a = createCriticalSection();
    {
        CriticalSectionLock outer(a);
        CriticalSectionLock inner(a); // recursive
    }
    destroyCriticalSection(a);
    EXPECT_EQ(createCriticalSection(), a) << "a freed entry is taken first";
    destroyCriticalSection(a);
    CriticalSectionLock none(nullptr);

    EXPECT_DEATH(
        {
            log_sink::set(nullptr);
            for (int i = 0; i <= 2048; ++i)
                createCriticalSection();
        },
        "Coulnd't create mutex! Max num limit reached \\(2048\\)");
}

uint64_t gFakeNs = 0;
uint64_t fakeTicks() {
    return gFakeNs;
}

TEST(Clock, MillisecondsSinceStartWrapWithThirtyTwoBits) {
    EXPECT_EQ(tools::getTimeDiff(0xFFFFFFFFu - 5, 5), 11u);
    tools::setTickSource(fakeTicks);
    gFakeNs = (0xFFFFFFFFull - 6) * 1000000ull; // 7 ms before the 32-bit wrap
    tools::initClock();
    EXPECT_EQ(tools::getTimeSinceStartMs(), 0u);
    const uint64_t start = tools::getTicks();
    gFakeNs += 17 * 1000000ull;
    uint64_t now = 0;
    EXPECT_DOUBLE_EQ(tools::getElapsedMs(start, &now), 17.0);
    EXPECT_EQ(now, gFakeNs);
    EXPECT_EQ(tools::getTimeSinceStartMs(), 17u);
    // A clock that went back reads as a negative span, not as centuries.
    gFakeNs -= 20 * 1000000ull;
    EXPECT_DOUBLE_EQ(tools::getElapsedMs(start, &now), -3.0);
    tools::shutdownClock();
    tools::setTickSource(nullptr);
}

TEST(Clock, LocalDateTimeFields) {
    const char* oldZone = std::getenv("TZ");
    const std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    tools::DateTime t{};
    tools::getLocalDateTime(1615734566, &t); // Sunday 2021-03-14 15:09:26 UTC
    EXPECT_EQ(t.year, 2021);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.yearDay, 73);
    EXPECT_EQ(t.day, 14);
    EXPECT_EQ(t.weekDay, 1);
    EXPECT_EQ(t.hour, 15);
    EXPECT_EQ(t.minute, 9);
    EXPECT_EQ(t.second, 26);
    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
