// What the software device keeps for use again (internal): the blocks of
// per-frame objects, encoder workspaces and released buffers, each with its
// capacity, so a steady frame allocates nothing. Any thread (a mutex guards
// each list); held by the device and by whatever still returns things to it.
#pragma once

#include "platform/metal/block_pool.h"
#include "platform/metal/rasterizer.h"
#include "platform/metal/recorded_draws.h"
#include "platform/metal/resources.h"

#include <memory>
#include <mutex>
#include <vector>

namespace mtl::detail {

// What an encoder draws with; its vectors keep their capacity between encoders.
struct EncoderWorkspace {
    Rasterizer rasterizer;
    std::vector<uint32_t> vertexIds;
    RecordedDraws recorded;
};

class Recycling : public std::enable_shared_from_this<Recycling> {
public:
    Recycling() : blocks_(std::make_shared<BlockPool>()) {}

    template <class T> PoolAllocator<T> allocator() const { return PoolAllocator<T>(blocks_); }

    std::unique_ptr<EncoderWorkspace> takeWorkspace();
    void giveWorkspace(std::unique_ptr<EncoderWorkspace> workspace);

    // A buffer of `length` bytes holding a copy of `bytes`, or zeros without
    // them; a released buffer of enough (but not twice the) capacity is used
    // again. Handed back here when its last reference goes.
    std::shared_ptr<Buffer> buffer(size_t length, const void* bytes);

    // Limits on what is kept: a workspace or buffer beyond them is freed.
    static constexpr size_t kKeptWorkspaces = 4;
    static constexpr size_t kKeptWorkspaceBytes = size_t(16) << 20;
    static constexpr size_t kKeptBuffers = 8;
    static constexpr size_t kKeptBufferBytes = size_t(64) << 20;

private:
    void giveBuffer(Buffer* buffer);

    std::shared_ptr<BlockPool> blocks_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<EncoderWorkspace>> workspaces_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    size_t keptBufferBytes_ = 0;
};

} // namespace mtl::detail
