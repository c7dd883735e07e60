// The game's one entry for timers: engine timers in the game's frame queues,
// and a timer that fires once when the server time reaches a timestamp. Main
// thread only; the caller shares the returned timer with its queue and stops
// it through a Timer::Owner or Timer::stop.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>

class VantorTimer {
public:
    using Callback = std::function<void()>;

    // "VARY_GLOBAL_TIMERS_QUEUE".
    static constexpr int kGlobalQueue = 13;
    // "VARY_FEATURE_TIMERS_QUEUE": paused while a context request runs.
    static constexpr int kFeatureQueue = 23;
    // "VARY_BATTLE_QUEUE" and "VARY_BATTLE_PAUSE_VIEW_QUEUE", the battle's own.
    static constexpr int kBattleQueue = 18;
    static constexpr int kBattlePauseViewQueue = 27;

    // The first firing comes one interval after creation. Empty when the
    // engine refused the timer (queue missing or full).
    static std::shared_ptr<Timer> create(Callback callback, bool repeat, const char* name, float interval);
    static std::shared_ptr<Timer> createInQueue23(Callback callback, bool repeat, const char* name,
                                                  float interval);
    static std::shared_ptr<Timer> createBattleTimer(Callback callback, bool repeat, const char* name,
                                                    bool pauseView, float interval);
    // Fires `callback` once, at the first whole-second tick at which the
    // server time has reached `timestamp` (at the earliest one second after
    // creation). The timer does not keep itself alive: the queue and the
    // caller's handles do, and the callback is dropped when it fires or stops.
    static std::shared_ptr<Timer> createTimestamp(int64_t timestamp, Callback callback, const char* name);
};
