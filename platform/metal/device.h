// The software device: makes queues, buffers, textures, states and the
// default library, and keeps the counters of everything done through it.
// The new* calls may run on any thread (loaders make textures); drawing runs
// on the main thread. Everything returned is shared; null means failure.
#pragma once

#include "platform/metal/commands.h"
#include "platform/metal/resources.h"
#include "platform/metal/shader.h"
#include "platform/metal/states.h"
#include "platform/metal/stats.h"

#include <atomic>
#include <memory>
#include <string>

namespace mtl {

namespace detail {
class Recycling;
class BandWorkers;
class RepeatedPasses;
class DamagedChains;
} // namespace detail

// The largest texture side the device accepts.
constexpr uint32_t kMaxTextureSide = 8192;

class Device : public std::enable_shared_from_this<Device> {
public:
    // Rasterize draws every draw; Record only counts calls and work (clears
    // and draws leave the attachments untouched), for state-cache tests and
    // benchmarks of the code above the device.
    enum class Mode : uint8_t { Rasterize, Record };

    Device();

    std::shared_ptr<CommandQueue> newCommandQueue();
    std::shared_ptr<Library> newDefaultLibrary();
    // Zero-filled, or a copy of `bytes` where given; a length of 0 gives
    // null. Released buffers are used again, so a buffer per frame costs no
    // allocation.
    std::shared_ptr<Buffer> newBuffer(size_t length, uint32_t options);
    std::shared_ptr<Buffer> newBuffer(const void* bytes, size_t length, uint32_t options);
    // Null (with a log) for an invalid format or size, mipmaps, PVRTC sides
    // that are not powers of two, or a render target in a format that
    // cannot be one.
    std::shared_ptr<Texture> newTexture(const TextureDescriptor& descriptor);
    std::shared_ptr<SamplerState> newSamplerState(const SamplerDescriptor& descriptor);
    std::shared_ptr<DepthStencilState> newDepthStencilState(const DepthStencilDescriptor& descriptor);
    // Null with `error` set when a function is missing or of the wrong kind,
    // the fragment function reads more varyings than the vertex function
    // writes, the colour format cannot be rendered to, or the stencil format
    // is not Stencil8 or invalid.
    std::shared_ptr<RenderPipelineState> newRenderPipelineState(const RenderPipelineDescriptor& descriptor,
                                                                std::string* error);

    void setMode(Mode mode) { mode_.store(mode, std::memory_order_relaxed); }
    Mode mode() const { return mode_.load(std::memory_order_relaxed); }
    // Whether a pass that clears its colour attachment waits with the passes
    // that go on drawing into it until they run together, drawn only where
    // they differ from the last such chain (see damage.h); on by default,
    // the bytes the same either way. Drawing thread.
    void setDrawsDamageOnly(bool enabled) { drawsDamageOnly_ = enabled; }
    bool drawsDamageOnly() const { return drawsDamageOnly_; }
    // Threads that rasterize an encoder's draws, each over a band of rows
    // (1: every draw at once on the drawing thread); clamped to 1..32.
    // Starts at defaultRasterThreads(). Drawing thread.
    void setRasterThreads(uint32_t threads);
    uint32_t rasterThreads() const { return rasterThreads_; }
    // Counts include the draws an encoder of the calling thread still keeps.
    uint64_t count(Stat stat) const;
    StatsSnapshot stats() const;
    void resetStats();
    // Counters shared with what the device made (stand-in internals).
    const std::shared_ptr<detail::Counters>& counters() const { return counters_; }
    // What frames use again instead of allocating (stand-in internals).
    const std::shared_ptr<detail::Recycling>& recycling() const { return recycling_; }
    // The threads beside the drawing one, started on first use; null with
    // one raster thread (stand-in internals).
    detail::BandWorkers* bandWorkers();
    // The passes kept for drawing again (stand-in internals).
    detail::RepeatedPasses& repeatedPasses() { return *repeatedPasses_; }
    // The chains of passes kept for drawing only where they change
    // (stand-in internals).
    detail::DamagedChains& damagedChains() { return *damagedChains_; }

    ~Device();

private:
    std::shared_ptr<detail::Counters> counters_;
    std::shared_ptr<detail::Recycling> recycling_;
    std::atomic<Mode> mode_{Mode::Rasterize};
    uint32_t rasterThreads_;
    bool drawsDamageOnly_ = true;
    std::unique_ptr<detail::BandWorkers> bandWorkers_;
    std::unique_ptr<detail::RepeatedPasses> repeatedPasses_;
    std::unique_ptr<detail::DamagedChains> damagedChains_;
};

// The raster threads of devices made from now on: 0 means the number of
// cores the process may run on, at most 8 (the default); others are clamped
// to 1..32. Any thread.
void setDefaultRasterThreads(uint32_t threads);
uint32_t defaultRasterThreads();

// The mode of devices made from now on (Rasterize unless set). Any thread.
void setDefaultMode(Device::Mode mode);

// The system default device; null while testing::failDeviceCreation is set.
std::shared_ptr<Device> createSystemDefaultDevice();

namespace testing {
void failDeviceCreation(bool fail);
// Turns the rasterizer's exact shortcuts off or on (on by default); the
// bytes drawn are the same either way.
void setShortcuts(bool enabled);
// Restores the defaults of this stand-in's scripting.
void reset();
} // namespace testing

} // namespace mtl
