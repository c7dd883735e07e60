// Wall-clock timing for benchmarks that time parts of an iteration
// themselves. Any thread.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace bench_support {

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `total` seconds over the run's iterations.
inline double perIteration(const benchmark::State& state, double total) {
    return total / double(std::max<int64_t>(1, state.iterations()));
}

} // namespace bench_support
