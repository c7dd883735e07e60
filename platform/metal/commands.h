// Command submission of the software device: render pass descriptors, the
// render command encoder, command buffers and queues, drawables.
// With one raster thread a draw is rasterized when encoded; with more, an
// encoder keeps its draws (their vertices shaded at once) and rasterizes
// them over bands of rows when it ends, or sooner when texels are read or
// written, another encoder starts, counts are read or a buffer commits.
// The bytes are the same either way. Passes into a texture whose contents
// its command buffer discards at commit wait longer: until something reads
// what they draw or writes what they read, or else they are never drawn.
// So do passes from one that clears its colour attachment on, with the
// passes that go on drawing into it, until the commit or something needs
// them: then they run drawn only where they differ from the last such chain
// (damage.h).
// Commit then presents and runs completion handlers. Main thread only.
// Objects are shared; nil references are null pointers.
#pragma once

#include "platform/metal/block_pool.h"
#include "platform/metal/shader.h"
#include "platform/metal/states.h"

#include <functional>
#include <memory>
#include <vector>

namespace mtl {

class Device;
class CommandBuffer;
namespace detail {
struct EncoderWorkspace;
struct RasterTarget;
struct RasterState;
struct PixelRect;
struct ChainBase;
class DamageRegion;
// Rasterizes the draws the encoders of the calling thread still keep,
// waiting passes included.
void runRecordedDraws();
} // namespace detail

struct RenderPassColorAttachmentDescriptor {
    std::shared_ptr<Texture> texture;
    LoadAction loadAction = LoadAction::DontCare;
    StoreAction storeAction = StoreAction::DontCare;
    ClearColor clearColor{0, 0, 0, 1};
};

struct RenderPassStencilAttachmentDescriptor {
    std::shared_ptr<Texture> texture;
    LoadAction loadAction = LoadAction::DontCare;
    StoreAction storeAction = StoreAction::DontCare;
    uint32_t clearStencil = 0;
};

// Edited in place by its owner; an encoder copies it at creation. DontCare
// keeps the contents (deterministic), and every store keeps them too.
struct RenderPassDescriptor {
    RenderPassColorAttachmentDescriptor colorAttachments[1];
    RenderPassStencilAttachmentDescriptor stencilAttachment;
};

// A frame's colour target, handed out by mtk::View and shown on commit.
class Drawable {
public:
    using PresentFn = std::function<void(const std::shared_ptr<Texture>&)>;
    Drawable(std::shared_ptr<Texture> texture, PresentFn present)
        : texture_(std::move(texture)), present_(std::move(present)) {}
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    bool presented() const { return presented_; }
    // Called by the command buffer at commit; a drawable is shown once.
    void present();
    // Called by the view that made it when it hands it out for another frame.
    void reuse() { presented_ = false; }

private:
    std::shared_ptr<Texture> texture_;
    PresentFn present_;
    bool presented_ = false;
};

// Starts with Metal's defaults: no pipeline, buffers, textures or samplers
// bound, no depth-stencil state (stencil off), stencil reference 0, no
// culling, clockwise front faces, and the viewport covering the colour
// attachment. Front faces are clockwise as seen on screen (y down).
// Misuse (a draw without pipeline, formats that do not match the pass, a
// viewport beyond ±32768 pixels, calls after endEncoding) is logged, counted
// as a fault and ignored. Fragments outside a stencil attachment smaller than
// the colour one are drawn without the stencil test (warned once).
class RenderCommandEncoder : public std::enable_shared_from_this<RenderCommandEncoder> {
public:
    RenderCommandEncoder(std::shared_ptr<Device> device, std::shared_ptr<CommandBuffer> commandBuffer,
                         const RenderPassDescriptor& pass);
    ~RenderCommandEncoder();

    void setRenderPipelineState(std::shared_ptr<RenderPipelineState> state);
    void setViewport(const Viewport& viewport);
    void setCullMode(CullMode mode);
    void setDepthStencilState(std::shared_ptr<DepthStencilState> state);
    void setStencilReferenceValue(uint32_t value);
    // A null buffer unbinds the index.
    void setVertexBuffer(std::shared_ptr<Buffer> buffer, size_t offset, uint32_t index);
    void setFragmentBuffer(std::shared_ptr<Buffer> buffer, size_t offset, uint32_t index);
    void setFragmentTexture(std::shared_ptr<Texture> texture, uint32_t index);
    void setFragmentSamplerState(std::shared_ptr<SamplerState> sampler, uint32_t index);
    void drawPrimitives(PrimitiveType type, uint32_t vertexStart, uint32_t vertexCount);
    void drawIndexedPrimitives(PrimitiveType type, uint32_t indexCount, IndexType indexType,
                               const std::shared_ptr<Buffer>& indexBuffer, size_t indexBufferOffset);
    void endEncoding();

    const RenderPassDescriptor& pass() const { return pass_; }
    bool ended() const { return ended_; }

    // Rasterizes the draws kept so far, after the passes that wait before
    // this one (stand-in internals).
    void runRecordedDraws();

private:
    friend class CommandBuffer;
    friend struct WaitingPasses;

    void startClears();
    // A waiting pass is drawn after all, whole or only in `damage`, or its
    // drawing is dropped. In the damage, with `startDone` its start (its
    // clears) and its first `firstDraw` draws are taken as done already.
    void stopWaiting(const detail::DamageRegion* damage, uint32_t firstDraw = 0, bool startDone = false);
    // Draws the first `draws` draws whole into a new base, from the clear.
    void drawBase(detail::ChainBase& base, uint32_t draws);
    // Copies the base's pixels, and its stencil values into `stencil`, in
    // the damage.
    void copyBase(const detail::DamageRegion& damage, const detail::ChainBase& base, Texture* stencil);
    void dropDraws();
    bool usable(const char* call);
    void draw(PrimitiveType type, const std::vector<uint32_t>& vertexIds);
    bool canDraw(uint32_t vertices, const char*& problem) const;
    // Whether the draws kept are the whole of a pass that cleared all its
    // attachments first, so repeating the last such pass repeats its bytes.
    bool repeatable() const;
    void record(PrimitiveType type, const std::vector<uint32_t>& vertexIds,
                const detail::RasterTarget& target, const detail::RasterState& state);
    // Counts the recorded draws' work and reports their faults.
    void reportRecorded();
    void reportFaults(const char* fragmentFunction, bool fragmentBuffers, uint32_t fragmentBufferIndex,
                      bool outsideStencil, const Texture* stencil);

    std::shared_ptr<Device> device_;
    std::shared_ptr<CommandBuffer> commandBuffer_;
    RenderPassDescriptor pass_;
    bool ended_ = false;
    bool warnedOutsideStencil_ = false;
    // Its target's contents are discarded at commit, so its clears and draws
    // wait until something needs them.
    bool waits_ = false;
    // A state the draws read changed since the last draw was kept.
    bool stateChanged_ = true;
    // Some draws were drawn before the pass ended, as they were made or
    // while it waited: the draws kept at its end are not the whole pass.
    bool drawnInPart_ = false;
    // The colour attachment's count of changes when a waiting pass began,
    // before its draws took its clear.
    uint64_t colorChangesAtStart_ = 0;

    std::shared_ptr<RenderPipelineState> pipeline_;
    std::shared_ptr<DepthStencilState> depthStencil_;
    uint32_t stencilReference_ = 0;
    CullMode cullMode_ = CullMode::None;
    Viewport viewport_;
    StageBuffers vertexBuffers_;
    StageBuffers fragmentBuffers_;
    std::array<std::shared_ptr<Texture>, kMaxTextureBindings> fragmentTextures_;
    std::array<std::shared_ptr<SamplerState>, kMaxTextureBindings> fragmentSamplers_;
    // Taken from the device's recycling and given back on destruction.
    std::unique_ptr<detail::EncoderWorkspace> workspace_;
};

enum class CommandBufferStatus : uint8_t { NotEnqueued, Committed, Completed };

class CommandBuffer : public std::enable_shared_from_this<CommandBuffer> {
public:
    explicit CommandBuffer(std::shared_ptr<Device> device);

    // Copies the descriptor and performs its Clear load actions: the stencil
    // at once, the colour as draws reach its rows or reads of the texture
    // need them. The previous encoder of this buffer must have ended.
    std::shared_ptr<RenderCommandEncoder> renderCommandEncoder(const RenderPassDescriptor& pass);
    void presentDrawable(std::shared_ptr<Drawable> drawable);
    // What `texture` holds after the commit is not needed: passes into it
    // that nothing depends on before then are never drawn, and it keeps
    // whatever it held. Before the first encoder on it.
    void discardAtCommit(std::shared_ptr<Texture> texture);
    bool discards(const Texture* texture) const;
    void addCompletedHandler(std::function<void()> handler);
    // Presents the drawables, then runs the completion handlers in order.
    void commit();
    CommandBufferStatus status() const { return status_; }

private:
    friend class RenderCommandEncoder;

    using Handler = std::function<void()>;
    std::shared_ptr<Device> device_;
    std::weak_ptr<RenderCommandEncoder> activeEncoder_;
    std::vector<std::shared_ptr<Drawable>, detail::PoolAllocator<std::shared_ptr<Drawable>>> drawables_;
    std::vector<std::shared_ptr<Texture>, detail::PoolAllocator<std::shared_ptr<Texture>>> discarded_;
    std::vector<Handler, detail::PoolAllocator<Handler>> handlers_;
    CommandBufferStatus status_ = CommandBufferStatus::NotEnqueued;
};

class CommandQueue {
public:
    explicit CommandQueue(std::shared_ptr<Device> device) : device_(std::move(device)) {}
    std::shared_ptr<CommandBuffer> commandBuffer();

private:
    std::shared_ptr<Device> device_;
};

} // namespace mtl
