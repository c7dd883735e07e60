// Every benchmark names the compiler and the kind of build that made it in its
// context lines, so figures from two builds are never taken for one.
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLMAR_BENCH_SANITIZED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TOLMAR_BENCH_SANITIZED 1
#endif

std::string buildKind() {
    std::string kind;
#if defined(__OPTIMIZE__)
    kind = "optimised";
#else
    kind = "unoptimised";
#endif
#if defined(TOLMAR_BENCH_SANITIZED)
    kind += ", sanitized";
#endif
    return kind;
}

const bool gBuildNamed = [] {
#if defined(__clang__)
    benchmark::AddCustomContext("compiler", "clang " __clang_version__);
#else
    benchmark::AddCustomContext("compiler", "g++ " __VERSION__);
#endif
    benchmark::AddCustomContext("build", buildKind());
    if (bench_support::isSmokeRun())
        benchmark::AddCustomContext("fixtures", "smoke size");
    return true;
}();

} // namespace
