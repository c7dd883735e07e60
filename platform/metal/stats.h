// Call and work counters of one software device, read by state-cache tests
// and benchmarks. Counting is thread-safe (relaxed atomics); a snapshot is a
// plain copy owned by the caller.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace mtl {

enum class Stat : uint8_t {
    CommandBuffers,
    Commits,
    Presents,
    RenderEncoders,
    EndEncodings,
    PipelineStates,
    DepthStencilStates,
    SamplerStates,
    Textures,
    Buffers,
    TextureUploads,
    TextureUploadBytes,
    SetPipelineState,
    SetViewport,
    SetCullMode,
    SetDepthStencilState,
    SetStencilReference,
    SetVertexBuffer,
    SetFragmentBuffer,
    SetFragmentTexture,
    SetFragmentSampler,
    DrawCalls,
    Vertices,
    Primitives,
    Fragments,
    // Fragments written as copies of texel rows (counted in Fragments too).
    CopiedFragments,
    // Fragments blended from texel rows in integers (counted in Fragments too).
    BlendedTexelFragments,
    AttachmentClears,
    // Passes left undone as repeats of the last pass into their attachments
    // (their fragments are counted as if drawn).
    RepeatedPasses,
    // Passes drawn only inside the rectangles where their chain of passes
    // changed (see damage.h), counting only the fragments drawn.
    DamagedPasses,
    // Pixels of the colour attachments of chains of passes (see damage.h),
    // and those of them drawn again: all of a chain drawn whole, else its
    // damage.
    ChainPixels,
    RedrawnChainPixels,
    // Pixels of that damage copied from the base of their chain's first
    // draws (see damage.h) instead of drawn by those draws.
    BasePixels,
    // Misuse or limits the device noticed (the log names each); zero in a
    // sound frame.
    Faults,
    Count
};

const char* statName(Stat stat);

using StatsSnapshot = std::array<uint64_t, static_cast<size_t>(Stat::Count)>;

namespace detail {
// Shared by the device and everything it makes, so counts survive the device.
struct Counters {
    std::array<std::atomic<uint64_t>, static_cast<size_t>(Stat::Count)> values{};

    void add(Stat stat, uint64_t n = 1) {
        values[static_cast<size_t>(stat)].fetch_add(n, std::memory_order_relaxed);
    }
    uint64_t get(Stat stat) const {
        return values[static_cast<size_t>(stat)].load(std::memory_order_relaxed);
    }
};
} // namespace detail

} // namespace mtl
