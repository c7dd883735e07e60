// Passes that repeat the last pass into their attachments keep its bytes
// undrawn, and every change to what they draw with has them drawn again.
#include "platform/metal/mtl.h"
#include "tests/platform/metal/scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace repeated_passes_test {
namespace {

using metal_test::Rgba;
using metal_test::Scene;
using metal_test::SpriteVertex;

constexpr uint32_t kSide = 32;

// One frame: a cleared pass of two textured quads, the second tinted by the
// colour buffer of fragmentSpriteColor, optionally over a stencil mask.
struct Frame {
    float left = 2;
    std::vector<uint8_t> texels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    Rgba tint{1, 0.5f, 0.25f, 1};
    bool stencil = false;
};

class Painter {
public:
    explicit Painter(uint32_t threads) : scene(kSide, kSide, true) {
        scene.device->setRasterThreads(threads);
        // Passes repeated whole, not chains drawn where they changed.
        scene.device->setDrawsDamageOnly(false);
        texture = scene.makeTexture(2, 2, Frame().texels);
        scene.setSampler(mtl::SamplerMinMagFilter::Linear, mtl::SamplerAddressMode::ClampToEdge);
        plain = pipeline("fragmentSprite", false);
        tinted = pipeline("fragmentSpriteColor", false);
        masked = pipeline("fragmentSprite", true);
        masking = pipeline("fragmentStencil", true);
        marking = stencilState(mtl::CompareFunction::Always, mtl::StencilOperation::IncrementClamp);
        testing = stencilState(mtl::CompareFunction::Equal, mtl::StencilOperation::Keep);
    }

    // Draws `frame` and answers the target's bytes.
    std::vector<uint8_t> draw(const Frame& frame) {
        if (frame.texels != texels) {
            texture->replaceRegion({0, 0, 2, 2}, 0, frame.texels.data(), 8);
            texels = frame.texels;
        }
        scene.commands = scene.queue->commandBuffer();
        mtl::RenderPassDescriptor& pass = scene.pass;
        pass.colorAttachments[0].texture = scene.target;
        pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
        pass.colorAttachments[0].clearColor = {0, 0, 0.5, 1};
        pass.stencilAttachment = {};
        if (frame.stencil) {
            pass.stencilAttachment.texture = scene.stencil;
            pass.stencilAttachment.loadAction = mtl::LoadAction::Clear;
        }
        auto& encoder = scene.encoder = scene.commands->renderCommandEncoder(pass);
        scene.setPixelProjection(float(kSide), float(kSide));
        encoder->setFragmentTexture(texture, 0);
        encoder->setFragmentSamplerState(scene.sampler, 0);
        if (frame.stencil) {
            encoder->setRenderPipelineState(masking);
            encoder->setDepthStencilState(marking);
            quad(4, 4, 20, 20, {1, 1, 1, 1});
            encoder->setDepthStencilState(testing);
            encoder->setStencilReferenceValue(1);
        }
        encoder->setRenderPipelineState(frame.stencil ? masked : plain);
        quad(frame.left, 2, 24, 24, {1, 1, 1, 1});
        if (!frame.stencil) {
            encoder->setRenderPipelineState(tinted);
            encoder->setFragmentBuffer(scene.device->newBuffer(&frame.tint, sizeof frame.tint, 0), 0, 1);
            quad(10, 10, 31, 30, {1, 1, 1, 0.5f});
        }
        scene.finish();
        std::vector<uint8_t> bytes(size_t(kSide) * kSide * 4);
        scene.target->getBytes(bytes.data(), kSide * 4, {0, 0, kSide, kSide}, 0);
        return bytes;
    }
    uint64_t repeats() const { return scene.device->count(mtl::Stat::RepeatedPasses); }

    Scene scene;
    std::shared_ptr<mtl::Texture> texture;
    std::vector<uint8_t> texels = Frame().texels;

private:
    std::shared_ptr<mtl::RenderPipelineState> pipeline(const char* fragment, bool stencil) {
        mtl::RenderPipelineDescriptor descriptor = scene.pipeline;
        descriptor.fragmentFunction = scene.library->newFunctionWithName(fragment);
        if (std::string(fragment) == "fragmentStencil")
            descriptor.vertexFunction = scene.library->newFunctionWithName("vertexSprite");
        descriptor.stencilAttachmentPixelFormat =
            stencil ? mtl::PixelFormat::Stencil8 : mtl::PixelFormat::Invalid;
        std::string error;
        auto state = scene.device->newRenderPipelineState(descriptor, &error);
        EXPECT_TRUE(state) << error;
        return state;
    }
    std::shared_ptr<mtl::DepthStencilState> stencilState(mtl::CompareFunction compare,
                                                         mtl::StencilOperation pass) {
        mtl::StencilDescriptor stencil;
        stencil.stencilCompareFunction = compare;
        stencil.depthStencilPassOperation = pass;
        mtl::DepthStencilDescriptor descriptor;
        descriptor.frontFaceStencil = stencil;
        return scene.device->newDepthStencilState(descriptor);
    }
    void quad(float x0, float y0, float x1, float y1, Rgba c) {
        const SpriteVertex tl{x0, y0, 0, 0, c.r, c.g, c.b, c.a}, tr{x1, y0, 1, 0, c.r, c.g, c.b, c.a};
        const SpriteVertex bl{x0, y1, 0, 1, c.r, c.g, c.b, c.a}, br{x1, y1, 1, 1, c.r, c.g, c.b, c.a};
        const SpriteVertex vertices[] = {tl, tr, bl, bl, tr, br};
        scene.encoder->setVertexBuffer(scene.device->newBuffer(vertices, sizeof vertices, 0), 0, 0);
        scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, 6);
    }

    std::shared_ptr<mtl::RenderPipelineState> plain, tinted, masked, masking;
    std::shared_ptr<mtl::DepthStencilState> marking, testing;
};

// The frame as a device that never saw it draws it, each draw as it comes
// and without shortcuts.
std::vector<uint8_t> drawnAfresh(const Frame& frame) {
    mtl::testing::setShortcuts(false);
    std::vector<uint8_t> bytes = Painter(1).draw(frame);
    mtl::testing::setShortcuts(true);
    return bytes;
}

TEST(RepeatedPasses, AFrameDrawnAgainKeepsItsBytesAndAnyChangeIsDrawn) {
    Painter painter(4);
    const Frame same;
    Frame moved = same, retinted = same, repainted = same, masked = same;
    moved.left = 3;
    retinted.tint.g = 0.75f;
    repainted.texels[1] = 200;
    masked.stencil = true;
    // Each frame, whether the device may keep its bytes: a frame equal to
    // the one before repeats from its third drawing on.
    const struct {
        const char* name;
        const Frame& frame;
        bool repeats;
    } steps[] = {
        {"first", same, false},
        {"second", same, false},
        {"third", same, true},
        {"fourth", same, true},
        {"moved", moved, false},
        {"moved again", moved, false},
        {"moved, third", moved, true},
        {"retinted", retinted, false},
        {"texels", repainted, false},
        {"texels again", repainted, false},
        {"texels, third", repainted, true},
        {"back", same, false},
        {"masked", masked, false},
        {"masked again", masked, false},
        {"masked, third", masked, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const uint64_t before = painter.repeats();
        EXPECT_TRUE(painter.draw(step.frame) == drawnAfresh(step.frame));
        EXPECT_EQ(painter.repeats() - before, step.repeats ? 1u : 0u);
    }
    // The stencil a repeated pass leaves is the one it drew.
    const std::vector<uint8_t> stencil = painter.scene.stencilValues();
    Painter fresh(1);
    fresh.draw(masked);
    EXPECT_EQ(stencil, fresh.scene.stencilValues());
    EXPECT_EQ(painter.scene.device->count(mtl::Stat::Faults), 0u);
}

TEST(RepeatedPasses, AnAttachmentWrittenSinceIsDrawnAgain) {
    Painter painter(4);
    const Frame frame;
    for (int i = 0; i < 3; ++i)
        painter.draw(frame);
    ASSERT_EQ(painter.repeats(), 1u);
    const uint8_t scribble[4] = {1, 2, 3, 4};
    painter.scene.target->replaceRegion({5, 5, 1, 1}, 0, scribble, 4);
    EXPECT_TRUE(painter.draw(frame) == drawnAfresh(frame));
    EXPECT_EQ(painter.repeats(), 1u);
}

TEST(RepeatedPasses, OneRasterThreadRepeatsAndWithoutShortcutsEveryPassIsDrawn) {
    for (bool shortcuts : {true, false}) {
        SCOPED_TRACE(shortcuts);
        mtl::testing::setShortcuts(shortcuts);
        Painter painter(1);
        for (int i = 0; i < 4; ++i)
            painter.draw(Frame());
        EXPECT_EQ(painter.repeats(), shortcuts ? 2u : 0u);
    }
    mtl::testing::setShortcuts(true);
}

// What a function says it reads of its fragment buffers is all it reads:
// buffers of exactly those sizes give no fault.
TEST(RepeatedPasses, FunctionsReadNoMoreOfTheirBuffersThanTheySay) {
    Scene scene(8, 8);
    int checked = 0;
    for (const std::string& name : scene.library->functionNames()) {
        const auto function = scene.library->newFunctionWithName(name);
        if (function->functionType() != mtl::FunctionType::Fragment || !function->bufferReads().known)
            continue;
        SCOPED_TRACE(name);
        ++checked;
        const uint64_t faults = scene.device->count(mtl::Stat::Faults);
        scene.begin();
        scene.pipeline.fragmentFunction = function;
        for (uint32_t index = 0; index < mtl::kMaxBufferBindings; ++index) {
            if (const uint32_t bytes = function->bufferReads().bytes[index]) {
                const std::vector<uint8_t> zeros(bytes);
                scene.encoder->setFragmentBuffer(scene.device->newBuffer(zeros.data(), bytes, 0), 0, index);
            }
        }
        scene.quad(0, 0, 8, 8, {1, 1, 1, 1});
        scene.finish();
        EXPECT_EQ(scene.device->count(mtl::Stat::Faults), faults);
    }
    EXPECT_GE(checked, 8);
}

} // namespace
} // namespace repeated_passes_test
