#include "platform/metal/device.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/metal/band_workers.h"
#include "platform/metal/recycling.h"
#include "platform/metal/damage.h"
#include "platform/metal/repeated_passes.h"
#include "platform/metal/shortcuts.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include <sched.h>

namespace mtl {
namespace {

std::atomic<bool> gFailDeviceCreation{false};
std::atomic<bool> gShortcuts{true};
// 0: the number of cores, at most 8.
std::atomic<uint32_t> gDefaultRasterThreads{0};
std::atomic<Device::Mode> gDefaultMode{Device::Mode::Rasterize};
constexpr uint32_t kMaxRasterThreads = 32;

bool powerOfTwo(uint32_t v) {
    return v && (v & (v - 1)) == 0;
}

const char* textureProblem(const TextureDescriptor& d) {
    if (d.pixelFormat == PixelFormat::Invalid)
        return "invalid pixel format";
    if (d.width == 0 || d.height == 0 || d.width > kMaxTextureSide || d.height > kMaxTextureSide)
        return "size outside 1..8192";
    if (d.mipmapLevelCount != 1)
        return "mipmaps are not supported";
    if (isCompressed(d.pixelFormat) && (!powerOfTwo(d.width) || !powerOfTwo(d.height)))
        return "PVRTC sides must be powers of two";
    const bool renderable = d.pixelFormat == PixelFormat::BGRA8Unorm ||
                            d.pixelFormat == PixelFormat::RGBA8Unorm ||
                            d.pixelFormat == PixelFormat::Stencil8;
    if ((d.usage & TextureUsageRenderTarget) && !renderable)
        return "format cannot be a render target";
    return nullptr;
}

std::string pipelineProblem(const RenderPipelineDescriptor& d) {
    const auto& vertex = d.vertexFunction;
    const auto& fragment = d.fragmentFunction;
    if (!vertex || vertex->functionType() != FunctionType::Vertex)
        return "vertex function is missing or not a vertex function";
    if (!fragment || fragment->functionType() != FunctionType::Fragment)
        return "fragment function is missing or not a fragment function";
    if (fragment->varyings() > vertex->varyings())
        return "fragment function '" + fragment->name() + "' reads more varyings than '" + vertex->name() +
               "' writes";
    if (d.sampleCount != 1)
        return "sample count must be 1";
    const PixelFormat color = d.colorAttachments[0].pixelFormat;
    if (color != PixelFormat::BGRA8Unorm && color != PixelFormat::RGBA8Unorm)
        return "colour attachment format must be BGRA8Unorm or RGBA8Unorm";
    if (d.depthAttachmentPixelFormat != PixelFormat::Invalid)
        return "depth attachments are not supported";
    if (d.stencilAttachmentPixelFormat != PixelFormat::Invalid &&
        d.stencilAttachmentPixelFormat != PixelFormat::Stencil8)
        return "stencil attachment format must be Stencil8 or invalid";
    return {};
}

} // namespace

const char* statName(Stat stat) {
    static constexpr const char* kNames[] = {
        "command_buffers",
        "commits",
        "presents",
        "render_encoders",
        "end_encodings",
        "pipeline_states",
        "depth_stencil_states",
        "sampler_states",
        "textures",
        "buffers",
        "texture_uploads",
        "texture_upload_bytes",
        "set_pipeline_state",
        "set_viewport",
        "set_cull_mode",
        "set_depth_stencil_state",
        "set_stencil_reference",
        "set_vertex_buffer",
        "set_fragment_buffer",
        "set_fragment_texture",
        "set_fragment_sampler",
        "draw_calls",
        "vertices",
        "primitives",
        "fragments",
        "copied_fragments",
        "blended_texel_fragments",
        "attachment_clears",
        "repeated_passes",
        "damaged_passes",
        "chain_pixels",
        "redrawn_chain_pixels",
        "base_pixels",
        "faults",
    };
    static_assert(std::size(kNames) == size_t(Stat::Count));
    return kNames[size_t(stat)];
}

Device::Device()
    : counters_(std::make_shared<detail::Counters>()), recycling_(std::make_shared<detail::Recycling>()),
      rasterThreads_(defaultRasterThreads()), repeatedPasses_(std::make_unique<detail::RepeatedPasses>()),
      damagedChains_(std::make_unique<detail::DamagedChains>()) {
    setMode(gDefaultMode.load(std::memory_order_relaxed));
}

Device::~Device() = default;

void Device::setRasterThreads(uint32_t threads) {
    detail::runRecordedDraws();
    rasterThreads_ = std::clamp<uint32_t>(threads, 1, kMaxRasterThreads);
}

detail::BandWorkers* Device::bandWorkers() {
    if (rasterThreads_ <= 1)
        return nullptr;
    if (!bandWorkers_ || bandWorkers_->threads() != rasterThreads_) {
        bandWorkers_.reset();
        bandWorkers_ = std::make_unique<detail::BandWorkers>(rasterThreads_);
    }
    return bandWorkers_.get();
}

uint64_t Device::count(Stat stat) const {
    detail::runRecordedDraws();
    return counters_->get(stat);
}

std::shared_ptr<CommandQueue> Device::newCommandQueue() {
    return std::make_shared<CommandQueue>(shared_from_this());
}

std::shared_ptr<Library> Device::newDefaultLibrary() {
    return std::make_shared<Library>();
}

std::shared_ptr<Buffer> Device::newBuffer(size_t length, uint32_t options) {
    return newBuffer(nullptr, length, options);
}

std::shared_ptr<Buffer> Device::newBuffer(const void* bytes, size_t length, uint32_t) {
    if (length == 0) {
        LOG_ERROR("mtl: buffers need a length above 0\n");
        counters_->add(Stat::Faults);
        return nullptr;
    }
    counters_->add(Stat::Buffers);
    return recycling_->buffer(length, bytes);
}

std::shared_ptr<Texture> Device::newTexture(const TextureDescriptor& descriptor) {
    if (const char* problem = textureProblem(descriptor)) {
        LOG_ERROR("mtl: cannot make a %ux%u texture: %s\n", descriptor.width, descriptor.height, problem);
        counters_->add(Stat::Faults);
        return nullptr;
    }
    counters_->add(Stat::Textures);
    return std::make_shared<Texture>(descriptor, counters_);
}

std::shared_ptr<SamplerState> Device::newSamplerState(const SamplerDescriptor& descriptor) {
    counters_->add(Stat::SamplerStates);
    return std::make_shared<SamplerState>(descriptor);
}

std::shared_ptr<DepthStencilState> Device::newDepthStencilState(const DepthStencilDescriptor& descriptor) {
    counters_->add(Stat::DepthStencilStates);
    return std::make_shared<DepthStencilState>(descriptor);
}

std::shared_ptr<RenderPipelineState>
Device::newRenderPipelineState(const RenderPipelineDescriptor& descriptor, std::string* error) {
    const std::string problem = pipelineProblem(descriptor);
    if (!problem.empty()) {
        if (error)
            *error = problem;
        return nullptr;
    }
    counters_->add(Stat::PipelineStates);
    return std::make_shared<RenderPipelineState>(descriptor);
}

StatsSnapshot Device::stats() const {
    detail::runRecordedDraws();
    StatsSnapshot snapshot{};
    for (size_t i = 0; i < snapshot.size(); ++i)
        snapshot[i] = counters_->get(Stat(i));
    return snapshot;
}

void Device::resetStats() {
    for (auto& value : counters_->values)
        value.store(0, std::memory_order_relaxed);
}

namespace detail {
bool shortcutsEnabled() {
    return gShortcuts.load(std::memory_order_relaxed);
}
} // namespace detail

std::shared_ptr<Device> createSystemDefaultDevice() {
    if (gFailDeviceCreation.load())
        return nullptr;
    return std::make_shared<Device>();
}

void setDefaultRasterThreads(uint32_t threads) {
    gDefaultRasterThreads.store(std::min(threads, kMaxRasterThreads), std::memory_order_relaxed);
}

void setDefaultMode(Device::Mode mode) {
    gDefaultMode.store(mode, std::memory_order_relaxed);
}

namespace {
// The cores this process may run on: more threads than that only take
// turns on them.
uint32_t usableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return uint32_t(CPU_COUNT(&cores));
    return std::thread::hardware_concurrency();
}
} // namespace

uint32_t defaultRasterThreads() {
    const uint32_t threads = gDefaultRasterThreads.load(std::memory_order_relaxed);
    if (threads != 0)
        return threads;
    return std::clamp(usableCores(), 1u, 8u);
}

namespace testing {
void failDeviceCreation(bool fail) {
    gFailDeviceCreation.store(fail);
}
void setShortcuts(bool enabled) {
    gShortcuts.store(enabled, std::memory_order_relaxed);
}
void reset() {
    gFailDeviceCreation.store(false);
    gShortcuts.store(true, std::memory_order_relaxed);
    gDefaultMode.store(Device::Mode::Rasterize, std::memory_order_relaxed);
}
} // namespace testing

} // namespace mtl
