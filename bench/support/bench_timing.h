// Wall-clock timing for benchmarks that time parts of an iteration
// themselves. Any thread.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace bench_support {

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `total` seconds over the run's iterations.
inline double perIteration(const benchmark::State& state, double total) {
    return total / double(std::max<int64_t>(1, state.iterations()));
}

// The 95th percentile of `values`, which it sorts; 0 for none.
inline double percentile95(std::vector<double>& values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 95 / 100)];
}

} // namespace bench_support
