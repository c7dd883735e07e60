// The number of heap allocations made, from any thread, while an
// AllocationCounting is alive. A program whose benchmarks read it links
// allocation_count.cpp, which replaces the global operator new to count them;
// outside every AllocationCounting the replacement only reads a flag no one
// writes, so the other benchmarks of that program run as without it.
#pragma once

#include <cstdint>

namespace bench_support {

uint64_t heapAllocations();

// Counts the program's allocations for its lifetime; the benchmark that reads
// heapAllocations() holds one around the reads. Any thread; scopes nest.
class AllocationCounting {
public:
    AllocationCounting();
    ~AllocationCounting();
    AllocationCounting(const AllocationCounting&) = delete;
    AllocationCounting& operator=(const AllocationCounting&) = delete;
};

} // namespace bench_support
