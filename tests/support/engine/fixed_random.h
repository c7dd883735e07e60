// The engine's random source as one fixed sequence, started over at each
// install, so that what a test draws from it (tiles, rays, effects) is the
// same every run. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/math/math_common.h"

#include <cstdint>

namespace test_support::fixed_random {

inline uint32_t& state() {
    static uint32_t value = 0;
    return value;
}

inline uint32_t next() {
    state() = state() * 1664525u + 1013904223u;
    return state();
}

inline void install() {
    state() = 0;
    math::setRandomSource(next);
}

inline void remove() {
    math::setRandomSource(nullptr);
}

} // namespace test_support::fixed_random
