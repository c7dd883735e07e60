#include "TolmarEngine/native/core/task.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/awaited_job.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

// ---- Critical sections

struct CriticalSectionEntry {
    bool inited = false;
    std::recursive_mutex mutex;
};

namespace {

constexpr int kMaxCriticalSections = 2048;

std::mutex gPoolMutex;
// Made on first use and never freed: locks may be taken before the engine starts.
CriticalSectionEntry* gMutexes = nullptr;

} // namespace

CriticalSection createCriticalSection() {
    {
        std::lock_guard guard(gPoolMutex);
        if (!gMutexes)
            gMutexes = new CriticalSectionEntry[kMaxCriticalSections];
        for (int i = 0; i < kMaxCriticalSections; ++i) {
            if (!gMutexes[i].inited) {
                gMutexes[i].inited = true;
                return &gMutexes[i];
            }
        }
    }
    LOG_ERROR("Coulnd't create mutex! Max num limit reached (%d)", kMaxCriticalSections);
    TOLMAR_ASSERT(!"Fail to create critical section! Limit reached!");
    return nullptr;
}

void destroyCriticalSection(CriticalSection mutexPtr) {
    if (!mutexPtr)
        return;
    std::lock_guard guard(gPoolMutex);
    TOLMAR_ASSERT(gMutexes);
    TOLMAR_SOFT_ASSERT(mutexPtr->inited);
    mutexPtr->inited = false;
}

void lockCriticalSection(CriticalSection section) {
    if (section)
        section->mutex.lock();
}

void unlockCriticalSection(CriticalSection section) {
    if (section)
        section->mutex.unlock();
}

// ---- Clock

namespace tools {
namespace {

uint64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

std::atomic<TickSource> gTickSource{monotonicNanoseconds};

int64_t systemUnixTime() {
    return static_cast<int64_t>(std::time(nullptr));
}
std::atomic<testing::UnixTimeSource> gUnixTimeSource{systemUnixTime};
CriticalSection gClockLock = nullptr;
uint64_t gStartMs = 0;

// Ticks are nanoseconds on this platform, so the tick-to-nanosecond ratio is 1.
constexpr double kNanosecondsPerTick = 1.0;

uint64_t nowMs() {
    return getTicks() / 1000000ull;
}

} // namespace

void initClock() {
    if (!gClockLock)
        gClockLock = createCriticalSection();
    gStartMs = nowMs();
}

void shutdownClock() {
    destroyCriticalSection(gClockLock);
    gClockLock = nullptr;
}

uint64_t getTicks() {
    CriticalSectionLock lock(gClockLock);
    return gTickSource.load()();
}

double getElapsedMs(uint64_t startTicks, uint64_t* currentTicks) {
    const uint64_t now = getTicks();
    if (currentTicks)
        *currentTicks = now;
    // Signed: a tick source that went back (a virtual clock replaced by
    // another) gives a negative span, not one of centuries.
    return static_cast<double>(static_cast<int64_t>(now - startTicks)) * kNanosecondsPerTick / 1e6;
}

uint32_t getTimeSinceStartMs() {
    return getTimeDiff(static_cast<uint32_t>(gStartMs), static_cast<uint32_t>(nowMs()));
}

uint32_t getTimeDiff(uint32_t a, uint32_t b) {
    return b - a;
}

int64_t getUnixTime() {
    return gUnixTimeSource.load()();
}

void getLocalDateTime(int64_t unixTime, DateTime* out) {
    const time_t when = static_cast<time_t>(unixTime);
    tm local{};
    {
        CriticalSectionLock lock(gClockLock);
        localtime_r(&when, &local);
    }
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->yearDay = local.tm_yday + 1;
    out->day = local.tm_mday;
    out->weekDay = local.tm_wday + 1;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
}

TickSource setTickSource(TickSource source) {
    return gTickSource.exchange(source ? source : monotonicNanoseconds);
}

namespace testing {
UnixTimeSource setUnixTimeSource(UnixTimeSource source) {
    return gUnixTimeSource.exchange(source ? source : systemUnixTime);
}
} // namespace testing

} // namespace tools

// ---- Tasks

namespace task {

// A job's hand-over between its worker and the main thread. The worker moves
// Running to Done after storing the result; a shutdown that forgets the job
// moves Running to Orphaned, and then the worker deletes it when it returns.
enum class JobState : int { Running, Done, Orphaned };

struct Job {
    String name;
    JobFunction function = nullptr;
    void* userData = nullptr;
    std::atomic<JobState> state{JobState::Running};
    void* result = nullptr;
    bool delivered = false;
    work_in_flight::Id awaited = 0;
};

namespace {

enum WorkerState : int { kIdle = 0, kBusy = 1, kMustEnd = 2, kNew = 3 };

constexpr unsigned kMinOptimalWorkers = 4;
constexpr unsigned kMaxStartWorkers = 8;
constexpr unsigned kIdlePollMs = 50;
// A thread whose worker ended waits this long for the next worker made, so
// a burst of jobs beyond the optimal count does not make and end a thread
// for each of them.
constexpr unsigned kParkMs = 1000;
// How long a shutdown waits for idle threads to leave; they do at once, but a
// loaded machine may keep them.
constexpr unsigned kJoinWaitMs = 10000;
// pthread names hold at most 15 bytes besides the terminator.
constexpr size_t kMaxThreadName = 15;

// Wakes an idle worker when its state changes. Shared, because the detached
// thread deletes its worker once it sees kMustEnd, possibly while the main
// thread is still signalling.
struct WakeSignal {
    std::mutex mutex;
    std::condition_variable changed;
};

struct WorkerThread;

struct Worker {
    String name;
    std::atomic<int> state{kNew};
    bool hasThread = false;
    // The thread that runs it, once one does; under the threads' mutex.
    WorkerThread* thread = nullptr;
    Job* job = nullptr; // handed over through `state`
    std::shared_ptr<WakeSignal> wake = std::make_shared<WakeSignal>();
};

// Stores the state under the worker's signal and wakes its thread.
void setStateAndWake(Worker* worker, int state) {
    const std::shared_ptr<WakeSignal> wake = worker->wake;
    {
        std::lock_guard guard(wake->mutex);
        worker->state.store(state, std::memory_order_release);
    }
    wake->changed.notify_one();
}

// Idle workers still look at least every kIdlePollMs.
void waitWhileIdle(Worker* worker) {
    std::unique_lock lock(worker->wake->mutex);
    worker->wake->changed.wait_for(lock, std::chrono::milliseconds(kIdlePollMs), [worker] {
        const int state = worker->state.load(std::memory_order_acquire);
        return state == kBusy || state == kMustEnd;
    });
}

struct State {
    std::thread::id mainThread;
    unsigned optimalCount = 0;
    std::vector<Worker*> workers;
    std::vector<Job*> activeJobs;
    bool inited = false;
    unsigned nextWorkerNumber = 0;
};

State gTask;
std::atomic<unsigned> gHardwareOverride{0};
std::atomic<unsigned> gLiveThreads{0};
std::atomic<unsigned> gParkMs{kParkMs};

// One thread that runs workers. Once it has left, joining it waits only for
// the thread's own end: its thread-local clean-ups (the TLS library's among
// them), which must not run beside the process's exit.
struct WorkerThread {
    std::thread thread;
    bool left = false;
    // Still in a job when the tasks shut down: it ends on its own, unjoined.
    bool inJob = false;
};

// The worker threads: every one made and not yet joined, and those whose
// worker ended, waiting to run the next worker made.
struct ParkedThreads {
    std::mutex mutex;
    std::condition_variable handedOver;
    std::condition_variable threadLeft;
    unsigned parked = 0;
    std::vector<Worker*> handovers;
    // Set by shutdown: parked threads leave at once.
    bool closing = false;
    // A list, so a thread's entry stays where it is while others come and go.
    std::list<WorkerThread> threads;
};

ParkedThreads& parkedThreads() {
    // Never destroyed: detached threads may still use it while the process ends.
    static auto* threads = new ParkedThreads;
    return *threads;
}

void setThreadName(const String& name) {
    char truncated[kMaxThreadName + 1] = {};
    std::copy_n(name.data(), std::min<size_t>(name.length(), kMaxThreadName), truncated);
    pthread_setname_np(pthread_self(), truncated);
}

void runJob(Worker* worker) {
    Job* job = worker->job;
    // Ended only once the result is where the pump looks: a host that waited
    // for the job then sees it delivered in its next step.
    const work_in_flight::Id awaited = job->awaited;
    setThreadName(String("%s:%s", worker->name.data(), job->name.data()));
    void* result = job->function(job->userData);

    // Cleared before the worker turns idle: from then on the main thread may hand it a new job.
    worker->job = nullptr;
    int busy = kBusy;
    if (!worker->state.compare_exchange_strong(busy, kIdle, std::memory_order_acq_rel)) {
        delete job; // the worker was ended while the job ran
        work_in_flight::end(awaited);
        return;
    }
    setThreadName(worker->name);
    job->result = result;
    JobState running = JobState::Running;
    if (!job->state.compare_exchange_strong(running, JobState::Done, std::memory_order_release))
        delete job; // forgotten by shutdown
    work_in_flight::end(awaited);
}

void workerBody(Worker* worker) {
    setThreadName(worker->name);
    for (;;) {
        const int state = worker->state.load(std::memory_order_acquire);
        if (state == kMustEnd)
            break;
        if (state == kBusy)
            runJob(worker);
        else
            waitWhileIdle(worker);
    }
    // A job handed over just before the end was never started: it is ours to drop.
    if (worker->job)
        work_in_flight::end(worker->job->awaited);
    delete worker->job;
    LOG_INFO("Worker '%s' destroyed", worker->name.data());
    delete worker;
}

// The next worker handed to this parked thread; null when none comes in time
// or the tasks shut down.
Worker* waitForNextWorker(WorkerThread* self) {
    ParkedThreads& threads = parkedThreads();
    std::unique_lock lock(threads.mutex);
    if (threads.closing)
        return nullptr;
    ++threads.parked;
    threads.handedOver.wait_for(lock, std::chrono::milliseconds(gParkMs.load()),
                                [&] { return threads.closing || !threads.handovers.empty(); });
    --threads.parked;
    if (threads.handovers.empty())
        return nullptr;
    Worker* worker = threads.handovers.back();
    threads.handovers.pop_back();
    worker->thread = self;
    return worker;
}

void threadBody(Worker* worker, WorkerThread* self) {
    for (; worker; worker = waitForNextWorker(self))
        workerBody(worker);
    gLiveThreads.fetch_sub(1);
    ParkedThreads& threads = parkedThreads();
    {
        std::lock_guard lock(threads.mutex);
        self->left = true;
    }
    threads.threadLeft.notify_all();
}

// A new thread for the worker, kept to be joined.
void spawnThread(Worker* worker) {
    ParkedThreads& threads = parkedThreads();
    std::lock_guard lock(threads.mutex);
    WorkerThread& entry = threads.threads.emplace_back();
    try {
        entry.thread = std::thread(threadBody, worker, &entry);
    } catch (...) {
        threads.threads.pop_back();
        throw;
    }
    worker->thread = &entry;
}

// Joins the threads that have left; those given up on at a shutdown were
// detached and are only forgotten.
void joinLeftThreads() {
    ParkedThreads& threads = parkedThreads();
    std::list<WorkerThread> gone;
    {
        std::lock_guard lock(threads.mutex);
        for (auto it = threads.threads.begin(); it != threads.threads.end();) {
            const auto next = std::next(it);
            if (it->left)
                gone.splice(gone.end(), threads.threads, it);
            it = next;
        }
    }
    for (WorkerThread& thread : gone)
        if (thread.thread.joinable())
            thread.thread.join();
}

// Waits, at most kJoinWaitMs, until every thread not in a job has left and
// joins it, so its thread-local clean-ups (the TLS library's among them) are
// over before whatever comes next, the process's exit among it. A thread
// still in a job is left to end on its own.
void joinThreadsAtShutdown() {
    ParkedThreads& threads = parkedThreads();
    bool allLeft = false;
    {
        std::unique_lock lock(threads.mutex);
        allLeft = threads.threadLeft.wait_for(lock, std::chrono::milliseconds(kJoinWaitMs), [&threads] {
            return std::all_of(threads.threads.begin(), threads.threads.end(),
                               [](const WorkerThread& thread) {
                                   return thread.left || thread.inJob || !thread.thread.joinable();
                               });
        });
        for (WorkerThread& thread : threads.threads)
            if (!thread.left && thread.thread.joinable())
                thread.thread.detach();
    }
    joinLeftThreads();
    if (!allLeft)
        LOG_WARNING("Worker threads still running at shutdown");
}

// Gives the worker to a parked thread; false when none is parked.
bool handToParkedThread(Worker* worker) {
    ParkedThreads& threads = parkedThreads();
    {
        std::lock_guard lock(threads.mutex);
        if (threads.parked <= threads.handovers.size())
            return false;
        threads.handovers.push_back(worker);
    }
    threads.handedOver.notify_one();
    return true;
}

bool startThread(Worker* worker) {
    if (worker->state.load() != kNew) {
        LOG_ERROR("Fail to create worker with name '%s'. Invalid state: '%u'!", worker->name.data(),
                  static_cast<unsigned>(worker->state.load()));
        return false;
    }
    String failure;
    // Made idle before a parked thread can see it.
    worker->state.store(kIdle, std::memory_order_release);
    if (handToParkedThread(worker)) {
        worker->hasThread = true;
    } else {
        try {
            gLiveThreads.fetch_add(1);
            spawnThread(worker);
            worker->hasThread = true;
        } catch (const std::exception& e) {
            gLiveThreads.fetch_sub(1);
            failure = e.what();
        }
    }
    if (!worker->hasThread) {
        worker->state.store(kNew, std::memory_order_release);
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to create worker!", "name: '%s', exception: '%s'.", worker->name.data(),
                               failure.empty() ? "null" : failure.data());
        return false;
    }
    LOG_INFO("Worker '%s' created", worker->name.data());
    return true;
}

void endWorker(Worker* worker) {
    if (!worker->hasThread) {
        delete worker;
        return;
    }
    // The thread sees the state and deletes the worker itself.
    setStateAndWake(worker, kMustEnd);
}

Worker* makeWorker() {
    // Threads that left on their own since are joined, so none piles up.
    joinLeftThreads();
    auto* worker = new Worker;
    worker->name.format("tolmar_worker_%u", gTask.nextWorkerNumber++);
    if (!startThread(worker)) {
        endWorker(worker);
        return nullptr;
    }
    gTask.workers.push_back(worker);
    return worker;
}

bool startJob(Worker* worker, Job* job) {
    const int state = worker->state.load(std::memory_order_acquire);
    if (state != kIdle) {
        LOG_ERROR("Fail to start worker with name '%s'. Invalid state: '%u'!", worker->name.data(),
                  static_cast<unsigned>(state));
        return false;
    }
    if (!job || !job->function) {
        LOG_ERROR("Fail to start worker with name '%s'. Invalid task!", worker->name.data());
        return false;
    }
    worker->job = job;
    setStateAndWake(worker, kBusy);
    return true;
}

Worker* findIdleWorker() {
    for (Worker* worker : gTask.workers)
        if (worker->state.load(std::memory_order_acquire) == kIdle)
            return worker;
    return nullptr;
}

void endSurplusIdleWorkers() {
    for (auto it = gTask.workers.begin();
         it != gTask.workers.end() && gTask.workers.size() > gTask.optimalCount;) {
        if ((*it)->state.load(std::memory_order_acquire) == kIdle) {
            endWorker(*it);
            it = gTask.workers.erase(it);
        } else {
            ++it;
        }
    }
}

bool isDone(const Job* job) {
    return job->state.load(std::memory_order_acquire) == JobState::Done;
}

} // namespace

void init() {
    {
        ParkedThreads& threads = parkedThreads();
        std::lock_guard lock(threads.mutex);
        threads.closing = false;
    }
    gTask.mainThread = std::this_thread::get_id();
    const unsigned override = gHardwareOverride.load();
    const unsigned hardware = override ? override : std::thread::hardware_concurrency();
    if (hardware < kMinOptimalWorkers) {
        LOG_INFO("System optimal workers count is too low: '%u'. Set it to min value: '%u'.", hardware,
                 kMinOptimalWorkers);
        gTask.optimalCount = kMinOptimalWorkers;
    } else {
        LOG_INFO("System optimal workers count: '%u'", hardware);
        gTask.optimalCount = hardware;
    }
    setThreadName("tolmar_main");
    vary::addHandler(update, 0);
    for (unsigned i = 0; i < std::min(gTask.optimalCount, kMaxStartWorkers); ++i)
        makeWorker();
    gTask.inited = true;
}

void shutdown() {
    if (!gTask.inited)
        return;
    update(0.0f);
    for (Job* job : gTask.activeJobs) {
        JobState running = JobState::Running;
        if (!job->state.compare_exchange_strong(running, JobState::Orphaned, std::memory_order_acq_rel))
            delete job; // finished after the last delivery
    }
    gTask.activeJobs.clear();
    ParkedThreads& threads = parkedThreads();
    {
        std::lock_guard lock(threads.mutex);
        for (Worker* worker : gTask.workers)
            if (worker->thread && worker->state.load(std::memory_order_acquire) == kBusy)
                worker->thread->inJob = true;
    }
    for (Worker* worker : gTask.workers)
        endWorker(worker);
    gTask.workers.clear();
    gTask.inited = false;
    {
        std::lock_guard lock(threads.mutex);
        threads.closing = true;
    }
    threads.handedOver.notify_all();
    joinThreadsAtShutdown();
}

namespace {

// `limitSeconds` above 0 counts the job as work in flight for at most that long.
Job* start(JobFunction function, void* userData, const char* name, double limitSeconds) {
    if (!TOLMAR_SOFT_ASSERT(tools::isInMainThread()))
        return nullptr;
    Worker* worker = findIdleWorker();
    if (!worker)
        worker = makeWorker();
    if (!worker)
        return nullptr;
    auto* job = new Job;
    job->name = name ? name : "";
    job->function = function;
    job->userData = userData;
    if (limitSeconds > 0)
        job->awaited = work_in_flight::begin(limitSeconds);
    if (!startJob(worker, job)) {
        work_in_flight::end(job->awaited);
        delete job;
        return nullptr;
    }
    gTask.activeJobs.push_back(job);
    return job;
}

} // namespace

Job* run(JobFunction function, void* userData, const char* name) {
    return start(function, userData, name, 0);
}

Job* runAwaited(JobFunction function, void* userData, const char* name, double limitSeconds) {
    return start(function, userData, name, limitSeconds);
}

bool isActive(const Job* job) {
    if (!TOLMAR_SOFT_ASSERT(tools::isInMainThread()))
        return false;
    return std::find(gTask.activeJobs.begin(), gTask.activeJobs.end(), job) != gTask.activeJobs.end();
}

void update(float) {
    bool delivered = false;
    // Receivers may start new jobs, so the list can grow during the walk.
    for (size_t i = 0; i < gTask.activeJobs.size(); ++i) {
        Job* job = gTask.activeJobs[i];
        if (job->delivered || !isDone(job))
            continue;
        JobEvent finished{job, job->result};
        event::send<event::Id::JobFinished>(&finished);
        job->delivered = true;
        delivered = true;
    }
    if (!delivered)
        return;
    std::erase_if(gTask.activeJobs, [](Job* job) {
        if (!job->delivered)
            return false;
        delete job;
        return true;
    });
    endSurplusIdleWorkers();
}

namespace {

// Waits until `done` holds, at most timeoutMs; false when it still did not.
template <class Done> bool waitUntil(unsigned timeoutMs, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        sleep(1);
    }
}

} // namespace

bool waitForActiveJobs(unsigned timeoutMs) {
    return waitUntil(timeoutMs,
                     [] { return std::all_of(gTask.activeJobs.begin(), gTask.activeJobs.end(), isDone); });
}

bool waitForJob(const Job* job, unsigned timeoutMs) {
    if (!isActive(job))
        return true;
    return waitUntil(timeoutMs, [job] { return isDone(job); });
}

std::thread::id getMainThread() {
    return gTask.mainThread;
}

void sleep(unsigned milliseconds) {
    if (milliseconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

unsigned getOptimalWorkersCount() {
    return gTask.optimalCount;
}
unsigned getNumWorkers() {
    return static_cast<unsigned>(gTask.workers.size());
}

namespace testing {
void setHardwareConcurrency(unsigned count) {
    gHardwareOverride.store(count);
}
void setParkedThreadWait(unsigned milliseconds) {
    gParkMs.store(milliseconds ? milliseconds : kParkMs);
}
unsigned numParkedThreads() {
    ParkedThreads& threads = parkedThreads();
    std::lock_guard lock(threads.mutex);
    return threads.parked - static_cast<unsigned>(threads.handovers.size());
}
unsigned numLiveWorkerThreads() {
    return gLiveThreads.load();
}
} // namespace testing

} // namespace task

namespace tools {
bool isInMainThread() {
    return task::gTask.mainThread != std::thread::id() &&
           std::this_thread::get_id() == task::gTask.mainThread;
}
} // namespace tools
