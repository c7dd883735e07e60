// Frames drawn through the renderer and its Metal back end (shader infos,
// caches, stencil stack, render targets, the present of the main target) on
// the software device, compared with committed goldens. Each also checks a
// few pixels worked out by hand, so a golden cannot pin a wrong result.
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

class GoldenFrames : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        drawableWidth = 96;
        drawableHeight = 64;
        RenderFixture::SetUp();
        white = Texture::create(TF_RGBA8888, 1, 1, 0xFFFFFFFFu, "white");
        // 4 × 4 texels: red and blue squares, opaque.
        std::vector<uint32_t> texels(16);
        for (int i = 0; i < 16; ++i)
            texels[i] = ((i % 4) + (i / 4)) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
        checker = Texture::create(TF_RGBA8888, 4, 4, texels.data(), 64, "checker");
    }
    void TearDown() override {
        white->release();
        checker->release();
        RenderFixture::TearDown();
    }

    // A frame as Render::draw runs it, with `body` in place of the sprite walk.
    png_io::Image scene(const std::function<void()>& body) {
        engineFrame([&] {
            r->_prepareRenderTargets();
            r->_switchRenderTarget(r->getMainRT(), true, nullptr);
            body();
            if (!r->getRenderState().stencilStateStack.empty())
                r->setStencilEnabled(false);
            r->_presentMainRT();
        });
        EXPECT_EQ(count(mtl::Stat::Faults), 0u);
        return view->lastPresented()->toImage(false);
    }

    struct Quad {
        float x0, y0, x1, y1;
        glm::vec4 colour{1.0f};
        glm::vec2 uv0{0.0f}, uv1{1.0f};
        int blend = BM_ALPHA;
        int filter = 0;
        bool mirrored = false; // drawn right to left, so it faces away
    };

    void draw(Texture* texture, const Quad& q, const glm::mat4& projection) {
        float left = q.x0, right = q.x1, u0 = q.uv0.x, u1 = q.uv1.x;
        if (q.mirrored) {
            std::swap(left, right);
            std::swap(u0, u1);
        }
        const SpriteVertex corners[4] = {{{left, q.y0}, {u0, q.uv0.y}, q.colour},
                                         {{right, q.y0}, {u1, q.uv0.y}, q.colour},
                                         {{left, q.y1}, {u0, q.uv1.y}, q.colour},
                                         {{right, q.y1}, {u1, q.uv1.y}, q.colour}};
        const SpriteVertex vertices[6] = {corners[0], corners[1], corners[2],
                                          corners[2], corners[1], corners[3]};
        r->bindTexture(texture, 0);
        r->applyTextureFilter(q.filter, q.filter);
        r->applyTextureWrap(0, 0);
        r->applyBlendMode(q.blend);
        r->_drawUserVertices(r->getDefaultSSI(), projection, vertices, 6, 0);
    }
    void draw(Texture* texture, const Quad& q) { draw(texture, q, r->getCamera2D().getViewProjection()); }

    // Clip rectangles as the command execution draws them.
    void clip(bool on, float x, float y, float w, float h) {
        if (on) {
            r->_pushStencil();
            r->_setStencil(SF_ALWAYS, SO_INCREMENT, 255);
        } else {
            r->_setStencil(SF_ALWAYS, SO_DECREMENT, 255);
        }
        const glm::vec2 vertices[6] = {{x, y},     {x + w, y}, {x, y + h},
                                       {x, y + h}, {x + w, y}, {x + w, y + h}};
        r->setColorWriteMask(false, false, false, false);
        r->_drawUserVertices(r->getStencilSSI(), r->getCamera2D().getViewProjection(), vertices, 6, 0);
        r->setColorWriteMask(true, true, true, true);
        if (on)
            r->_setStencil(SF_EQUAL, SO_KEEP, 255);
        else
            r->_popStencil();
    }

    void background() { draw(white, {0, 0, 96, 64, {0.2f, 0.2f, 0.2f, 1.0f}, {}, {}, BM_REPLACE}); }

    static std::array<int, 4> at(const png_io::Image& image, uint32_t x, uint32_t y) {
        const uint8_t* p = image.pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    static void expectNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected,
                           const char* what) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[c], expected[c], 1) << what << ", channel " << c;
    }
    static void expectGolden(const png_io::Image& image, const char* name) {
        test_support::expectMatchesGolden(image, "render", name);
    }

    Texture* white = nullptr;
    Texture* checker = nullptr;
};

TEST_F(GoldenFrames, EveryBlendMode) {
    // Columns of 8 pixels: modes 0..11. Top band over an opaque backdrop,
    // bottom band over a half-transparent one.
    const glm::vec4 source(0.8f, 0.3f, 0.6f, 0.7f);
    const auto image = scene([&] {
        draw(white, {0, 0, 96, 32, {204 / 255.f, 153 / 255.f, 51 / 255.f, 1}, {}, {}, BM_REPLACE});
        draw(white, {0, 32, 96, 64, {51 / 255.f, 102 / 255.f, 204 / 255.f, 128 / 255.f}, {}, {}, BM_REPLACE});
        for (int mode = 0; mode < BM_NUM_MODES; ++mode)
            draw(white, {8.f * mode + 1, 2, 8.f * mode + 7, 62, source, {}, {}, mode});
    });
    const double ad = 128 / 255.0;
    expectNear(at(image, 4, 8),
               {test_support::unorm8(0.8 * 0.7 + 0.8 * 0.3), test_support::unorm8(0.3 * 0.7 + 0.6 * 0.3),
                test_support::unorm8(0.6 * 0.7 + 0.2 * 0.3), 255},
               "mode 0 over opaque");
    expectNear(at(image, 20, 40),
               {test_support::unorm8(0.8 * 0.2), test_support::unorm8(0.3 * 0.4),
                test_support::unorm8(0.6 * 0.8), test_support::unorm8(0.7 * ad)},
               "mode 2 over half-transparent");
    expectNear(at(image, 52, 8), {204, 77, 153, 179}, "mode 6 replaces");
    expectNear(
        at(image, 84, 40),
        {test_support::unorm8(0.8 * ad + 0.2 * (1 - ad)), test_support::unorm8(0.3 * ad + 0.4 * (1 - ad)),
         test_support::unorm8(0.6 * ad + 0.8 * (1 - ad)), test_support::unorm8(0.7 * ad + ad * (1 - ad))},
        "mode 10 over half-transparent");
    expectGolden(image, "blend_modes");
}

TEST_F(GoldenFrames, NestedClips) {
    const auto image = scene([&] {
        background();
        clip(true, 8, 8, 56, 40);   // A: x 8..64, y 8..48
        clip(true, 32, 16, 56, 40); // B: x 32..88, y 16..56
        draw(white, {0, 0, 96, 64, {1, 0, 0, 1}});
        clip(false, 32, 16, 56, 40);
        draw(white, {0, 0, 96, 64, {0, 1, 0, 0.5f}});
        clip(false, 8, 8, 56, 40);
        draw(white, {0, 0, 8, 8, {0, 0, 1, 1}});
    });
    expectNear(at(image, 40, 30), {128, 128, 0, 255}, "A and B: red, then half green");
    expectNear(at(image, 12, 12),
               {test_support::unorm8(0.2 * 0.5), test_support::unorm8(0.5 + 0.2 * 0.5),
                test_support::unorm8(0.2 * 0.5), 255},
               "A only");
    expectNear(at(image, 80, 52), {51, 51, 51, 255}, "B only: closed with A open inside it");
    expectNear(at(image, 4, 4), {0, 0, 255, 255}, "after both clips");
    expectGolden(image, "nested_clip");
}

TEST_F(GoldenFrames, MirroredQuadStaysInsideItsClip) {
    const auto image = scene([&] {
        background();
        clip(true, 24, 16, 48, 32);
        Quad mirrored{8, 8, 88, 56};
        mirrored.mirrored = true;
        mirrored.filter = 1;
        draw(checker, mirrored);
        clip(false, 24, 16, 48, 32);
    });
    expectNear(at(image, 12, 12), {51, 51, 51, 255}, "outside the clip");
    // Mirrored: the texel column 3 - 0 of row 0 is red, at screen x 8..28.
    expectNear(at(image, 26, 18), {255, 0, 0, 255}, "inside, mirrored texel");
    expectGolden(image, "mirrored_quad_in_clip");
}

TEST_F(GoldenFrames, RenderTargetPassReadBackInTheSameFrameKeepsTheClip) {
    const auto image = scene([&] {
        background();
        clip(true, 16, 8, 64, 48);
        // As a sprite's passes do: ignore the clip while drawing the target.
        r->_pushStencil();
        r->_setStencil(SF_ALWAYS, SO_KEEP, 255);
        Texture* target = r->getOffscreenRT1();
        const unsigned char transparent[4] = {0, 0, 0, 0};
        r->_switchRenderTarget(target, true, transparent);
        Quad pattern{0, 0, 96, 64};
        pattern.filter = 1;
        draw(checker, pattern);
        r->_popStencil();
        r->_switchRenderTarget(r->getMainRT(), false, nullptr);
        // Back on the main target: the clip holds on the new encoder.
        const glm::vec2 used = target->getRTUsedFraction();
        Quad copy{0, 0, 96, 64, glm::vec4(1.0f), {0, 0}, used};
        copy.filter = 1;
        draw(target, copy);
        clip(false, 16, 8, 64, 48);
    });
    expectNear(at(image, 8, 4), {51, 51, 51, 255}, "outside the clip");
    expectNear(at(image, 20, 10), {255, 0, 0, 255}, "inside: the target's first texel column and row");
    expectNear(at(image, 28, 10), {0, 0, 255, 255}, "inside: the next checker square");
    expectGolden(image, "render_target_pass");
}

TEST_F(GoldenFrames, NearestAndLinearMagnification) {
    const auto image = scene([&] {
        background();
        Quad nearest{8, 8, 40, 40};
        nearest.filter = 1;
        draw(checker, nearest);
        draw(checker, {56, 8, 88, 40});
    });
    expectNear(at(image, 12, 12), {255, 0, 0, 255}, "nearest: a texel's middle");
    expectNear(at(image, 15, 12), {255, 0, 0, 255}, "nearest: up to the texel's edge");
    expectNear(at(image, 16, 12), {0, 0, 255, 255}, "nearest: the next texel");
    expectNear(at(image, 57, 9), {255, 0, 0, 255}, "linear: clamped at the corner");
    // (64.5, 12.5) lies 0.5625 texels right of and 0.0625 below texel (0, 0)'s
    // centre: red weighs 0.4375 × 0.9375 + 0.5625 × 0.0625.
    const double red = 0.4375 * 0.9375 + 0.5625 * 0.0625;
    expectNear(at(image, 64, 12), {test_support::unorm8(red), 0, test_support::unorm8(1 - red), 255},
               "linear: between four texels");
    expectGolden(image, "nearest_and_linear");
}

} // namespace
