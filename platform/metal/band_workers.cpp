#include "platform/metal/band_workers.h"

namespace mtl::detail {

BandWorkers::BandWorkers(uint32_t threads) {
    workers_.reserve(threads > 1 ? threads - 1 : 0);
    for (uint32_t i = 1; i < threads; ++i)
        workers_.emplace_back([this] { work(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void BandWorkers::run(uint32_t bands, BandFn fn, void* context) {
    if (workers_.empty() || bands <= 1) {
        for (uint32_t band = 0; band < bands; ++band)
            fn(context, band);
        return;
    }
    Job job;
    {
        std::lock_guard lock(mutex_);
        job_ = Job{job_.generation + 1, fn, context, bands};
        job = job_;
        finishedBands_ = 0;
        claim_.store(job.generation << 32, std::memory_order_relaxed);
    }
    wake_.notify_all();
    takeBands(job);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finishedBands_ == bands; });
}

void BandWorkers::takeBands(const Job& job) {
    uint32_t finished = 0;
    uint64_t claim = claim_.load(std::memory_order_relaxed);
    for (;;) {
        const uint32_t band = uint32_t(claim);
        if (claim >> 32 != job.generation || band >= job.bands)
            break;
        if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_relaxed))
            continue;
        job.fn(job.context, band);
        ++finished;
        claim = claim_.load(std::memory_order_relaxed);
    }
    if (finished == 0)
        return;
    std::lock_guard lock(mutex_);
    finishedBands_ += finished;
    if (finishedBands_ == job.bands)
        done_.notify_one();
}

void BandWorkers::work() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || job_.generation != seen; });
        if (stop_)
            return;
        const Job job = job_;
        seen = job.generation;
        lock.unlock();
        takeBands(job);
        lock.lock();
    }
}

} // namespace mtl::detail
