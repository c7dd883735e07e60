// Threads that share one job of numbered bands (internal): the caller and
// the workers take bands in turn until none is left, so a worker the system
// wakes late leaves its bands to the others. Run from one thread at a time
// (the drawing thread); owned by the device.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace mtl::detail {

class BandWorkers {
public:
    using BandFn = void (*)(void* context, uint32_t band);

    // `threads` counts the caller: threads - 1 workers start.
    explicit BandWorkers(uint32_t threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    uint32_t threads() const { return uint32_t(workers_.size()) + 1; }
    // Calls fn(context, band) once for each band in [0, bands), on the
    // calling thread and the workers, and returns when all have returned.
    void run(uint32_t bands, BandFn fn, void* context);

private:
    struct Job {
        uint64_t generation;
        BandFn fn;
        void* context;
        uint32_t bands;
    };
    void work();
    // Takes and runs bands of `job` until none is left.
    void takeBands(const Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool stop_ = false;
    Job job_{0, nullptr, nullptr, 0};
    // The job's generation (high half) and its next band (low half): a
    // worker still leaving an earlier job can take no band of this one.
    std::atomic<uint64_t> claim_{0};
    uint32_t finishedBands_ = 0;
    std::vector<std::thread> workers_;
};

} // namespace mtl::detail
