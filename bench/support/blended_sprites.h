// The pipeline the raster benchmarks draw their sprites with: the device's
// sprite functions, blended over what is drawn by the source's alpha, as the
// game's sprites are, and the frame they draw them into. Any thread.
#pragma once

#include "platform/metal/mtl.h"

#include <memory>
#include <string>

namespace bench_support {

// Null, with why in `error`, where the device cannot make it.
inline std::shared_ptr<mtl::RenderPipelineState> blendedSprites(mtl::Device& device, mtl::Library& library,
                                                                std::string& error) {
    mtl::RenderPipelineDescriptor pipeline;
    pipeline.vertexFunction = library.newFunctionWithName("vertexSprite");
    pipeline.fragmentFunction = library.newFunctionWithName("fragmentSprite");
    auto& color = pipeline.colorAttachments[0];
    color.pixelFormat = mtl::PixelFormat::BGRA8Unorm;
    color.blendingEnabled = true;
    color.sourceRGBBlendFactor = mtl::BlendFactor::SourceAlpha;
    color.destinationRGBBlendFactor = mtl::BlendFactor::OneMinusSourceAlpha;
    color.sourceAlphaBlendFactor = color.destinationAlphaBlendFactor = mtl::BlendFactor::One;
    return device.newRenderPipelineState(pipeline, &error);
}

// A BGRA8 frame of the size that the pipeline draws into and is read from.
inline std::shared_ptr<mtl::Texture> frameTarget(mtl::Device& device, uint32_t width, uint32_t height) {
    auto descriptor = mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::BGRA8Unorm, width, height, false);
    descriptor.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
    return device.newTexture(descriptor);
}

} // namespace bench_support
