#include "bench/support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> gHeapAllocations{0};
std::atomic<int> gCountingScopes{0};

// Work handed to another thread after a scope starts is handed over through a
// lock or a queue, so that thread sees the scope.
void countAllocation() {
    if (gCountingScopes.load(std::memory_order_relaxed) > 0)
        gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

uint64_t bench_support::heapAllocations() {
    return gHeapAllocations.load(std::memory_order_relaxed);
}

bench_support::AllocationCounting::AllocationCounting() {
    gCountingScopes.fetch_add(1);
}

bench_support::AllocationCounting::~AllocationCounting() {
    gCountingScopes.fetch_sub(1);
}

void* operator new(size_t size) {
    countAllocation();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
// The standard library's temporary buffers (std::stable_sort) come from the
// nothrow form and go back through the plain delete above.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    countAllocation();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
