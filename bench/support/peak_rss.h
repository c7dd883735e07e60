// The process's peak resident size, for benchmarks that report what a run
// held at most. Linux reports it in kilobytes.
#pragma once

#include <sys/resource.h>

namespace bench_support {

inline double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace bench_support
