// The Metal back end of the renderer: pipelines and their keys, blend modes,
// samplers, stencil states, render-target and stencil switches (each a new
// encoder on the frame's command buffer), sprite vertex uploads, and the frame
// start and commit. Everything of the frame on screen lives in the shell's
// Metal view (MetalView), which must be installed before render::init.
// Main thread only; render::init makes the one instance.
#pragma once

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/MetalView.h"

#include <cstdint>
#include <memory>

// The 21-bit key of a pipeline state: the four blend factors (bits 0-15),
// the Stencil8 stencil format (bit 16) and the colour write mask (bits 17-20).
uint32_t pipelineKey(const mtl::RenderPipelineDescriptor& descriptor);

class RenderMT : public Render {
public:
    static constexpr unsigned kNumSamplerSlots = 36;
    static constexpr unsigned kNumDepthStencilSlots = 6;
    // The largest texture side the back end reports.
    static constexpr int kMaxTextureSize = 8192;

    RenderMT() = default;
    ~RenderMT() override;

    int backendType() const override { return kRenderBackendMetal; }
    const char* backendName() const override { return ""; }
    void beginFrame() override;
    void endFrame() override;
    bool init() override;
    void setTextureFilter(int min, int mag) override;
    void setTextureWrap(int s, int t) override;
    void setBlendMode(int mode) override;
    void setDepthTest(bool, bool) override {}
    void setDepthWrite(bool) override {}
    void setCulling(bool enable) override;
    void setColorWriteMask(bool red, bool green, bool blue, bool alpha) override;
    void setStencilEnabled(bool enable) override;
    void setStencilFunc(int function, unsigned char reference, int operation) override;
    void setRenderTarget(Texture* target, bool clear, const unsigned char* colour) override;
    void uploadSpriteVertices(const void* bytes, unsigned byteCount) override;
    void bindSpriteVertexBuffer() override;
    void unbindSpriteVertexBuffer() override;
    int checkErrors(const char*, int) override { return 0; }

    const std::shared_ptr<mtl::Texture>& getStencilTexture() const { return mStencilTexture; }
    const mtl::Viewport& getViewport() const { return mViewport; }

private:
    void _startEncoder(mtl::RenderPassDescriptor* pass);
    void _makeStencilTexture(uint32_t width, uint32_t height);
    void _applySampler();
    const std::shared_ptr<mtl::RenderCommandEncoder>& _encoder() const {
        return mView->storedFrameRenderEncoder();
    }

    MetalView* mView = nullptr;
    std::shared_ptr<mtl::Device> mDevice;
    std::shared_ptr<mtl::CommandQueue> mQueue;
    // The program's only pipeline descriptor, edited in place.
    mtl::RenderPipelineDescriptor mPipelineDescriptor;
    mtl::RenderPassDescriptor mPlainPass;
    mtl::RenderPassDescriptor mStencilPass;
    mtl::RenderPassDescriptor* mCurrentPass = &mPlainPass;
    std::shared_ptr<mtl::Texture> mStencilTexture;
    std::shared_ptr<mtl::Texture> mFrameTarget;
    mtl::Viewport mViewport;
    // Values no caller uses, so the first request builds a sampler.
    int mMinFilter = 2;
    int mMagFilter = 2;
    int mWrapS = 3;
    int mWrapT = 3;
    std::shared_ptr<mtl::SamplerState> mSamplers[kNumSamplerSlots];
    std::shared_ptr<mtl::DepthStencilState> mDepthStencilStates[kNumDepthStencilSlots];
    bool mStencilClear = false;
    std::shared_ptr<mtl::Buffer> mSpriteVertexBuffer;
};
