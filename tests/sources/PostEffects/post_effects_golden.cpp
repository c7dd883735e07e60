// Frames drawn with the game's post effects on the software Metal device,
// compared with committed goldens; a few pixels worked out by hand keep a
// golden from pinning a wrong result.
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteHeatwave.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/support/engine/golden.h"

namespace post_effects_golden {
namespace {

using graphics_test::Pixel;

class PostEffectFrames : public graphics_test::SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        ASSERT_TRUE(SSISpriteAlphaClamp::init());
        ASSERT_TRUE(SSISpriteBlur::init());
        ASSERT_TRUE(SSISpriteHeatwave::init());
        ASSERT_TRUE(SSISpriteTransparentRT::init());
        // 4 × 4 texels, red and blue squares, opaque.
        std::vector<uint32_t> texels(16);
        for (int i = 0; i < 16; ++i)
            texels[i] = ((i % 4) + (i / 4)) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
        Texture* texture = Texture::create(TF_RGBA8888, 4, 4, texels.data(), 64, "checker");
        checker = Material::create(texture, "checker");
        texture->release();
        materials.push_back(checker);
    }
    void TearDown() override {
        // Sprites hold their infos: they go first.
        for (Sprite* sprite : sprites)
            Sprite::destroy(sprite);
        sprites.clear();
        SSISpriteAlphaClamp::shutdown();
        SSISpriteBlur::shutdown();
        SSISpriteHeatwave::shutdown();
        SSISpriteTransparentRT::shutdown();
        SpriteScene::TearDown();
    }

    // A blur pass from `source` to `dest` along `step`; the pass holds the info.
    static RenderPass* blurPass(uint8_t source, uint8_t dest, const glm::vec2& step) {
        auto* pass = new RenderPass;
        pass->source = source;
        pass->dest = dest;
        SSISpriteBlur* blur = SSISpriteBlur::obtain();
        blur->setStep(step.x, step.y);
        pass->shaderInfo = blur;
        return pass;
    }

    static void expectGolden(const png_io::Image& image, const char* name) {
        test_support::expectMatchesGolden(image, "post_effects", name);
    }

    Material* checker = nullptr;
};

TEST_F(PostEffectFrames, SpriteClampedAtHalfAlpha) {
    backdrop();
    add(0, {4, 16, 24, 32}, {1, 0, 0, 1});
    Sprite* clamped = add(0, {36, 16, 24, 32}, {1, 0, 0, 1});
    SSISpriteAlphaClamp* clamp = SSISpriteAlphaClamp::obtain();
    clamp->mMaxAlpha = 0.5f;
    clamped->setShaderInfo(clamp);
    clamp->release();
    const auto image = settledFrame();
    expectNear(at(image, 10, 30), {255, 0, 0, 255}, "plain red");
    const int red = test_support::unorm8(0.5 + 0.5 * 0.2), grey = test_support::unorm8(0.5 * 0.2);
    expectNear(at(image, 40, 30), {red, grey, grey, 255}, "red at half alpha over grey");
    expectGolden(image, "clamp_alpha_half");
}

TEST_F(PostEffectFrames, TwoPassBlur) {
    backdrop();
    add(1, {8, 8, 48, 48}, {1, 1, 1, 1}, checker)->addFlag(SPRITE_FLAG_NEAREST);
    Material* own = renderTargetMaterial("own");
    Sprite* sprite = add(5, {8, 8, 48, 24}, {1, 1, 1, 1}, own);
    sprite->addPass(blurPass(RenderPass::Main, RenderPass::Offscreen1, {1.0f, 0.0f}));
    sprite->addPass(blurPass(RenderPass::Offscreen1, RenderPass::Main, {0.0f, 1.0f}));
    const auto image = settledFrame();
    // Below the blurred band the squares keep their sharp edge; inside it
    // the edge between a red and a blue square is a mix of both.
    expectNear(at(image, 19, 44), {0, 0, 255, 255}, "sharp blue left of the edge");
    expectNear(at(image, 20, 44), {255, 0, 0, 255}, "sharp red right of the edge");
    const Pixel mixed = at(image, 20, 12);
    EXPECT_GT(mixed[0], 40);
    EXPECT_GT(mixed[2], 40);
    expectGolden(image, "blur_two_pass");
}

TEST_F(PostEffectFrames, RenderTargetDrawnWithTheTransparentShader) {
    backdrop();
    Material* target = renderTargetMaterial("range");
    r->addRenderTarget(10, 20, target);
    add(10, {0, 0, 32, 64}, {1, 1, 1, 1}, checker)->addFlag(SPRITE_FLAG_NEAREST);
    add(12, {16, 16, 32, 32}, {0, 1, 0, 0.5f});
    Sprite* shown = add(30, {8, 8, 48, 48}, {1, 1, 1, 1}, target);
    SSISpriteTransparentRT* rt = SSISpriteTransparentRT::obtain();
    shown->setShaderInfo(rt);
    rt->release();
    const auto image = settledFrame();
    expectNear(at(image, 60, 60), kGrey, "outside the shown target");
    expectGolden(image, "transparent_rt");
}

} // namespace
} // namespace post_effects_golden
