// Timers: frame-queue objects that call a callback after an interval, once or
// repeatedly. Main thread only. Timer::create returns a shared reference; the
// module keeps one more while the timer is queued, so a timer nobody holds
// still fires. Timer::Owner stops its timer when it lets go.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <functional>
#include <memory>
#include <vector>

class Timer : public Vary {
public:
    using Callback = std::function<void()>;

    // Told of every firing before the callback.
    class TickListener {
    public:
        virtual void onTimerTick(Timer* timer) = 0;
        virtual ~TickListener() = default;
    };

    // Holds one timer and stops it when it lets go.
    class Owner {
    public:
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() { reset(); }

        Owner& operator=(std::shared_ptr<Timer> timer);
        void reset();
        // A timer is held and still in a queue.
        bool isActive() const;
        void setPaused(bool paused);
        // Replaces the pending advance with max(seconds, 0).
        void advance(float seconds);
        String getName() const;

    private:
        std::shared_ptr<Timer> mTimer;
    };

    using OwnerList = std::vector<std::shared_ptr<Owner>>;

    // Queues a new timer; an empty reference when the queue is missing or full.
    static std::shared_ptr<Timer> create(Callback callback, TickListener* tickListener, bool repeat,
                                         const char* name, int queueId, float interval);
    static std::shared_ptr<Timer> create(Callback callback, bool repeat, const char* name, int queueId,
                                         float interval);

    // A timer in a queue of `manager` that only its holders keep: it touches
    // no module state, so a manager run on another thread may hold it.
    static std::shared_ptr<Timer> createIn(VaryManager& manager, int queueId, Callback callback, bool repeat,
                                           const char* name, float interval);

    static bool addOwned(OwnerList& list, std::shared_ptr<Timer> timer);
    static void pauseOwned(OwnerList& list, bool paused);
    static void advanceOwned(OwnerList& list, float seconds);

    // The timer leaves its queue at its next update without firing.
    void stop() { mStopped = true; }
    void setCallback(Callback callback) { mCallback = std::move(callback); }

    bool update(float step) override;
    void onRemoveFromVary() override;

    float getRemaining() const { return mRemaining; }

private:
    Timer(Callback callback, TickListener* tickListener, bool repeat, const char* name, float interval);

    float mInterval;
    float mRemaining;
    bool mRepeat;
    bool mStopped = false;
    bool mPaused = false;
    String mName;
    float mPendingAdvance = 0.0f;
    TickListener* mTickListener;
    Callback mCallback;
};

// The timer module: queue 1 "ENGINE_VARY_TIMERS_QUEUE".
namespace timers {
void init();
void shutdown();
} // namespace timers
