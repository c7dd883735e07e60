#include "platform/kit/clock.h"

#include <atomic>
#include <ctime>
#include <mutex>

namespace kit {
namespace {

struct ClockState {
    std::mutex mutex;
    bool haveOrigin = false;
    double origin = 0;
    bool isVirtual = false;
    double virtualNow = 0;
    // Latest value handed out, so switching to the virtual clock never goes back.
    double latest = 0;
};

ClockState& clockState() {
    static ClockState s;
    return s;
}

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

} // namespace

double absoluteTime() {
    ClockState& s = clockState();
    std::lock_guard lock(s.mutex);
    double now;
    if (s.isVirtual) {
        now = s.virtualNow;
    } else {
        const double raw = monotonicSeconds();
        if (!s.haveOrigin) {
            s.origin = raw;
            s.haveOrigin = true;
        }
        now = raw - s.origin;
    }
    if (now > s.latest)
        s.latest = now;
    return now;
}

uint64_t absoluteTicks() {
    return uint64_t(1e12) + uint64_t(absoluteTime() * 1e9);
}

namespace driver {

void useVirtualClock() {
    absoluteTime();
    ClockState& s = clockState();
    std::lock_guard lock(s.mutex);
    if (!s.isVirtual) {
        s.isVirtual = true;
        s.virtualNow = s.latest;
    }
}

void useRealClock() {
    ClockState& s = clockState();
    std::lock_guard lock(s.mutex);
    if (!s.isVirtual)
        return;
    s.isVirtual = false;
    // Keep time monotonic: the real base continues from the virtual reading.
    s.origin = monotonicSeconds() - s.virtualNow;
}

bool isVirtualClock() {
    ClockState& s = clockState();
    std::lock_guard lock(s.mutex);
    return s.isVirtual;
}

void advanceClock(double seconds) {
    if (seconds <= 0)
        return;
    ClockState& s = clockState();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual)
        s.virtualNow += seconds;
}

void advanceClockTo(double time) {
    ClockState& s = clockState();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual && time > s.virtualNow)
        s.virtualNow = time;
}

} // namespace driver
} // namespace kit
