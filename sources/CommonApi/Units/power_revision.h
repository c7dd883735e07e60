// A number that moves whenever something an owner unit's power reads beyond
// the unit's own fields may have changed (the researches, the league, the
// power coefficients, what a worn piece is or whether it still exists) and
// whenever a piece is added, removed, restacked or put on. A unit keeps its
// power, and the best-piece choice its index, while the number stays. Any
// thread may read it.
#pragma once

#include <atomic>
#include <cstdint>

namespace gameAPI::power_revision {

namespace detail {
extern std::atomic<uint64_t> gRevision;
} // namespace detail

inline uint64_t current() {
    return detail::gRevision.load(std::memory_order_relaxed);
}

inline void advance() {
    detail::gRevision.fetch_add(1, std::memory_order_relaxed);
}

// A member that advances the number when its holder is assigned over or
// destroyed, so a piece replaced in place or freed drops the powers that
// counted it.
struct Advancing {
    Advancing() = default;
    Advancing(const Advancing&) = default;
    Advancing& operator=(const Advancing&) {
        advance();
        return *this;
    }
    ~Advancing() { advance(); }
};

} // namespace gameAPI::power_revision
