// The meeting point of the Metal back end and the shell's Metal view: the
// device, the frame's drawable, command buffer and encoder, the pipeline
// descriptor, sampler and texture of the next shader bind, the default shader
// library and the frame's common buffer for small per-draw data.
// `MetalView` is what the back end calls; the shell's view implements it
// (usually through `MetalFrameView`, which holds the frame bracket: a ring of
// three common buffers, at most three frames in flight, start, commit and
// finish). Main thread only, except the commit's completion, which may come
// from the driver. The view owns what its references hold.
#pragma once

#include "platform/metal/mtl.h"

#include <cstddef>
#include <memory>
#include <semaphore>

class MetalView {
public:
    // The application's single Metal view; null while none is installed.
    static MetalView* get();
    // The view installs itself when it starts its graphics and passes null
    // when it goes.
    static void install(MetalView* view);

    virtual ~MetalView() = default;

    // The texture of the frame's drawable; null without one.
    virtual std::shared_ptr<mtl::Texture> getDrawableTexture() = 0;
    // Copies bytes into the frame's common buffer: their offset in it, or -1
    // when the buffer is full (it grows before its next use).
    virtual long writeDataToCommonBuffer(const void* bytes, size_t size) = 0;
    // Presents the drawable on the frame's command buffer and commits it.
    virtual void commitRenderCommands() = 0;

    // Plain references, null when unset.
    const std::shared_ptr<mtl::Device>& device() const { return mDevice; }
    void setDevice(std::shared_ptr<mtl::Device> device) { mDevice = std::move(device); }
    const std::shared_ptr<mtl::Library>& storedDefaultLibrary() const { return mDefaultLibrary; }
    void setStoredDefaultLibrary(std::shared_ptr<mtl::Library> library) {
        mDefaultLibrary = std::move(library);
    }
    mtl::RenderPipelineDescriptor* currentPipelineDescriptor() const { return mPipelineDescriptor; }
    void setCurrentPipelineDescriptor(mtl::RenderPipelineDescriptor* descriptor) {
        mPipelineDescriptor = descriptor;
    }
    const std::shared_ptr<mtl::RenderCommandEncoder>& storedFrameRenderEncoder() const { return mEncoder; }
    void setStoredFrameRenderEncoder(std::shared_ptr<mtl::RenderCommandEncoder> encoder) {
        mEncoder = std::move(encoder);
    }
    const std::shared_ptr<mtl::Texture>& storedCurrentTexture() const { return mCurrentTexture; }
    void setStoredCurrentTexture(std::shared_ptr<mtl::Texture> texture) {
        mCurrentTexture = std::move(texture);
    }
    const std::shared_ptr<mtl::SamplerState>& storedSamplerState() const { return mSamplerState; }
    void setStoredSamplerState(std::shared_ptr<mtl::SamplerState> sampler) {
        mSamplerState = std::move(sampler);
    }
    const std::shared_ptr<mtl::CommandBuffer>& storedCommandBuffer() const { return mCommandBuffer; }
    void setStoredCommandBuffer(std::shared_ptr<mtl::CommandBuffer> buffer) {
        mCommandBuffer = std::move(buffer);
    }
    const std::shared_ptr<mtl::Buffer>& storedCommonBuffer() const { return mCommonBuffer; }

protected:
    std::shared_ptr<mtl::Buffer> mCommonBuffer;

private:
    std::shared_ptr<mtl::Device> mDevice;
    std::shared_ptr<mtl::Library> mDefaultLibrary;
    // Owned by the back end; published here during a frame.
    mtl::RenderPipelineDescriptor* mPipelineDescriptor = nullptr;
    std::shared_ptr<mtl::RenderCommandEncoder> mEncoder;
    std::shared_ptr<mtl::Texture> mCurrentTexture;
    std::shared_ptr<mtl::SamplerState> mSamplerState;
    std::shared_ptr<mtl::CommandBuffer> mCommandBuffer;
};

// The frame bracket of a Metal view over a source of drawables.
class MetalFrameView : public MetalView {
public:
    static constexpr unsigned kFramesInFlight = 3;
    static constexpr size_t kFirstCommonBufferSize = 1048576;

    explicit MetalFrameView(std::shared_ptr<mtl::Device> device);
    ~MetalFrameView() override;

    // Waits for a free frame slot, reports the drawable's size to the
    // renderer, takes the drawable and the next common buffer.
    void startFrame();
    // Forgets the frame's texture, encoder, command buffer and drawable. A
    // frame that was not committed gives its slot back here.
    void finishFrame();

    std::shared_ptr<mtl::Texture> getDrawableTexture() override;
    long writeDataToCommonBuffer(const void* bytes, size_t size) override;
    void commitRenderCommands() override;

    int getCommonBufferIndex() const { return mCommonBufferIndex; }

protected:
    // The drawable of the current frame (the same one until the frame ends);
    // null when there is none.
    virtual std::shared_ptr<mtl::Drawable> acquireDrawable() = 0;

private:
    void _nextCommonBuffer();

    struct CommonBufferSlot {
        std::shared_ptr<mtl::Buffer> buffer;
        bool enlarge = false;
    };

    CommonBufferSlot mCommonBuffers[kFramesInFlight];
    int mCommonBufferIndex = -1;
    size_t mCommonBufferOffset = 0;
    std::shared_ptr<mtl::Drawable> mCurrentDrawable;
    // Shared with the completion handlers, which may outlive the view.
    std::shared_ptr<std::counting_semaphore<kFramesInFlight>> mFrameSlots;
    bool mFrameOpen = false;
    bool mCommitted = false;
};
