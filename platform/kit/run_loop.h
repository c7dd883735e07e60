// The main run loop: one-shot and repeating timers on the kit clock, and a main
// queue that any thread may post to. Callbacks always run on the main thread,
// from runDue, which the host calls once per turn of its loop.
// schedule, cancel and post may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace kit {

class RunLoop {
public:
    using TimerId = uint64_t;
    static constexpr TimerId kNoTimer = 0;

    static RunLoop& main();

    // Fires `fn` after `delay` seconds, then every `repeatInterval` seconds when it
    // is above 0. A repeating timer that fell behind fires once and moves to its
    // next firing time after now, as a run-loop timer does.
    TimerId schedule(double delay, std::function<void()> fn, double repeatInterval = 0);
    void cancel(TimerId id);
    bool isScheduled(TimerId id) const;
    // Queues `fn` to run on the main thread at the next turn.
    void post(std::function<void()> fn);
    bool isMainThread() const;

    // Host side. Runs the queued work, then every timer due now; returns how many
    // callbacks ran. Work queued by those callbacks waits for the next turn.
    size_t runDue();
    // Turns until nothing is due now (bounded; a loop that never settles is a fault).
    size_t runUntilIdle();
    // Virtual clock only: moves the clock through every timer due within `seconds`,
    // firing each at its own time, and ends at now + seconds.
    size_t runFor(double seconds);
    // The time of the next due callback: now when work is queued.
    std::optional<double> nextFireTime() const;
    // The calling thread becomes the main thread.
    void bindToCurrentThread();
    // Drops every timer and queued call.
    void reset();

private:
    RunLoop();
    struct State;
    State* mState;
};

} // namespace kit
