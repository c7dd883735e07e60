// The number of heap allocations the whole program has made, from any thread.
// A benchmark that reads it links allocation_count.cpp, which replaces the
// global operator new to count them.
#pragma once

#include <cstdint>

namespace bench_support {

uint64_t heapAllocations();

} // namespace bench_support
