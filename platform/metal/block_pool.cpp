#include "platform/metal/block_pool.h"

#include <new>

namespace mtl::detail {

BlockPool::~BlockPool() {
    for (Shelf& shelf : shelves_)
        for (void* block : shelf.blocks)
            ::operator delete(block);
}

void* BlockPool::take(size_t bytes) {
    {
        std::lock_guard lock(mutex_);
        for (Shelf& shelf : shelves_) {
            if (shelf.bytes != bytes || shelf.blocks.empty())
                continue;
            void* block = shelf.blocks.back();
            shelf.blocks.pop_back();
            return block;
        }
    }
    return ::operator new(bytes);
}

void BlockPool::give(void* block, size_t bytes) {
    std::lock_guard lock(mutex_);
    Shelf* shelf = nullptr;
    for (Shelf& candidate : shelves_)
        if (candidate.bytes == bytes)
            shelf = &candidate;
    if (!shelf) {
        shelf = &shelves_.emplace_back(Shelf{bytes, {}});
        shelf->blocks.reserve(kKeptPerSize);
    }
    if (shelf->blocks.size() < kKeptPerSize)
        shelf->blocks.push_back(block);
    else
        ::operator delete(block);
}

} // namespace mtl::detail
