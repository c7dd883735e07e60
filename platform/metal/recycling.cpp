#include "platform/metal/recycling.h"

#include <cstring>

namespace mtl::detail {

std::unique_ptr<EncoderWorkspace> Recycling::takeWorkspace() {
    {
        std::lock_guard lock(mutex_);
        if (!workspaces_.empty()) {
            auto workspace = std::move(workspaces_.back());
            workspaces_.pop_back();
            return workspace;
        }
    }
    return std::make_unique<EncoderWorkspace>();
}

void Recycling::giveWorkspace(std::unique_ptr<EncoderWorkspace> workspace) {
    const size_t bytes = workspace->rasterizer.keptBytes() +
                         workspace->vertexIds.capacity() * sizeof(uint32_t) + workspace->recorded.keptBytes();
    std::lock_guard lock(mutex_);
    if (workspaces_.size() < kKeptWorkspaces && bytes <= kKeptWorkspaceBytes) {
        workspaces_.reserve(kKeptWorkspaces);
        workspaces_.push_back(std::move(workspace));
    }
}

std::shared_ptr<Buffer> Recycling::buffer(size_t length, const void* bytes) {
    std::unique_ptr<Buffer> buffer;
    {
        std::lock_guard lock(mutex_);
        auto best = buffers_.end();
        for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
            const size_t capacity = (*it)->capacity();
            if (capacity >= length && capacity / 2 < length &&
                (best == buffers_.end() || capacity < (*best)->capacity()))
                best = it;
        }
        if (best != buffers_.end()) {
            buffer = std::move(*best);
            buffers_.erase(best);
            keptBufferBytes_ -= buffer->capacity();
        }
    }
    if (buffer)
        buffer->refill(length, bytes);
    else if (bytes)
        buffer = std::make_unique<Buffer>(length, bytes);
    else
        buffer = std::make_unique<Buffer>(length);
    // The deleter keeps this record alive for the buffer's return.
    return std::shared_ptr<Buffer>(
        buffer.release(), [self = shared_from_this()](Buffer* released) { self->giveBuffer(released); },
        allocator<Buffer>());
}

void Recycling::giveBuffer(Buffer* released) {
    std::unique_ptr<Buffer> buffer(released);
    std::lock_guard lock(mutex_);
    if (buffers_.size() < kKeptBuffers && keptBufferBytes_ + buffer->capacity() <= kKeptBufferBytes) {
        keptBufferBytes_ += buffer->capacity();
        buffers_.reserve(kKeptBuffers);
        buffers_.push_back(std::move(buffer));
    }
}

} // namespace mtl::detail
