// CI's smoke run of a benchmark (TOLMAR_BENCH_SMOKE, set by its test) only
// proves the code runs: benchmarks whose fixtures take seconds to make pick a
// small size for it. Any thread.
#pragma once

#include <cstdlib>

namespace bench_support {

inline bool isSmokeRun() {
    static const bool smoke = std::getenv("TOLMAR_BENCH_SMOKE") != nullptr;
    return smoke;
}

template <class T> T bySmoke(T measured, T smoke) {
    return isSmokeRun() ? smoke : measured;
}

} // namespace bench_support
