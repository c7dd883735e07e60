// Blocks of memory the software device hands out again instead of freeing
// them (internal): the objects each frame makes (command buffers, encoders,
// their lists) come back to the same blocks frame after frame. Any thread;
// whoever holds an allocator keeps the pool alive.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace mtl::detail {

class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    void* take(size_t bytes);
    // Keeps at most kKeptPerSize free blocks of each size; frees the rest.
    void give(void* block, size_t bytes);
    static constexpr size_t kKeptPerSize = 16;

private:
    struct Shelf {
        size_t bytes;
        std::vector<void*> blocks;
    };
    std::mutex mutex_;
    std::vector<Shelf> shelves_;
};

// A standard allocator over a shared BlockPool.
template <class T> class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(std::shared_ptr<BlockPool> pool) : pool_(std::move(pool)) {}
    template <class U> PoolAllocator(const PoolAllocator<U>& other) : pool_(other.pool()) {}

    T* allocate(size_t n) { return static_cast<T*>(pool_->take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { pool_->give(p, n * sizeof(T)); }
    const std::shared_ptr<BlockPool>& pool() const { return pool_; }

    template <class U> bool operator==(const PoolAllocator<U>& other) const { return pool_ == other.pool(); }

private:
    std::shared_ptr<BlockPool> pool_;
};

} // namespace mtl::detail
