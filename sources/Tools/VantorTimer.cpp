#include "sources/Tools/VantorTimer.h"

#include "sources/Tools/api_tools.h"

std::shared_ptr<Timer> VantorTimer::create(Callback callback, bool repeat, const char* name, float interval) {
    return Timer::create(std::move(callback), repeat, name, kGlobalQueue, interval);
}

std::shared_ptr<Timer> VantorTimer::createInQueue23(Callback callback, bool repeat, const char* name,
                                                    float interval) {
    return Timer::create(std::move(callback), repeat, name, kFeatureQueue, interval);
}

std::shared_ptr<Timer> VantorTimer::createBattleTimer(Callback callback, bool repeat, const char* name,
                                                      bool pauseView, float interval) {
    return Timer::create(std::move(callback), repeat, name, pauseView ? kBattlePauseViewQueue : kBattleQueue,
                         interval);
}

std::shared_ptr<Timer> VantorTimer::createTimestamp(int64_t timestamp, Callback callback, const char* name) {
    std::shared_ptr<Timer> timer = Timer::create(nullptr, true, name, kGlobalQueue, 1.0f);
    if (!timer)
        return timer;
    // A weak self-reference: a strong one would keep every timestamp timer,
    // and what its callback captured, alive for the whole process.
    std::weak_ptr<Timer> self = timer;
    timer->setCallback([timestamp, self, callback = std::move(callback)]() mutable {
        if (api_tools::getServerTime() < timestamp)
            return;
        // The caller's callback leaves the closure as it runs, so what it
        // captured is released even while a handle keeps the timer.
        Callback fire = std::move(callback);
        callback = nullptr;
        if (std::shared_ptr<Timer> held = self.lock())
            held->stop();
        if (fire)
            fire();
    });
    return timer;
}
