#include "TolmarEngine/native/graphics/render/MT/RenderMT.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/render/MT/TextureMT.h"

#include <sys/types.h>

namespace {

struct BlendRow {
    mtl::BlendFactor sourceRGB, sourceAlpha, destinationRGB, destinationAlpha;
};

using F = mtl::BlendFactor;
constexpr BlendRow kBlendModes[BM_NUM_MODES] = {
    {F::SourceAlpha, F::One, F::OneMinusSourceAlpha, F::One},
    {F::SourceAlpha, F::One, F::One, F::One},
    {F::DestinationColor, F::DestinationColor, F::Zero, F::Zero},
    {F::OneMinusDestinationColor, F::OneMinusDestinationColor, F::One, F::One},
    {F::DestinationColor, F::DestinationColor, F::One, F::One},
    {F::DestinationColor, F::DestinationColor, F::SourceAlpha, F::SourceAlpha},
    {F::One, F::One, F::Zero, F::Zero},
    {F::Zero, F::One, F::Zero, F::Zero},
    {F::Zero, F::DestinationColor, F::Zero, F::Zero},
    {F::OneMinusDestinationAlpha, F::OneMinusDestinationAlpha, F::Zero, F::Zero},
    {F::DestinationAlpha, F::DestinationAlpha, F::OneMinusDestinationAlpha, F::OneMinusDestinationAlpha},
    {F::DestinationAlpha, F::DestinationAlpha, F::One, F::One},
};

mtl::ClearColor clearColourOf(const uint8_t* rgba) {
    return {rgba[0] / 255.0, rgba[1] / 255.0, rgba[2] / 255.0, rgba[3] / 255.0};
}

mtl::SamplerMinMagFilter filterOf(int setting) {
    return setting == 1 ? mtl::SamplerMinMagFilter::Nearest : mtl::SamplerMinMagFilter::Linear;
}

mtl::SamplerAddressMode wrapOf(int setting) {
    switch (setting) {
    case 1:
        return mtl::SamplerAddressMode::Repeat;
    case 2:
        return mtl::SamplerAddressMode::MirrorRepeat;
    default:
        return mtl::SamplerAddressMode::ClampToEdge;
    }
}

mtl::StencilOperation stencilOperationOf(int operation) {
    switch (operation) {
    case SO_INCREMENT:
        return mtl::StencilOperation::IncrementClamp;
    case SO_DECREMENT:
        return mtl::StencilOperation::DecrementClamp;
    default:
        return mtl::StencilOperation::Keep;
    }
}

} // namespace

uint32_t pipelineKey(const mtl::RenderPipelineDescriptor& descriptor) {
    const auto& cad = descriptor.colorAttachments[0];
    TOLMAR_SOFT_ASSERT((uint)cad.sourceRGBBlendFactor < 16);
    TOLMAR_SOFT_ASSERT((uint)cad.sourceAlphaBlendFactor < 16);
    TOLMAR_SOFT_ASSERT((uint)cad.destinationRGBBlendFactor < 16);
    TOLMAR_SOFT_ASSERT((uint)cad.destinationAlphaBlendFactor < 16);
    uint32_t key = (uint32_t(cad.sourceRGBBlendFactor) & 15) |
                   (uint32_t(cad.sourceAlphaBlendFactor) & 15) << 4 |
                   (uint32_t(cad.destinationRGBBlendFactor) & 15) << 8 |
                   (uint32_t(cad.destinationAlphaBlendFactor) & 15) << 12;
    if (descriptor.stencilAttachmentPixelFormat == mtl::PixelFormat::Stencil8)
        key |= 1u << 16;
    key |= uint32_t(cad.writeMask & 15) << 17;
    return key;
}

RenderMT::~RenderMT() {
    if (!mView)
        return;
    mView->setStoredSamplerState(nullptr);
    mView->setCurrentPipelineDescriptor(nullptr);
    mView->setStoredFrameRenderEncoder(nullptr);
}

bool RenderMT::init() {
    if (!Render::init())
        return false;
    mView = MetalView::get();
    if (!TOLMAR_SOFT_ASSERT(mView && mView->device()))
        return false;
    mDevice = mView->device();

    mPipelineDescriptor.label = "Pipeline_Default";
    mPipelineDescriptor.sampleCount = 1;
    auto& colour = mPipelineDescriptor.colorAttachments[0];
    colour.pixelFormat = mtl::PixelFormat::BGRA8Unorm;
    colour.blendingEnabled = true;
    colour.writeMask = mtl::ColorWriteMaskAll;
    colour.rgbBlendOperation = mtl::BlendOperation::Add;
    colour.alphaBlendOperation = mtl::BlendOperation::Add;
    colour.sourceRGBBlendFactor = colour.sourceAlphaBlendFactor = F::SourceAlpha;
    colour.destinationRGBBlendFactor = colour.destinationAlphaBlendFactor = F::OneMinusSourceAlpha;

    for (mtl::RenderPassDescriptor* pass : {&mPlainPass, &mStencilPass}) {
        auto& attachment = pass->colorAttachments[0];
        attachment.clearColor = clearColourOf(mClearColour);
        attachment.loadAction = mtl::LoadAction::Load;
        attachment.storeAction = mtl::StoreAction::Store;
    }
    auto& stencil = mStencilPass.stencilAttachment;
    stencil.loadAction = mtl::LoadAction::Load;
    stencil.storeAction = mtl::StoreAction::Store;
    stencil.clearStencil = 0;
    if (const auto drawable = mView->getDrawableTexture())
        _makeStencilTexture(drawable->width(), drawable->height());

    mQueue = mDevice->newCommandQueue();
    return true;
}

void RenderMT::_makeStencilTexture(uint32_t width, uint32_t height) {
    auto descriptor =
        mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::Stencil8, width, height, false);
    descriptor.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
    mStencilTexture = mDevice->newTexture(descriptor);
    mStencilPass.stencilAttachment.texture = mStencilTexture;
}

void RenderMT::beginFrame() {
    Render::beginFrame();
    mStencilClear = true;
    mView->setCurrentPipelineDescriptor(&mPipelineDescriptor);
    mView->setStoredCommandBuffer(mQueue->commandBuffer());
    mFrameTarget = mView->getDrawableTexture();
    // A frame nobody looks at is drawn only as far as what outlives it
    // (render targets of its own, read-backs) needs; both targets start
    // every frame with a clear.
    if (!mView->showsNextFrame() && mFrameTarget) {
        const auto& commands = mView->storedCommandBuffer();
        commands->discardAtCommit(mFrameTarget);
        if (auto main = mMainRT ? static_cast<TextureMT*>(mMainRT)->getMetalTexture() : nullptr)
            commands->discardAtCommit(std::move(main));
    }
    // Clipping must cover the whole drawable after the window changed size.
    if (mFrameTarget && (!mStencilTexture || mStencilTexture->width() != mFrameTarget->width() ||
                         mStencilTexture->height() != mFrameTarget->height()))
        _makeStencilTexture(mFrameTarget->width(), mFrameTarget->height());
    // A frame starts on the plain pass, whatever the last one left enabled.
    mCurrentPass = &mPlainPass;
    mPipelineDescriptor.stencilAttachmentPixelFormat = mtl::PixelFormat::Invalid;
    setRenderTarget(nullptr, true, nullptr);
    setTextureFilter(0, 0);
    setTextureWrap(0, 0);
}

void RenderMT::endFrame() {
    Render::endFrame();
    if (const auto& encoder = _encoder())
        encoder->endEncoding();
    mView->commitRenderCommands();
    mView->setStoredFrameRenderEncoder(nullptr);
    mView->setCurrentPipelineDescriptor(nullptr);
}

void RenderMT::_startEncoder(mtl::RenderPassDescriptor* pass) {
    if (const auto& previous = _encoder())
        previous->endEncoding();
    mCurrentPass = pass;
    const auto& commandBuffer = mView->storedCommandBuffer();
    mView->setStoredFrameRenderEncoder(commandBuffer ? commandBuffer->renderCommandEncoder(*pass) : nullptr);
    if (const auto& encoder = _encoder())
        encoder->setViewport(mViewport);
    _resetBoundState();
    // A new encoder starts without a stencil test: the open clips and masks
    // must keep applying across passes and target switches.
    const auto& stack = mRS.stencilStateStack;
    if (pass == &mStencilPass && !stack.empty())
        setStencilFunc(stack.back().function, stack.back().reference, stack.back().operation);
}

void RenderMT::setRenderTarget(Texture* target, bool clear, const unsigned char* colour) {
    std::shared_ptr<mtl::Texture> texture;
    double width, height;
    if (target) {
        texture = static_cast<TextureMT*>(target)->getMetalTexture();
        width = target->getRTWidth();
        height = target->getRTHeight();
    } else {
        texture = mFrameTarget;
        width = mScreenWidth;
        height = mScreenHeight;
    }
    mViewport = {0.0, 0.0, width, height, 0.0, 1.0};

    auto& attachment = mCurrentPass->colorAttachments[0];
    const mtl::ClearColor previousClear = attachment.clearColor;
    if (colour && clear)
        attachment.clearColor = clearColourOf(colour);
    mPlainPass.colorAttachments[0].texture = texture;
    mStencilPass.colorAttachments[0].texture = texture;
    attachment.loadAction = clear ? mtl::LoadAction::Clear : mtl::LoadAction::Load;
    _startEncoder(mCurrentPass);
    attachment.loadAction = mtl::LoadAction::Load;
    attachment.clearColor = previousClear;
}

void RenderMT::setStencilEnabled(bool enable) {
    if (enable) {
        if (mStencilClear) {
            mStencilClear = false;
            mStencilPass.stencilAttachment.loadAction = mtl::LoadAction::Clear;
        }
        _startEncoder(&mStencilPass);
        mPipelineDescriptor.stencilAttachmentPixelFormat = mtl::PixelFormat::Stencil8;
        mStencilPass.stencilAttachment.loadAction = mtl::LoadAction::Load;
    } else {
        _startEncoder(&mPlainPass);
        mPipelineDescriptor.stencilAttachmentPixelFormat = mtl::PixelFormat::Invalid;
    }
}

void RenderMT::setStencilFunc(int function, unsigned char reference, int operation) {
    const int slot = function + 2 * operation;
    if (slot < 0 || slot >= int(kNumDepthStencilSlots)) {
        TOLMAR_SOFT_ASSERT(!"WTF?!");
        return;
    }
    auto& state = mDepthStencilStates[slot];
    if (!state) {
        mtl::StencilDescriptor stencil;
        stencil.stencilCompareFunction =
            function == SF_EQUAL ? mtl::CompareFunction::Equal : mtl::CompareFunction::Always;
        stencil.stencilFailureOperation = mtl::StencilOperation::Keep;
        stencil.depthFailureOperation = mtl::StencilOperation::Keep;
        stencil.depthStencilPassOperation = stencilOperationOf(operation);
        mtl::DepthStencilDescriptor descriptor;
        descriptor.depthCompareFunction = mtl::CompareFunction::Always;
        descriptor.depthWriteEnabled = false;
        descriptor.frontFaceStencil = stencil;
        // Mirrored sprites face backwards; clips and masks must hold for them too.
        descriptor.backFaceStencil = stencil;
        state = mDevice->newDepthStencilState(descriptor);
    }
    if (const auto& encoder = _encoder()) {
        encoder->setDepthStencilState(state);
        encoder->setStencilReferenceValue(reference);
    }
}

void RenderMT::setTextureFilter(int min, int mag) {
    mMinFilter = min;
    mMagFilter = mag;
    _applySampler();
}

void RenderMT::setTextureWrap(int s, int t) {
    mWrapS = s;
    mWrapT = t;
    _applySampler();
}

void RenderMT::_applySampler() {
    if (mMinFilter > 1)
        mMinFilter = 0;
    if (mMagFilter > 1)
        mMagFilter = 0;
    if (mWrapS > 2)
        mWrapS = 0;
    if (mWrapT > 2)
        mWrapT = 0;
    const int slot = mMinFilter * 18 + mMagFilter * 9 + mWrapS * 3 + mWrapT;
    std::shared_ptr<mtl::SamplerState> sampler;
    if (slot < 0 || slot >= int(kNumSamplerSlots)) {
        TOLMAR_SOFT_ASSERT(!"WTF?!");
    } else {
        auto& cached = mSamplers[slot];
        if (!cached) {
            mtl::SamplerDescriptor descriptor;
            descriptor.minFilter = filterOf(mMinFilter);
            descriptor.magFilter = filterOf(mMagFilter);
            descriptor.sAddressMode = wrapOf(mWrapS);
            descriptor.tAddressMode = wrapOf(mWrapT);
            descriptor.mipFilter = mtl::SamplerMipFilter::NotMipmapped;
            cached = mDevice->newSamplerState(descriptor);
        }
        sampler = cached;
    }
    mView->setStoredSamplerState(sampler);
    if (const auto& encoder = _encoder())
        encoder->setFragmentSamplerState(sampler, 0);
}

void RenderMT::setBlendMode(int mode) {
    if (!TOLMAR_SOFT_ASSERT(mode >= 0 && mode < BM_NUM_MODES))
        return;
    const BlendRow& row = kBlendModes[mode];
    auto& colour = mPipelineDescriptor.colorAttachments[0];
    colour.sourceRGBBlendFactor = row.sourceRGB;
    colour.sourceAlphaBlendFactor = row.sourceAlpha;
    colour.destinationRGBBlendFactor = row.destinationRGB;
    colour.destinationAlphaBlendFactor = row.destinationAlpha;
    bindShader(nullptr, nullptr);
}

void RenderMT::setColorWriteMask(bool red, bool green, bool blue, bool alpha) {
    const uint8_t mask =
        uint8_t((red ? mtl::ColorWriteMaskRed : 0) | (green ? mtl::ColorWriteMaskGreen : 0) |
                (blue ? mtl::ColorWriteMaskBlue : 0) | (alpha ? mtl::ColorWriteMaskAlpha : 0));
    auto& colour = mPipelineDescriptor.colorAttachments[0];
    if (colour.writeMask == mask)
        return;
    colour.writeMask = mask;
    bindShader(nullptr, nullptr);
}

void RenderMT::setCulling(bool enable) {
    if (const auto& encoder = _encoder())
        encoder->setCullMode(enable ? mtl::CullMode::Back : mtl::CullMode::None);
}

void RenderMT::uploadSpriteVertices(const void* bytes, unsigned byteCount) {
    mSpriteVertexBuffer = mDevice->newBuffer(bytes, byteCount, mtl::ResourceOptionsDefault);
}

void RenderMT::bindSpriteVertexBuffer() {
    const auto& encoder = _encoder();
    if (mSpriteVertexBuffer && encoder)
        encoder->setVertexBuffer(mSpriteVertexBuffer, 0, 0);
}

void RenderMT::unbindSpriteVertexBuffer() {
    if (const auto& encoder = _encoder())
        encoder->setVertexBuffer(nullptr, 0, 0);
}
