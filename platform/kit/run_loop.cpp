#include "platform/kit/run_loop.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/clock.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

struct RunLoop::State {
    struct Timer {
        double fireAt;
        double repeat;
        std::function<void()> fn;
    };
    mutable std::mutex mutex;
    std::map<TimerId, Timer> timers;
    std::deque<std::function<void()>> queue;
    TimerId nextId = 1;
    std::thread::id mainThread = std::this_thread::get_id();
};

RunLoop::RunLoop() : mState(new State) {}

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::TimerId RunLoop::schedule(double delay, std::function<void()> fn, double repeatInterval) {
    const double now = absoluteTime();
    std::lock_guard lock(mState->mutex);
    const TimerId id = mState->nextId++;
    mState->timers[id] = {now + std::max(delay, 0.0), std::max(repeatInterval, 0.0), std::move(fn)};
    return id;
}

void RunLoop::cancel(TimerId id) {
    std::lock_guard lock(mState->mutex);
    mState->timers.erase(id);
}

bool RunLoop::isScheduled(TimerId id) const {
    std::lock_guard lock(mState->mutex);
    return mState->timers.count(id) != 0;
}

void RunLoop::post(std::function<void()> fn) {
    std::lock_guard lock(mState->mutex);
    mState->queue.push_back(std::move(fn));
}

bool RunLoop::isMainThread() const {
    std::lock_guard lock(mState->mutex);
    return std::this_thread::get_id() == mState->mainThread;
}

size_t RunLoop::runDue() {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(mState->mutex);
        work.swap(mState->queue);
    }
    size_t ran = 0;
    for (auto& fn : work) {
        fn();
        ++ran;
    }

    const double now = absoluteTime();
    std::vector<std::pair<double, TimerId>> due;
    {
        std::lock_guard lock(mState->mutex);
        for (const auto& [id, timer] : mState->timers)
            if (timer.fireAt <= now)
                due.emplace_back(timer.fireAt, id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [fireAt, id] : due) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mState->mutex);
            auto it = mState->timers.find(id);
            // A callback that ran before may have cancelled it.
            if (it == mState->timers.end())
                continue;
            State::Timer& timer = it->second;
            if (timer.repeat > 0) {
                fn = timer.fn;
                const double behind = std::floor((now - timer.fireAt) / timer.repeat) + 1;
                timer.fireAt += behind * timer.repeat;
            } else {
                fn = std::move(timer.fn);
                mState->timers.erase(it);
            }
        }
        fn();
        ++ran;
    }
    return ran;
}

size_t RunLoop::runUntilIdle() {
    size_t total = 0;
    for (int turn = 0; turn < 10000; ++turn) {
        const size_t ran = runDue();
        if (ran == 0)
            return total;
        total += ran;
    }
    TOLMAR_ASSERT_MSG(false, "run loop never became idle");
    return total;
}

size_t RunLoop::runFor(double seconds) {
    TOLMAR_SOFT_ASSERT_MSG(driver::isVirtualClock(), "runFor needs the virtual clock");
    const double end = absoluteTime() + std::max(seconds, 0.0);
    size_t total = 0;
    for (;;) {
        total += runUntilIdle();
        const std::optional<double> next = nextFireTime();
        if (!next || *next > end)
            break;
        driver::advanceClockTo(*next);
    }
    driver::advanceClockTo(end);
    return total + runUntilIdle();
}

std::optional<double> RunLoop::nextFireTime() const {
    const double now = absoluteTime();
    std::lock_guard lock(mState->mutex);
    if (!mState->queue.empty())
        return now;
    std::optional<double> next;
    for (const auto& [id, timer] : mState->timers)
        if (!next || timer.fireAt < *next)
            next = timer.fireAt;
    return next;
}

void RunLoop::bindToCurrentThread() {
    std::lock_guard lock(mState->mutex);
    mState->mainThread = std::this_thread::get_id();
}

void RunLoop::reset() {
    std::map<TimerId, State::Timer> timers;
    std::deque<std::function<void()>> queue;
    {
        std::lock_guard lock(mState->mutex);
        timers.swap(mState->timers);
        queue.swap(mState->queue);
    }
    // Destroyed outside the lock: captured objects may cancel timers in their destructors.
}

} // namespace kit
