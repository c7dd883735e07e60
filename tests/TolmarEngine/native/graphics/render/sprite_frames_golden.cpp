// Whole frames of sprites (walk, commands, execution, back end, software
// device) compared with committed goldens, each taken after a warm-up frame.
// A few pixels worked out by hand keep a golden from pinning a wrong result.
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteColorMatrix.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using graphics_test::Pixel;

class SpriteGoldens : public graphics_test::SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        // 4 × 4 texels, red and blue squares, opaque; texel (0, 0) is red.
        std::vector<uint32_t> checkerTexels(16);
        for (int i = 0; i < 16; ++i)
            checkerTexels[i] = ((i % 4) + (i / 4)) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
        checker = texturedMaterial("checker", 4, 4, checkerTexels);
        // 8 × 8 texels: red grows to the right, green downwards.
        std::vector<uint32_t> atlasTexels(64);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                atlasTexels[y * 8 + x] = 0xFF800000u | (y * 32 + 31) << 8 | (x * 32 + 31);
        atlas = texturedMaterial("atlas", 8, 8, atlasTexels);
        // 8 × 1 texels: white, alpha rising from left to right.
        std::vector<uint32_t> rampTexels(8);
        for (uint32_t x = 0; x < 8; ++x)
            rampTexels[x] = (x * 32 + 31) << 24 | 0xFFFFFFu;
        ramp = texturedMaterial("ramp", 8, 1, rampTexels);
    }

    Material* texturedMaterial(const char* name, unsigned width, unsigned height,
                               const std::vector<uint32_t>& texels) {
        Texture* texture =
            Texture::create(TF_RGBA8888, width, height, texels.data(), unsigned(texels.size() * 4), name);
        Material* material = Material::create(texture, name);
        texture->release();
        materials.push_back(material);
        return material;
    }
    // A private copy of `source` over part of its texture.
    Material* frameOf(Material* source, const glm::vec4& rect, const glm::vec2& offset = {}) {
        Material* material = Material::clone(source, nullptr);
        material->setRect(rect);
        material->setOffset(offset);
        materials.push_back(material);
        return material;
    }

    static void expectGolden(const png_io::Image& image, const char* name) {
        test_support::expectMatchesGolden(image, "sprites", name);
    }

    Material* checker = nullptr;
    Material* atlas = nullptr;
    Material* ramp = nullptr;
};

TEST_F(SpriteGoldens, BlendModesOverABackdrop) {
    // Top half opaque, bottom half half-transparent; columns of 5 pixels for
    // modes 0..11.
    add(-2, {0, 0, 64, 32}, {0.8f, 0.6f, 0.2f, 1.0f})->setBlendMode(BM_REPLACE);
    add(-1, {0, 32, 64, 32}, {0.2f, 0.4f, 0.8f, 0.5f})->setBlendMode(BM_REPLACE);
    for (int mode = 0; mode < BM_NUM_MODES; ++mode)
        add(mode, {5.0f * mode + 2, 2, 4, 60}, {0.8f, 0.3f, 0.6f, 0.7f})->setBlendMode(mode);
    const auto image = settledFrame();
    expectNear(at(image, 3, 8),
               {test_support::unorm8(0.8 * 0.7 + 0.8 * 0.3), test_support::unorm8(0.3 * 0.7 + 0.6 * 0.3),
                test_support::unorm8(0.6 * 0.7 + 0.2 * 0.3), 255},
               "mode 0 over opaque");
    expectNear(at(image, 8, 8),
               {255, test_support::unorm8(0.3 * 0.7 + 0.6), test_support::unorm8(0.6 * 0.7 + 0.2), 255},
               "mode 1 over opaque");
    expectGolden(image, "blend_modes");
}

TEST_F(SpriteGoldens, NestedClips) {
    backdrop();
    const float a[4] = {8, 8, 40, 40}, b[4] = {24, 16, 36, 40};
    r->addClipRect(0, 100, a, false);
    r->addClipRect(10, 20, b, false);
    add(15, {0, 0, 64, 64}, {1, 0, 0, 1});
    add(30, {0, 0, 64, 64}, {0, 1, 0, 0.5f});
    add(200, {0, 0, 8, 8}, {0, 0, 1, 1});
    const auto image = settledFrame();
    expectNear(at(image, 30, 30), {128, 128, 0, 255}, "both clips: red, then half green");
    expectNear(at(image, 56, 50), kGrey, "inner clip outside the outer");
    expectNear(at(image, 4, 4), {0, 0, 255, 255}, "after both clips");
    expectGolden(image, "nested_clips");
}

TEST_F(SpriteGoldens, MaskedSpritesBlendedAndAdded) {
    backdrop();
    Sprite* blended = add(5, {0, 0, 32, 64}, {1, 0.5f, 0, 1});
    blended->setMask(mask(5, {4, 8, 24, 48}, 1.0f, ramp));
    Sprite* added = add(6, {32, 0, 32, 64}, {1, 0.5f, 0, 1});
    added->setBlendMode(BM_ADDITIVE);
    added->setMask(mask(6, {36, 8, 24, 48}, 1.0f, ramp));
    const auto image = settledFrame();
    // The ramp's last texel column (alpha 255) is clamped over the mask's right edge.
    expectNear(at(image, 27, 32), {255, 128, 0, 255}, "blended where the mask is opaque");
    expectNear(at(image, 59, 32), {255, test_support::unorm8(0.5 + 0.2), 51, 255},
               "added where the mask is opaque");
    expectNear(at(image, 2, 32), kGrey, "outside the mask");
    expectGolden(image, "masked_sprites");
}

TEST_F(SpriteGoldens, PassChain) {
    backdrop();
    Sprite* red = add(1, {16, 16, 16, 16}, {1, 0, 0, 1});
    Material* own = renderTargetMaterial("own");
    Sprite* sprite = add(5, {8, 8, 32, 32}, {1, 1, 1, 1}, own);
    auto* copy = new RenderPass;
    copy->source = RenderPass::Main;
    copy->dest = RenderPass::Own;
    sprite->addPass(copy);
    frame();
    remove(red);
    sprite->clearPasses();
    auto* toOffscreen = new RenderPass;
    toOffscreen->source = RenderPass::Own;
    toOffscreen->dest = RenderPass::Offscreen1;
    auto* back = new RenderPass;
    back->source = RenderPass::Offscreen1;
    back->dest = RenderPass::Main;
    back->blendMode = BM_ADDITIVE;
    back->clearMode = 2;
    sprite->addPass(toOffscreen);
    sprite->addPass(back);
    sprite->setPosition({24, 24});
    const auto image = settledFrame();
    expectNear(at(image, 36, 36), {255, 51, 51, 255}, "the own target's red added over grey");
    expectNear(at(image, 28, 28), {102, 102, 102, 255}, "the own target's grey added over grey");
    expectGolden(image, "pass_chain");
}

TEST_F(SpriteGoldens, RenderTargetRange) {
    backdrop();
    Material* target = renderTargetMaterial("range");
    r->addRenderTarget(10, 20, target);
    add(10, {0, 0, 64, 64}, {1, 1, 1, 1}, checker)->addFlag(SPRITE_FLAG_NEAREST);
    add(12, {16, 16, 32, 32}, {0, 1, 0, 0.5f});
    add(30, {8, 8, 24, 24}, {1, 1, 1, 1}, target);
    const auto image = settledFrame();
    expectNear(at(image, 40, 40), kGrey, "the range's sprites are not on screen");
    expectGolden(image, "render_target_range");
}

TEST_F(SpriteGoldens, RepeatMirrorNearestAndPixelExactSampling) {
    backdrop();
    const glm::vec4 twice(0, 0, 2, 2);
    add(0, {2, 2, 28, 28}, {1, 1, 1, 1}, frameOf(checker, twice))
        ->addFlag(SPRITE_FLAG_REPEAT_X | SPRITE_FLAG_REPEAT_Y);
    add(0, {34, 2, 28, 28}, {1, 1, 1, 1}, frameOf(checker, twice))
        ->addFlag(SPRITE_FLAG_MIRROR_X | SPRITE_FLAG_MIRROR_Y | SPRITE_FLAG_NEAREST);
    add(0, {2, 34, 28, 28}, {1, 1, 1, 1}, checker)->addFlag(SPRITE_FLAG_NEAREST);
    add(0, {34, 34, 28, 28}, {1, 1, 1, 1}, checker)->addFlag(SPRITE_FLAG_PIXEL_EXACT);
    const auto image = settledFrame();
    // Mirrored nearest: texel columns 0 1 2 3 3 2 1 0, 3.5 pixels each.
    expectNear(at(image, 35, 3), {255, 0, 0, 255}, "mirror: first texel");
    expectNear(at(image, 60, 3), {255, 0, 0, 255}, "mirror: the first texel again at the far end");
    expectNear(at(image, 3, 35), {255, 0, 0, 255}, "nearest: first texel");
    expectNear(at(image, 10, 35), {0, 0, 255, 255}, "nearest: second texel");
    expectGolden(image, "sampling");
}

TEST_F(SpriteGoldens, RotatedAndFlippedAtlasFrames) {
    backdrop();
    // The atlas's left half, trimmed one unit to the right.
    Material* left = frameOf(atlas, {0, 0, 0.5f, 1}, {1, 0});
    const unsigned flips[4] = {0, SPRITE_FLAG_FLIP_X, SPRITE_FLAG_FLIP_Y,
                               SPRITE_FLAG_FLIP_X | SPRITE_FLAG_FLIP_Y};
    for (int i = 0; i < 4; ++i)
        add(0, {2.0f + 16 * i, 4, 12, 24}, {1, 1, 1, 1}, left)->addFlag(flips[i] | SPRITE_FLAG_NEAREST);
    add(1, {16, 36, 32, 20}, {1, 1, 1, 1}, atlas)->setRotation(30);
    const auto image = settledFrame();
    expectGolden(image, "atlas_frames");
}

TEST_F(SpriteGoldens, GreyedColourMatrixSprite) {
    backdrop();
    add(0, {0, 16, 32, 32}, {1, 1, 1, 1}, checker)->addFlag(SPRITE_FLAG_NEAREST);
    Sprite* greyed = add(0, {32, 16, 32, 32}, {1, 1, 1, 1}, checker);
    greyed->addFlag(SPRITE_FLAG_NEAREST);
    SSISpriteColorMatrix::attachTo(greyed)->setHSB(0, 0, 0);
    const auto image = settledFrame();
    expectNear(at(image, 2, 18), {255, 0, 0, 255}, "plain red texel");
    const int red = test_support::unorm8(0.3086), blue = test_support::unorm8(0.0820);
    expectNear(at(image, 34, 18), {red, red, red, 255}, "greyed red texel");
    expectNear(at(image, 42, 18), {blue, blue, blue, 255}, "greyed blue texel");
    expectGolden(image, "colour_matrix_grey");
}

} // namespace
