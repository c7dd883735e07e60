// Worker jobs handed back on the main thread (JobFinished), the engine's pool of
// recursive critical sections and the clock. task::run, task::isActive and the
// pump are main-thread only; critical sections and the clock serve any thread.
// A job handle stays valid until its JobFinished has been delivered.
#pragma once

#include <cstdint>
#include <thread>

// ---- Critical sections: a fixed pool of 2048 recursive mutexes, made on first use.

struct CriticalSectionEntry;
using CriticalSection = CriticalSectionEntry*;

CriticalSection createCriticalSection();
void destroyCriticalSection(CriticalSection section);
void lockCriticalSection(CriticalSection section);
void unlockCriticalSection(CriticalSection section);

// Holds a critical section for its scope; a null section is no lock at all.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection section) : mSection(section) {
        lockCriticalSection(mSection);
    }
    ~CriticalSectionLock() { unlockCriticalSection(mSection); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection mSection;
};

// ---- Tasks

namespace task {

using JobFunction = void* (*)(void* userData);
struct Job;

// The payload of JobFinished.
struct JobEvent {
    Job* job;
    void* result;
};

void init();
// Forgets the running jobs and returns once every worker thread but those
// still in a job has ended, its thread-local clean-ups included.
void shutdown();
// Starts `function(userData)` on a worker; null when no worker could take it.
Job* run(JobFunction function, void* userData, const char* name);
// True from run until the job's JobFinished has been delivered.
bool isActive(const Job* job);
// The per-frame pump on queue 0: announces finished jobs with JobFinished.
void update(float step);
// Waits until every active job's function has returned, at most timeoutMs;
// false when some job was still running at the end.
bool waitForActiveJobs(unsigned timeoutMs);
// The same for one active job (true at once for a job that is not active).
bool waitForJob(const Job* job, unsigned timeoutMs);
std::thread::id getMainThread();
void sleep(unsigned milliseconds);

unsigned getOptimalWorkersCount();
unsigned getNumWorkers();

namespace testing {
// Replaces the hardware's reported concurrency for the next task::init (0 restores it).
void setHardwareConcurrency(unsigned count);
// Worker threads that have not ended yet. The thread of an ended worker
// waits up to a second to run the next worker made, and leaves at once after
// task::shutdown.
unsigned numLiveWorkerThreads();
// Replaces that second (0 restores it).
void setParkedThreadWait(unsigned milliseconds);
// Threads of ended workers waiting for the next worker.
unsigned numParkedThreads();
} // namespace testing

} // namespace task

// ---- Clock

namespace tools {

struct DateTime {
    int year;
    int month;   // 1..12
    int yearDay; // 1..366
    int day;     // 1..31
    int weekDay; // 1..7, Sunday = 1
    int hour;
    int minute;
    int second;
};

bool isInMainThread();

void initClock();
void shutdownClock();
// Monotonic ticks; one tick is one nanosecond here.
uint64_t getTicks();
double getElapsedMs(uint64_t startTicks, uint64_t* currentTicks = nullptr);
// Milliseconds since initClock, wrapping after about 49.7 days.
uint32_t getTimeSinceStartMs();
uint32_t getTimeDiff(uint32_t a, uint32_t b);
int64_t getUnixTime();
void getLocalDateTime(int64_t unixTime, DateTime* out);

// The tick counter behind getTicks (CLOCK_MONOTONIC in nanoseconds by
// default): a headless host counts its virtual clock instead. Returns the
// previous source; null restores the default.
using TickSource = uint64_t (*)();
TickSource setTickSource(TickSource source);

namespace testing {
// The calendar clock behind getUnixTime (time() by default); null restores it.
using UnixTimeSource = int64_t (*)();
UnixTimeSource setUnixTimeSource(UnixTimeSource source);
} // namespace testing

} // namespace tools
