#include "bench/support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> gHeapAllocations{0};
}

uint64_t bench_support::heapAllocations() {
    return gHeapAllocations.load(std::memory_order_relaxed);
}

void* operator new(size_t size) {
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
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
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
