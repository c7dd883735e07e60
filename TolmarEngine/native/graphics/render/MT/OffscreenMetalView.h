// A Metal view without a window for headless runs, tools, tests and
// benchmarks: a hosted view of a fixed drawable size on a given device, whose
// frames run synchronously (each is committed and completed before the next
// starts, so none waits for a slot) with one common buffer that doubles
// after an overflow. It is the installed view while it lives. Main thread
// only; presented frames stay readable through the hosted view.
#pragma once

#include "TolmarEngine/native/graphics/render/MT/MetalView.h"

#include <functional>
#include <memory>

class OffscreenMetalView : public MetalView, public mtk::ViewDelegate {
public:
    static constexpr size_t kFirstCommonBufferSize = 1048576;

    OffscreenMetalView(std::shared_ptr<mtl::Device> device, uint32_t width, uint32_t height);
    ~OffscreenMetalView() override;

    // One frame as a shell runs it: the renderer learns the drawable's size,
    // then `body` (update and draw) runs, then the frame's objects are dropped.
    void frame(const std::function<void()>& body);

    mtk::View& hosted() { return mHosted; }
    std::shared_ptr<mtl::Texture> lastPresented() const { return mHosted.lastPresentedTexture(); }

    void drawInMTKView(mtk::View& view) override;

    const std::shared_ptr<mtl::Device>& device() const override { return mDevice; }
    std::shared_ptr<mtl::Texture> getDrawableTexture() override;
    int64_t writeDataToCommonBuffer(const void* data, size_t size) override;
    void commitRenderCommands() override;

    const std::shared_ptr<mtl::Library>& storedDefaultLibrary() const override { return mLibrary; }
    void setStoredDefaultLibrary(std::shared_ptr<mtl::Library> v) override { mLibrary = std::move(v); }
    mtl::RenderPipelineDescriptor* currentPipelineDescriptor() const override { return mPipelineDescriptor; }
    void setCurrentPipelineDescriptor(mtl::RenderPipelineDescriptor* v) override { mPipelineDescriptor = v; }
    const std::shared_ptr<mtl::RenderCommandEncoder>& storedFrameRenderEncoder() const override {
        return mEncoder;
    }
    void setStoredFrameRenderEncoder(std::shared_ptr<mtl::RenderCommandEncoder> v) override {
        mEncoder = std::move(v);
    }
    const std::shared_ptr<mtl::Texture>& storedCurrentTexture() const override { return mCurrentTexture; }
    void setStoredCurrentTexture(std::shared_ptr<mtl::Texture> v) override { mCurrentTexture = std::move(v); }
    const std::shared_ptr<mtl::SamplerState>& storedSamplerState() const override { return mSampler; }
    void setStoredSamplerState(std::shared_ptr<mtl::SamplerState> v) override { mSampler = std::move(v); }
    const std::shared_ptr<mtl::CommandBuffer>& storedCommandBuffer() const override { return mCommandBuffer; }
    void setStoredCommandBuffer(std::shared_ptr<mtl::CommandBuffer> v) override {
        mCommandBuffer = std::move(v);
    }
    const std::shared_ptr<mtl::Buffer>& storedCommonBuffer() const override { return mCommonBuffer; }

private:
    std::shared_ptr<mtl::Device> mDevice;
    mtk::View mHosted;
    // The running frame's body, borrowed (copying it could allocate).
    const std::function<void()>* mBody = nullptr;
    std::shared_ptr<mtl::Drawable> mDrawable;
    std::shared_ptr<mtl::Buffer> mCommonBuffer;
    size_t mCommonBufferOffset = 0;
    bool mEnlargeCommonBuffer = false;

    std::shared_ptr<mtl::Library> mLibrary;
    mtl::RenderPipelineDescriptor* mPipelineDescriptor = nullptr;
    std::shared_ptr<mtl::RenderCommandEncoder> mEncoder;
    std::shared_ptr<mtl::Texture> mCurrentTexture;
    std::shared_ptr<mtl::SamplerState> mSampler;
    std::shared_ptr<mtl::CommandBuffer> mCommandBuffer;
};
