// Immutable state objects of the software device: render pipeline states
// (a snapshot of a pipeline descriptor) and depth-stencil states, with the
// descriptors they are made from. Made by mtl::Device on any thread; shared
// by holders, never changed after creation.
#pragma once

#include "platform/metal/shader.h"
#include "platform/metal/types.h"

#include <memory>
#include <optional>
#include <string>

namespace mtl {

struct StencilDescriptor {
    CompareFunction stencilCompareFunction = CompareFunction::Always;
    StencilOperation stencilFailureOperation = StencilOperation::Keep;
    StencilOperation depthFailureOperation = StencilOperation::Keep;
    StencilOperation depthStencilPassOperation = StencilOperation::Keep;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
};

// There is never a depth attachment, so the depth test always passes.
// Stencil descriptors apply to both faces alike: back faces use
// backFaceStencil when it is set and frontFaceStencil otherwise. Without
// either, the stencil is neither tested nor written.
struct DepthStencilDescriptor {
    CompareFunction depthCompareFunction = CompareFunction::Always;
    bool depthWriteEnabled = false;
    std::optional<StencilDescriptor> frontFaceStencil;
    std::optional<StencilDescriptor> backFaceStencil;
};

class DepthStencilState {
public:
    explicit DepthStencilState(const DepthStencilDescriptor& descriptor) : descriptor_(descriptor) {}
    const DepthStencilDescriptor& descriptor() const { return descriptor_; }
    // The stencil rule for a face, or null when the stencil is off.
    const StencilDescriptor* stencilFor(bool frontFacing) const {
        if (!frontFacing && descriptor_.backFaceStencil)
            return &*descriptor_.backFaceStencil;
        return descriptor_.frontFaceStencil ? &*descriptor_.frontFaceStencil : nullptr;
    }

private:
    DepthStencilDescriptor descriptor_;
};

struct RenderPipelineColorAttachmentDescriptor {
    PixelFormat pixelFormat = PixelFormat::Invalid;
    bool blendingEnabled = false;
    BlendOperation rgbBlendOperation = BlendOperation::Add;
    BlendOperation alphaBlendOperation = BlendOperation::Add;
    BlendFactor sourceRGBBlendFactor = BlendFactor::One;
    BlendFactor sourceAlphaBlendFactor = BlendFactor::One;
    BlendFactor destinationRGBBlendFactor = BlendFactor::Zero;
    BlendFactor destinationAlphaBlendFactor = BlendFactor::Zero;
    uint8_t writeMask = ColorWriteMaskAll; // ColorWriteMask bits
};

// Edited in place by its owner; a pipeline state copies it at creation.
struct RenderPipelineDescriptor {
    std::string label;
    uint32_t sampleCount = 1;
    std::shared_ptr<Function> vertexFunction;
    std::shared_ptr<Function> fragmentFunction;
    RenderPipelineColorAttachmentDescriptor colorAttachments[1];
    PixelFormat depthAttachmentPixelFormat = PixelFormat::Invalid;
    PixelFormat stencilAttachmentPixelFormat = PixelFormat::Invalid;
};

class RenderPipelineState {
public:
    explicit RenderPipelineState(const RenderPipelineDescriptor& descriptor) : descriptor_(descriptor) {}
    const std::string& label() const { return descriptor_.label; }
    const RenderPipelineDescriptor& descriptor() const { return descriptor_; }
    const RenderPipelineColorAttachmentDescriptor& colorAttachment() const {
        return descriptor_.colorAttachments[0];
    }
    VertexFunctionFn vertexFunction() const { return descriptor_.vertexFunction->vertexFunction(); }
    FragmentFunctionFn fragmentFunction() const { return descriptor_.fragmentFunction->fragmentFunction(); }
    uint32_t varyings() const { return descriptor_.vertexFunction->varyings(); }

private:
    RenderPipelineDescriptor descriptor_;
};

} // namespace mtl
