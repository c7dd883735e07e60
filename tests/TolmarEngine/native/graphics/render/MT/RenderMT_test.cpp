#include "TolmarEngine/native/graphics/render/MT/RenderMT.h"

#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/render/MT/ShaderMT.h"
#include "TolmarEngine/native/graphics/render/MT/TextureMT.h"
#include "TolmarEngine/native/graphics/render/Shader.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <set>

using test_support::checkReport;
using test_support::logs;

namespace {

// The back end over the recording device: calls are counted, nothing is drawn.
class RenderMTCaches : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        mode = mtl::Device::Mode::Record;
        RenderFixture::SetUp();
        texture = Texture::create(TF_RGBA8888, 4, 4, 0xFF0000FFu, "red");
    }
    void TearDown() override {
        texture->release();
        RenderFixture::TearDown();
    }

    // Draws one quad with the default sprite shader info.
    void drawQuad() {
        const SpriteVertex quad[6] = {{{0, 0}, {0, 0}, glm::vec4(1)}, {{8, 0}, {1, 0}, glm::vec4(1)},
                                      {{0, 8}, {0, 1}, glm::vec4(1)}, {{0, 8}, {0, 1}, glm::vec4(1)},
                                      {{8, 0}, {1, 0}, glm::vec4(1)}, {{8, 8}, {1, 1}, glm::vec4(1)}};
        r->bindTexture(texture, 0);
        r->_drawUserVertices(r->getDefaultSSI(), glm::ortho(0.0f, 64.0f, 32.0f, 0.0f, -1.0f, 1.0f), quad, 6,
                             0);
    }

    RenderMT* backend() { return static_cast<RenderMT*>(r); }

    Texture* texture = nullptr;
};

TEST_F(RenderMTCaches, SameTextureTwiceIsOneDeviceBind) {
    engineFrame([&] {
        const uint64_t before = count(mtl::Stat::SetFragmentTexture);
        EXPECT_TRUE(r->bindTexture(texture, 0));
        EXPECT_FALSE(r->bindTexture(texture, 0));
        EXPECT_EQ(count(mtl::Stat::SetFragmentTexture) - before, 1u);
    });
}

TEST_F(RenderMTCaches, EachBlendModeHasItsOwnPipelineState) {
    auto* sprite = static_cast<ShaderMT*>(shader::findShader("sprite"));
    ASSERT_TRUE(sprite);
    engineFrame([&] {
        r->applyBlendMode(BM_REPLACE);
        drawQuad();
        r->applyBlendMode(BM_ALPHA);
        EXPECT_EQ(r->getRenderState().shader, nullptr) << "a blend change drops the bound shader";
        drawQuad();
        r->applyBlendMode(BM_REPLACE);
        drawQuad();
    });
    EXPECT_EQ(sprite->getPipelineStateCount(), 2u);
    EXPECT_EQ(count(mtl::Stat::PipelineStates), 2u);
    EXPECT_EQ(count(mtl::Stat::DrawCalls), 3u);
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);
}

TEST_F(RenderMTCaches, PipelineKeyPacksFactorsStencilAndMask) {
    mtl::RenderPipelineDescriptor d;
    auto& c = d.colorAttachments[0];
    c.sourceRGBBlendFactor = mtl::BlendFactor::SourceAlpha;
    c.sourceAlphaBlendFactor = mtl::BlendFactor::One;
    c.destinationRGBBlendFactor = mtl::BlendFactor::OneMinusSourceAlpha;
    c.destinationAlphaBlendFactor = mtl::BlendFactor::One;
    c.writeMask = mtl::ColorWriteMaskAll;
    EXPECT_EQ(pipelineKey(d), 0x4u | 0x1u << 4 | 0x5u << 8 | 0x1u << 12 | 15u << 17);
    d.stencilAttachmentPixelFormat = mtl::PixelFormat::Stencil8;
    c.writeMask = mtl::ColorWriteMaskAlpha;
    EXPECT_EQ(pipelineKey(d), 0x4u | 0x1u << 4 | 0x5u << 8 | 0x1u << 12 | 1u << 16 | 1u << 17);
}

TEST_F(RenderMTCaches, UnchangedWriteMaskKeepsTheBoundShader) {
    engineFrame([&] {
        r->applyBlendMode(BM_ALPHA);
        drawQuad();
        ASSERT_NE(r->getRenderState().shader, nullptr);
        r->setColorWriteMask(true, true, true, true);
        EXPECT_NE(r->getRenderState().shader, nullptr);
        r->setColorWriteMask(false, false, false, true);
        EXPECT_EQ(r->getRenderState().shader, nullptr);
        r->setColorWriteMask(true, true, true, true);
    });
}

TEST_F(RenderMTCaches, EveryFilterAndWrapCombinationHasOneSampler) {
    engineFrame([&] {
        std::set<const mtl::SamplerState*> seen;
        for (int pass = 0; pass < 2; ++pass)
            for (int min = 0; min < 2; ++min)
                for (int mag = 0; mag < 2; ++mag)
                    for (int s = 0; s < 3; ++s)
                        for (int t = 0; t < 3; ++t) {
                            r->setTextureFilter(min, mag);
                            r->setTextureWrap(s, t);
                            const auto& sampler = view->storedSamplerState();
                            ASSERT_TRUE(sampler);
                            const auto& d = sampler->descriptor();
                            EXPECT_EQ(d.minFilter, min ? mtl::SamplerMinMagFilter::Nearest
                                                       : mtl::SamplerMinMagFilter::Linear);
                            EXPECT_EQ(d.magFilter, mag ? mtl::SamplerMinMagFilter::Nearest
                                                       : mtl::SamplerMinMagFilter::Linear);
                            EXPECT_EQ(int(d.sAddressMode), s);
                            EXPECT_EQ(int(d.tAddressMode), t);
                            seen.insert(sampler.get());
                        }
        EXPECT_EQ(seen.size(), 36u);
        EXPECT_EQ(count(mtl::Stat::SamplerStates), 36u) << "made once per combination";

        // Settings above their range count as 0.
        r->setTextureFilter(1, 0);
        r->setTextureWrap(2, 1);
        const auto expected = view->storedSamplerState();
        r->setTextureFilter(7, 9);
        r->setTextureWrap(5, 1);
        r->setTextureFilter(1, 0);
        r->setTextureWrap(6, 1);
        EXPECT_NE(view->storedSamplerState(), expected);
        EXPECT_EQ(view->storedSamplerState()->descriptor().sAddressMode,
                  mtl::SamplerAddressMode::ClampToEdge);
    });
}

TEST_F(RenderMTCaches, FirstStencilEnableOfAFrameClearsLaterOnesKeep) {
    for (int frame = 0; frame < 2; ++frame) {
        engineFrame([&] {
            const uint64_t start = count(mtl::Stat::AttachmentClears);
            r->setStencilEnabled(true);
            EXPECT_EQ(count(mtl::Stat::AttachmentClears) - start, 1u) << "frame " << frame;
            r->setStencilEnabled(false);
            r->setStencilEnabled(true);
            EXPECT_EQ(count(mtl::Stat::AttachmentClears) - start, 1u) << "frame " << frame;
            r->setStencilEnabled(false);
        });
    }
}

TEST_F(RenderMTCaches, OpenClipIsReappliedOnEveryNewEncoder) {
    Texture* target = Texture::createRT("target");
    target->setRTSizePolicy(RTSP_FIXED, 16, 16);
    target->updateRTSize(64, 32);
    engineFrame([&] {
        r->_pushStencil();
        r->_setStencil(SF_EQUAL, SO_KEEP, 255);
        const uint64_t states = count(mtl::Stat::SetDepthStencilState);
        const uint64_t encoders = count(mtl::Stat::RenderEncoders);
        r->_switchRenderTarget(target, true, nullptr);
        r->_switchRenderTarget(nullptr, false, nullptr);
        EXPECT_EQ(count(mtl::Stat::RenderEncoders) - encoders, 2u);
        EXPECT_EQ(count(mtl::Stat::SetDepthStencilState) - states, 2u);
        r->_popStencil();
        EXPECT_EQ(count(mtl::Stat::SetDepthStencilState) - states, 2u) << "the last level switches it off";
    });
    target->release();
}

TEST_F(RenderMTCaches, StencilFollowsTheDrawableSize) {
    ASSERT_TRUE(backend()->getStencilTexture());
    EXPECT_EQ(backend()->getStencilTexture()->width(), 64u) << "sized at start-up";
    view->hosted().setDrawableSize(80, 40);
    engineFrame(); // the drawable taken before the change
    engineFrame();
    EXPECT_EQ(backend()->getStencilTexture()->width(), 80u);
    EXPECT_EQ(backend()->getStencilTexture()->height(), 40u);
    EXPECT_EQ(r->getHardwareScreenSize(), glm::ivec2(80, 40));
}

TEST_F(RenderMTCaches, StencilSlotsAboveFiveAreRefused) {
    engineFrame([&] {
        r->setStencilEnabled(true);
        const uint64_t states = count(mtl::Stat::DepthStencilStates);
        r->setStencilFunc(SF_EQUAL, 1, SO_DECREMENT);
        EXPECT_EQ(count(mtl::Stat::DepthStencilStates) - states, 1u);
        r->setStencilFunc(SF_EQUAL, 1, SO_DECREMENT);
        EXPECT_EQ(count(mtl::Stat::DepthStencilStates) - states, 1u);
        logs().expectLog(checkReport("!\"WTF?!\""));
        r->setStencilFunc(SF_ALWAYS, 1, 3);
        EXPECT_TRUE(logs().contains(checkReport("!\"WTF?!\"")));
        EXPECT_EQ(count(mtl::Stat::DepthStencilStates) - states, 1u);
        r->setStencilEnabled(false);
    });
}

TEST_F(RenderMTCaches, RenderTargetViewportIsTheRequestedSize) {
    Texture* target = Texture::createRT("rt300");
    target->setRTSizePolicy(RTSP_FIXED, 300, 200);
    target->updateRTSize(64, 32);
    EXPECT_EQ(target->getWidth(), 512u);
    EXPECT_EQ(target->getHeight(), 256u);
    engineFrame([&] {
        r->_switchRenderTarget(target, true, nullptr);
        EXPECT_EQ(backend()->getViewport().width, 300.0);
        EXPECT_EQ(backend()->getViewport().height, 200.0);
        r->_switchRenderTarget(nullptr, false, nullptr);
        EXPECT_EQ(backend()->getViewport().width, 64.0);
    });
    const auto& metal = static_cast<TextureMT*>(target)->getMetalTexture();
    EXPECT_EQ(metal->pixelFormat(), mtl::PixelFormat::BGRA8Unorm);
    EXPECT_EQ(metal->width(), 512u);
    target->release();
}

} // namespace
