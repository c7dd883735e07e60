// Draws straight through the software device for its tests: one colour
// target (and optionally a stencil), the sprite and stencil functions of the
// default library, pixel-space projections, the renderer's blend table.
#pragma once

#include "platform/metal/mtl.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace metal_test {

struct SpriteVertex {
    float x, y, u, v, r, g, b, a;
};

struct Rgba {
    float r, g, b, a;
};

// Factors per blend mode: source RGB, source alpha, destination RGB, destination alpha.
inline constexpr std::array<std::array<mtl::BlendFactor, 4>, 12> kBlendModes = [] {
    using F = mtl::BlendFactor;
    return std::array<std::array<F, 4>, 12>{{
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
    }};
}();

class Scene {
public:
    explicit Scene(uint32_t width = 64, uint32_t height = 64, bool withStencil = false,
                   std::shared_ptr<mtl::Device> onDevice = nullptr)
        : device(onDevice ? onDevice : std::make_shared<mtl::Device>()), queue(device->newCommandQueue()),
          library(device->newDefaultLibrary()) {
        target = makeTarget(width, height);
        if (withStencil) {
            auto descriptor =
                mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::Stencil8, width, height, false);
            descriptor.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
            stencil = device->newTexture(descriptor);
        }
        pipeline.label = "Pipeline_Test";
        auto& color = pipeline.colorAttachments[0];
        color.pixelFormat = mtl::PixelFormat::BGRA8Unorm;
        color.blendingEnabled = true;
        setBlendMode(6);
        setFunctions("vertexSprite", "fragmentSprite");
        white = makeTexture(1, 1, {255, 255, 255, 255});
        setSampler(mtl::SamplerMinMagFilter::Nearest, mtl::SamplerAddressMode::ClampToEdge);
    }

    std::shared_ptr<mtl::Texture> makeTarget(uint32_t width, uint32_t height) {
        auto descriptor =
            mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::BGRA8Unorm, width, height, false);
        descriptor.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
        return device->newTexture(descriptor);
    }

    std::shared_ptr<mtl::Texture> makeTexture(uint32_t width, uint32_t height,
                                              const std::vector<uint8_t>& rgba,
                                              mtl::PixelFormat format = mtl::PixelFormat::RGBA8Unorm) {
        auto texture =
            device->newTexture(mtl::TextureDescriptor::texture2DDescriptor(format, width, height, false));
        texture->replaceRegion({0, 0, width, height}, 0, rgba.data(),
                               size_t(width) * mtl::bytesPerPixel(format));
        return texture;
    }

    // Starts a frame on `colorTarget` (the scene's target by default), whose
    // contents the command buffer may discard at commit.
    void begin(mtl::ClearColor clear = {0, 0, 0, 1}, std::shared_ptr<mtl::Texture> colorTarget = nullptr,
               bool discardAtCommit = false) {
        commands = queue->commandBuffer();
        pass.colorAttachments[0].texture = colorTarget ? colorTarget : target;
        if (discardAtCommit)
            commands->discardAtCommit(pass.colorAttachments[0].texture);
        pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
        pass.colorAttachments[0].clearColor = clear;
        pass.stencilAttachment = {};
        startEncoder();
    }
    // A new encoder on the same command buffer; the colour target keeps its
    // contents unless a clear colour is given.
    void switchTo(std::shared_ptr<mtl::Texture> colorTarget, bool withStencil, bool clearStencil = false,
                  std::optional<mtl::ClearColor> clear = std::nullopt) {
        encoder->endEncoding();
        pass.colorAttachments[0].texture = std::move(colorTarget);
        pass.colorAttachments[0].loadAction = clear ? mtl::LoadAction::Clear : mtl::LoadAction::Load;
        pass.colorAttachments[0].clearColor = clear.value_or(pass.colorAttachments[0].clearColor);
        pass.stencilAttachment.texture = withStencil ? stencil : nullptr;
        pass.stencilAttachment.loadAction = clearStencil ? mtl::LoadAction::Clear : mtl::LoadAction::Load;
        pipeline.stencilAttachmentPixelFormat =
            withStencil ? mtl::PixelFormat::Stencil8 : mtl::PixelFormat::Invalid;
        startEncoder();
    }
    void enableStencil() { switchTo(pass.colorAttachments[0].texture, true, true); }
    void finish() {
        encoder->endEncoding();
        commands->commit();
    }

    void setBlendMode(int mode) {
        auto& color = pipeline.colorAttachments[0];
        color.sourceRGBBlendFactor = kBlendModes[mode][0];
        color.sourceAlphaBlendFactor = kBlendModes[mode][1];
        color.destinationRGBBlendFactor = kBlendModes[mode][2];
        color.destinationAlphaBlendFactor = kBlendModes[mode][3];
    }
    void setWriteMask(uint8_t mask) { pipeline.colorAttachments[0].writeMask = mask; }
    void setFunctions(const std::string& vertex, const std::string& fragment) {
        pipeline.vertexFunction = library->newFunctionWithName(vertex);
        pipeline.fragmentFunction = library->newFunctionWithName(fragment);
    }
    void setTexture(std::shared_ptr<mtl::Texture> texture) {
        encoder->setFragmentTexture(std::move(texture), 0);
    }
    void setSampler(mtl::SamplerMinMagFilter filter, mtl::SamplerAddressMode wrap) {
        mtl::SamplerDescriptor descriptor;
        descriptor.minFilter = descriptor.magFilter = filter;
        descriptor.sAddressMode = descriptor.tAddressMode = wrap;
        sampler = device->newSamplerState(descriptor);
        if (encoder)
            encoder->setFragmentSamplerState(sampler, 0);
    }
    // Stencil as the renderer sets it: func 0 Always / 1 Equal; op 0 Keep,
    // 1 IncrementClamp, 2 DecrementClamp; on front faces only.
    void setStencil(int func, int op, uint32_t reference) {
        mtl::StencilDescriptor s;
        s.stencilCompareFunction = func ? mtl::CompareFunction::Equal : mtl::CompareFunction::Always;
        s.depthStencilPassOperation = op == 1   ? mtl::StencilOperation::IncrementClamp
                                      : op == 2 ? mtl::StencilOperation::DecrementClamp
                                                : mtl::StencilOperation::Keep;
        mtl::DepthStencilDescriptor descriptor;
        descriptor.frontFaceStencil = s;
        encoder->setDepthStencilState(device->newDepthStencilState(descriptor));
        encoder->setStencilReferenceValue(reference);
    }

    // Pixel coordinates, origin top left, y down (the engine's 2D camera).
    void setPixelProjection(float width, float height) {
        projection = glm::ortho(0.0f, width, height, 0.0f, -1.0f, 1.0f);
        auto buffer = device->newBuffer(&projection, sizeof projection, 0);
        encoder->setVertexBuffer(buffer, 0, 1);
        encoder->setVertexBuffer(buffer, 0, 2);
    }

    void bindPipeline() {
        std::string error;
        auto state = device->newRenderPipelineState(pipeline, &error);
        ASSERT_TRUE(state) << error;
        encoder->setRenderPipelineState(state);
    }

    // The engine's quad: TL, TR, BL / BL, TR, BR (clockwise on screen).
    void quad(float x0, float y0, float x1, float y1, Rgba c, float u0 = 0, float v0 = 0, float u1 = 1,
              float v1 = 1) {
        const SpriteVertex tl{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, tr{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
        const SpriteVertex bl{x0, y1, u0, v1, c.r, c.g, c.b, c.a}, br{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
        triangles({tl, tr, bl, bl, tr, br});
    }
    void triangles(const std::vector<SpriteVertex>& vertices) {
        bindPipeline();
        encoder->setVertexBuffer(
            device->newBuffer(vertices.data(), vertices.size() * sizeof(SpriteVertex), 0), 0, 0);
        encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, uint32_t(vertices.size()));
    }
    // Positions only, for vertexStencil.
    void stencilTriangles(const std::vector<glm::vec2>& points) {
        bindPipeline();
        encoder->setVertexBuffer(device->newBuffer(points.data(), points.size() * sizeof(glm::vec2), 0), 0,
                                 0);
        encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, uint32_t(points.size()));
    }

    std::vector<uint8_t> stencilValues() const {
        std::vector<uint8_t> values(size_t(stencil->width()) * stencil->height());
        stencil->getBytes(values.data(), stencil->width(), {0, 0, stencil->width(), stencil->height()}, 0);
        return values;
    }
    // R, G, B, A of one pixel of a BGRA8 texture.
    static std::array<int, 4> pixel(const mtl::Texture& texture, uint32_t x, uint32_t y) {
        uint8_t bgra[4];
        texture.getBytes(bgra, 4, {x, y, 1, 1}, 0);
        return {bgra[2], bgra[1], bgra[0], bgra[3]};
    }
    std::array<int, 4> pixel(uint32_t x, uint32_t y) const { return pixel(*target, x, y); }

    std::shared_ptr<mtl::Device> device;
    std::shared_ptr<mtl::CommandQueue> queue;
    std::shared_ptr<mtl::Library> library;
    std::shared_ptr<mtl::Texture> target, stencil, white;
    std::shared_ptr<mtl::SamplerState> sampler;
    std::shared_ptr<mtl::CommandBuffer> commands;
    std::shared_ptr<mtl::RenderCommandEncoder> encoder;
    mtl::RenderPassDescriptor pass;
    mtl::RenderPipelineDescriptor pipeline;
    glm::mat4 projection{1.0f};

private:
    void startEncoder() {
        encoder = commands->renderCommandEncoder(pass);
        const auto& color = *pass.colorAttachments[0].texture;
        setPixelProjection(float(color.width()), float(color.height()));
        encoder->setFragmentTexture(white, 0);
        encoder->setFragmentSamplerState(sampler, 0);
    }
};

} // namespace metal_test
