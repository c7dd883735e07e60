// Shared by the fuzz targets: reports of malformed input are expected by the
// thousand, so the log goes nowhere; only crashes and sanitizer reports count.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz_support {

inline void silenceLogs() {
    log_sink::set([](int, const char*, const char*, int, const char*) {});
}

// A finding: the target broke one of its own invariants.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace fuzz_support
