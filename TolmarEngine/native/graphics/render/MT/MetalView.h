// The meeting point of the Metal back end and the shell's Metal view: the
// device, the frame's drawable, command buffer and encoder, the pipeline
// descriptor, sampler and texture of the next shader bind, the default shader
// library and the frame's common buffer for small per-draw data. The back end
// calls only this; the shell's view implements it (with its frames in flight
// and its ring of common buffers) and installs itself while its graphics
// live. Main thread only. The view owns what its references hold.
#pragma once

#include "platform/metal/mtl.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class MetalView {
public:
    // The application's single Metal view; null while none is installed.
    static MetalView* get();
    // A view installs itself when its graphics start and passes null when
    // they end.
    static void install(MetalView* view);

    virtual ~MetalView() = default;

    virtual const std::shared_ptr<mtl::Device>& device() const = 0;
    // The texture of the frame's drawable (a drawable is obtainable before
    // the first frame too); null without one.
    virtual std::shared_ptr<mtl::Texture> getDrawableTexture() = 0;
    // Whether the frame about to be drawn is shown; the back end lets the
    // contents of one that is not go.
    virtual bool showsNextFrame() const { return true; }
    // Copies bytes into the frame's common buffer: their offset in it, 16-byte
    // aligned, or -1 when the buffer is full (it grows before its next use).
    virtual int64_t writeDataToCommonBuffer(const void* data, size_t size) = 0;
    // Presents the drawable on the frame's command buffer and commits it.
    virtual void commitRenderCommands() = 0;

    // Plain references the back end reads and writes, null when unset.
    virtual const std::shared_ptr<mtl::Library>& storedDefaultLibrary() const = 0;
    virtual void setStoredDefaultLibrary(std::shared_ptr<mtl::Library> v) = 0;
    // Owned by the back end; published here during a frame.
    virtual mtl::RenderPipelineDescriptor* currentPipelineDescriptor() const = 0;
    virtual void setCurrentPipelineDescriptor(mtl::RenderPipelineDescriptor* v) = 0;
    virtual const std::shared_ptr<mtl::RenderCommandEncoder>& storedFrameRenderEncoder() const = 0;
    virtual void setStoredFrameRenderEncoder(std::shared_ptr<mtl::RenderCommandEncoder> v) = 0;
    virtual const std::shared_ptr<mtl::Texture>& storedCurrentTexture() const = 0;
    virtual void setStoredCurrentTexture(std::shared_ptr<mtl::Texture> v) = 0;
    virtual const std::shared_ptr<mtl::SamplerState>& storedSamplerState() const = 0;
    virtual void setStoredSamplerState(std::shared_ptr<mtl::SamplerState> v) = 0;
    virtual const std::shared_ptr<mtl::CommandBuffer>& storedCommandBuffer() const = 0;
    virtual void setStoredCommandBuffer(std::shared_ptr<mtl::CommandBuffer> v) = 0;
    virtual const std::shared_ptr<mtl::Buffer>& storedCommonBuffer() const = 0;
};
