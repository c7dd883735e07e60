#include "TolmarEngine/native/tools/Timer.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kTimersQueue = 1;

// One reference per queued timer, so a timer nobody holds still fires.
std::vector<std::shared_ptr<Timer>> gTimers;

} // namespace

Timer::Timer(Callback callback, TickListener* tickListener, bool repeat, const char* name, float interval)
    : mInterval(interval), mRemaining(interval), mRepeat(repeat), mName(name ? name : ""),
      mTickListener(tickListener), mCallback(std::move(callback)) {}

std::shared_ptr<Timer> Timer::create(Callback callback, TickListener* tickListener, bool repeat,
                                     const char* name, int queueId, float interval) {
    std::shared_ptr<Timer> timer(new Timer(std::move(callback), tickListener, repeat, name, interval));
    if (!vary::add(timer.get(), queueId)) {
        TOLMAR_SOFT_ASSERT(!"Timer Queue is full.");
        return {};
    }
    gTimers.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> Timer::create(Callback callback, bool repeat, const char* name, int queueId,
                                     float interval) {
    return create(std::move(callback), nullptr, repeat, name, queueId, interval);
}

bool Timer::update(float step) {
    if (mStopped)
        return false;
    mRemaining -= mPendingAdvance;
    mPendingAdvance = 0.0f;
    if (!mPaused)
        mRemaining -= step;
    while (mRemaining <= 0.0f) {
        if (mTickListener)
            mTickListener->onTimerTick(this);
        if (mCallback)
            mCallback();
        if (mStopped || !mRepeat)
            return false;
        if (mInterval <= 0.0f) {
            // Without a positive interval there is nothing to catch up on: fire
            // once now and again at the next update that advances time.
            mRemaining = std::numeric_limits<float>::min();
            break;
        }
        mRemaining += mInterval;
    }
    return true;
}

void Timer::onRemoveFromVary() {
    if (_getQueue() >= 0 && mVaryManager)
        mVaryManager->remove(this);
    auto it = std::find_if(gTimers.begin(), gTimers.end(),
                           [this](const auto& timer) { return timer.get() == this; });
    if (it == gTimers.end())
        return;
    // Kept until the function ends: it may be the last reference to this timer.
    std::shared_ptr<Timer> self = std::move(*it);
    gTimers.erase(it);
}

std::shared_ptr<Timer> Timer::createIn(VaryManager& manager, int queueId, Callback callback, bool repeat,
                                       const char* name, float interval) {
    std::shared_ptr<Timer> timer(new Timer(std::move(callback), nullptr, repeat, name, interval));
    if (!manager.add(timer.get(), queueId)) {
        TOLMAR_SOFT_ASSERT(!"Timer Queue is full.");
        return {};
    }
    return timer;
}

bool Timer::addOwned(OwnerList& list, std::shared_ptr<Timer> timer) {
    if (!timer)
        return false;
    auto owner = std::make_shared<Owner>();
    *owner = std::move(timer);
    list.push_back(std::move(owner));
    return true;
}

void Timer::pauseOwned(OwnerList& list, bool paused) {
    for (const auto& owner : list)
        owner->setPaused(paused);
}

void Timer::advanceOwned(OwnerList& list, float seconds) {
    for (const auto& owner : list)
        owner->advance(seconds);
}

Timer::Owner& Timer::Owner::operator=(std::shared_ptr<Timer> timer) {
    reset();
    mTimer = std::move(timer);
    return *this;
}

void Timer::Owner::reset() {
    if (mTimer)
        mTimer->stop();
    mTimer.reset();
}

bool Timer::Owner::isActive() const {
    return mTimer && mTimer->_getQueue() >= 0;
}

void Timer::Owner::setPaused(bool paused) {
    if (mTimer)
        mTimer->mPaused = paused;
}

void Timer::Owner::advance(float seconds) {
    if (mTimer)
        mTimer->mPendingAdvance = std::max(seconds, 0.0f);
}

String Timer::Owner::getName() const {
    return mTimer ? mTimer->mName : String();
}

namespace timers {

void init() {
    vary::createQueue(kTimersQueue, {32, 0.01f, 0.05f, "ENGINE_VARY_TIMERS_QUEUE"});
}

void shutdown() {
    vary::removeQueue(kTimersQueue);
}

} // namespace timers
