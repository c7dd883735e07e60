// The engine view on the Metal-shaped device: hosts the drawing view that
// drives frames, keeps at most three frames in flight, owns the ring of three
// shared buffers that per-frame data is appended to, and holds the objects the
// Metal renderer encodes into (read and written by the renderer through the
// accessors). Main thread only; the frame-slot release runs in the commit.
#pragma once

#include "TolmarEngine/ios/app/TolmarView.h"
#include "TolmarEngine/native/graphics/render/MT/MetalView.h"
#include "platform/kit/display.h"
#include "platform/metal/mtl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <semaphore>

class TolmarMTKView : public TolmarView, public MetalView, public mtk::ViewDelegate {
public:
    static constexpr int kFramesInFlight = 3;
    static constexpr size_t kFirstCommonBufferLength = 1048576;

    // initWithFrame: null (logged) when there is no Metal device.
    static std::shared_ptr<TolmarMTKView> create(kit::Rect frame);
    // The live engine view when it is a Metal view.
    static TolmarMTKView* get();
    ~TolmarMTKView() override;

    uint32_t onInitGraphics() override;
    void onDestroyGraphics() override;
    void startFrame() override;
    void finishFrame() override;
    kit::Size getDrawableSize() override;

    void drawInMTKView(mtk::View& view) override;
    void mtkViewDrawableSizeWillChange(mtk::View&, double, double) override {}

    // For the renderer.
    std::shared_ptr<mtl::Texture> getDrawableTexture() override;
    bool showsNextFrame() const override;
    void getNextCommonBuffer();
    // The offset the bytes were written at; -1 (and the slot doubles at its
    // next use) when they do not fit.
    int64_t writeDataToCommonBuffer(const void* data, size_t size) override;
    void commitRenderCommands() override;

    const std::shared_ptr<mtl::Device>& device() const override { return mDevice; }
    const std::shared_ptr<mtk::View>& mtkView() const { return mMtkView; }
    const std::shared_ptr<mtl::Drawable>& currentDrawable() const { return mCurrentDrawable; }
    void setCurrentDrawable(std::shared_ptr<mtl::Drawable> v) { mCurrentDrawable = std::move(v); }
    const std::shared_ptr<mtl::Library>& storedDefaultLibrary() const override { return mStoredDefaultLibrary; }
    void setStoredDefaultLibrary(std::shared_ptr<mtl::Library> v) override { mStoredDefaultLibrary = std::move(v); }
    mtl::RenderPipelineDescriptor* currentPipelineDescriptor() const override { return mCurrentPipelineDescriptor; }
    void setCurrentPipelineDescriptor(mtl::RenderPipelineDescriptor* v) override { mCurrentPipelineDescriptor = v; }
    const std::shared_ptr<mtl::RenderCommandEncoder>& storedFrameRenderEncoder() const override {
        return mStoredFrameRenderEncoder;
    }
    void setStoredFrameRenderEncoder(std::shared_ptr<mtl::RenderCommandEncoder> v) override {
        mStoredFrameRenderEncoder = std::move(v);
    }
    const std::shared_ptr<mtl::Texture>& storedCurrentTexture() const override { return mStoredCurrentTexture; }
    void setStoredCurrentTexture(std::shared_ptr<mtl::Texture> v) override { mStoredCurrentTexture = std::move(v); }
    const std::shared_ptr<mtl::SamplerState>& storedSamplerState() const override { return mStoredSamplerState; }
    void setStoredSamplerState(std::shared_ptr<mtl::SamplerState> v) override { mStoredSamplerState = std::move(v); }
    const std::shared_ptr<mtl::CommandBuffer>& storedCommandBuffer() const override { return mStoredCommandBuffer; }
    void setStoredCommandBuffer(std::shared_ptr<mtl::CommandBuffer> v) override {
        mStoredCommandBuffer = std::move(v);
    }
    const std::shared_ptr<mtl::Buffer>& storedCommonBuffer() const override { return mStoredCommonBuffer; }

    int64_t currentFrameBufferIndex() const { return mCurrentFrameBufferIndex; }
    int64_t currentBufferOffset() const { return mCurrentBufferOffset; }

private:
    TolmarMTKView(kit::Rect frame, std::shared_ptr<mtl::Device> device);

    std::shared_ptr<mtl::Device> mDevice;
    std::shared_ptr<mtk::View> mMtkView;
    // The hosted view draws at every refresh, whether or not the loop is "animating".
    std::shared_ptr<kit::DisplayLink> mDrawCallbacks;
    // Shared with command-buffer completions, which may outlive the view.
    std::shared_ptr<std::counting_semaphore<kFramesInFlight>> mFrameBoundarySemaphore;
    bool mFrameCommitted = true;
    std::array<std::shared_ptr<mtl::Buffer>, kFramesInFlight> mCommonBuffers;
    std::array<bool, kFramesInFlight> mCommonBuffersEnlargeFlags{};
    int64_t mCurrentFrameBufferIndex = -1;
    int64_t mCurrentBufferOffset = 0;

    std::shared_ptr<mtl::Drawable> mCurrentDrawable;
    std::shared_ptr<mtl::Library> mStoredDefaultLibrary;
    mtl::RenderPipelineDescriptor* mCurrentPipelineDescriptor = nullptr;
    std::shared_ptr<mtl::RenderCommandEncoder> mStoredFrameRenderEncoder;
    std::shared_ptr<mtl::Texture> mStoredCurrentTexture;
    std::shared_ptr<mtl::SamplerState> mStoredSamplerState;
    std::shared_ptr<mtl::CommandBuffer> mStoredCommandBuffer;
    std::shared_ptr<mtl::Buffer> mStoredCommonBuffer;
};
