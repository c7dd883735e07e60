#include "TolmarEngine/native/core/work_in_flight.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace work_in_flight {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    std::condition_variable ended;
    Id last = 0;
    std::map<Id, Clock::time_point> limits;
};

State& state() {
    // Never destroyed: a worker that shutdown forgot may end its work while
    // the process exits.
    static auto* instance = new State;
    return *instance;
}

} // namespace

Id begin(double limitSeconds) {
    State& s = state();
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(limitSeconds));
    std::lock_guard lock(s.mutex);
    const Id id = ++s.last;
    s.limits.emplace(id, limit);
    return id;
}

void end(Id id) {
    if (id == 0)
        return;
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.limits.erase(id) == 0)
            return;
    }
    s.ended.notify_all();
}

bool waitForAll(double seconds) {
    State& s = state();
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::unique_lock lock(s.mutex);
    for (;;) {
        const auto now = Clock::now();
        auto latest = now;
        for (const auto& [id, limit] : s.limits)
            latest = std::max(latest, limit);
        if (latest == now)
            return true;
        if (now >= until)
            return false;
        s.ended.wait_until(lock, std::min(latest, until));
    }
}

unsigned count() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<unsigned>(s.limits.size());
}

} // namespace work_in_flight
