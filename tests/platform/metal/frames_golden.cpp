// Frames drawn straight through the software device and compared with
// committed goldens. Each also checks a few pixels against values worked out
// by hand, so a golden cannot silently pin a wrong result.
#include "tests/platform/metal/golden.h"
#include "tests/platform/metal/scene.h"

#include "platform/metal/pvrtc.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using metal_test::expectMatchesGolden;
using metal_test::Rgba;
using metal_test::Scene;
using metal_test::SpriteVertex;

void expectPixelNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected, const char* what) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 1) << what << ", channel " << c;
}

// 8 × 8 texels: red grows to the right, green downwards, blue falls, alpha
// from 128 to 240 downwards.
std::vector<uint8_t> gradientTexels() {
    std::vector<uint8_t> texels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texels.insert(texels.end(),
                          {uint8_t(x * 36), uint8_t(y * 36), uint8_t(255 - x * 18), uint8_t(128 + y * 16)});
    return texels;
}

TEST(MetalGolden, BlendModes) {
    // Columns: blend modes 0..11, 16 pixels each. Bands of 16 rows over
    // targets of different colour and alpha: opaque, half transparent, fully
    // transparent, and a red-to-blue gradient fading to alpha 0.25.
    Scene scene(192, 64);
    scene.begin({0, 0, 0, 0});
    scene.setBlendMode(6);
    const Rgba bands[3] = {{204 / 255.f, 153 / 255.f, 51 / 255.f, 1},
                           {51 / 255.f, 102 / 255.f, 204 / 255.f, 128 / 255.f},
                           {128 / 255.f, 128 / 255.f, 128 / 255.f, 0}};
    for (int band = 0; band < 3; ++band)
        scene.quad(0, 16.f * band, 192, 16.f * (band + 1), bands[band]);
    scene.triangles({{0, 48, 0, 0, 1, 0, 0, 1},
                     {192, 48, 0, 0, 0, 0, 1, 0.25f},
                     {0, 64, 0, 0, 1, 0, 0, 1},
                     {0, 64, 0, 0, 1, 0, 0, 1},
                     {192, 48, 0, 0, 0, 0, 1, 0.25f},
                     {192, 64, 0, 0, 0, 0, 1, 0.25f}});

    auto gradient = scene.makeTexture(8, 8, gradientTexels());
    const Rgba source = {0.8f, 0.3f, 0.6f, 0.7f};
    for (int mode = 0; mode < 12; ++mode) {
        scene.setBlendMode(mode);
        const float x = 16.f * mode;
        scene.setTexture(scene.white);
        scene.setSampler(mtl::SamplerMinMagFilter::Nearest, mtl::SamplerAddressMode::ClampToEdge);
        scene.quad(x + 1, 1, x + 15, 47, source);
        scene.setTexture(gradient);
        scene.setSampler(mtl::SamplerMinMagFilter::Linear, mtl::SamplerAddressMode::ClampToEdge);
        scene.quad(x + 1, 49, x + 15, 63, {1, 1, 1, 1});
    }
    scene.finish();

    // Source (0.8, 0.3, 0.6, 0.7) over:
    // mode 0, opaque (204, 153, 51, 255): Cs·As + Cd·(1 − As); alpha saturates.
    expectPixelNear(scene.pixel(8, 8),
                    {test_support::unorm8(0.8 * 0.7 + 0.8 * 0.3), test_support::unorm8(0.3 * 0.7 + 0.6 * 0.3),
                     test_support::unorm8(0.6 * 0.7 + 0.2 * 0.3), 255},
                    "mode 0 over the opaque band");
    // mode 2, half transparent (51, 102, 204, 128): Cs·Cd, As·Ad.
    const double ad = 128 / 255.0;
    expectPixelNear(scene.pixel(40, 24),
                    {test_support::unorm8(0.8 * 0.2), test_support::unorm8(0.3 * 0.4),
                     test_support::unorm8(0.6 * 0.8), test_support::unorm8(0.7 * ad)},
                    "mode 2 over the half-transparent band");
    // mode 9, transparent: Cs·(1 − Ad) with Ad = 0 leaves the source.
    expectPixelNear(scene.pixel(152, 40), {204, 77, 153, 179}, "mode 9 over the transparent band");
    // mode 10, half transparent: Cs·Ad + Cd·(1 − Ad).
    expectPixelNear(
        scene.pixel(168, 24),
        {test_support::unorm8(0.8 * ad + 0.2 * (1 - ad)), test_support::unorm8(0.3 * ad + 0.4 * (1 - ad)),
         test_support::unorm8(0.6 * ad + 0.8 * (1 - ad)), test_support::unorm8(0.7 * ad + ad * (1 - ad))},
        "mode 10 over the half-transparent band");
    expectMatchesGolden(scene.target->toImage(false), "blend_modes");
}

// Clip rectangles as the renderer makes them: (Always, Increment) over the
// rectangle with colour writes off, then (Equal, Keep) at the new depth;
// closing one decrements over the same rectangle.
struct ClipScene : Scene {
    ClipScene() : Scene(64, 64, true) {
        begin({0.1, 0.1, 0.1, 1});
        enableStencil();
    }
    void clipRect(float x0, float y0, float x1, float y1, int op, uint32_t depth) {
        setFunctions("vertexStencil", "fragmentStencil");
        setWriteMask(mtl::ColorWriteMaskNone);
        setStencil(0, op, depth);
        stencilTriangles({{x0, y0}, {x1, y0}, {x0, y1}, {x0, y1}, {x1, y0}, {x1, y1}});
        setWriteMask(mtl::ColorWriteMaskAll);
        setFunctions("vertexSprite", "fragmentSprite");
    }
};

TEST(MetalGolden, NestedClips) {
    ClipScene scene;
    scene.setBlendMode(0);
    scene.clipRect(8, 8, 48, 48, 1, 0); // A
    scene.setStencil(1, 0, 1);
    scene.quad(0, 0, 64, 64, {0.8f, 0.2f, 0.2f, 1});
    scene.clipRect(24, 4.5f, 60, 40.5f, 1, 1); // B inside A
    scene.setStencil(1, 0, 2);
    scene.quad(0, 0, 64, 64, {0.2f, 0.8f, 0.2f, 1});
    scene.clipRect(24, 4.5f, 60, 40.5f, 2, 2); // close B
    scene.setStencil(1, 0, 1);
    scene.quad(4, 30, 60, 60, {0.2f, 0.2f, 1.0f, 0.5f});
    scene.clipRect(8, 8, 48, 48, 2, 1); // close A
    scene.encoder->setDepthStencilState(nullptr);
    scene.quad(50, 50, 64, 64, {1, 1, 1, 1});
    scene.finish();

    EXPECT_EQ(scene.pixel(10, 10), (std::array<int, 4>{204, 51, 51, 255})) << "A only";
    EXPECT_EQ(scene.pixel(30, 20), (std::array<int, 4>{51, 204, 51, 255})) << "A and B";
    EXPECT_EQ(scene.pixel(55, 20), (std::array<int, 4>{26, 26, 26, 255})) << "B outside A";
    // Blue at alpha 0.5 over red: (0.2·0.5 + 0.8·0.5, 0.2, 1·0.5 + 0.2·0.5).
    expectPixelNear(scene.pixel(10, 40),
                    {test_support::unorm8(0.1 + 0.4), test_support::unorm8(0.1 + 0.1),
                     test_support::unorm8(0.5 + 0.1), 255},
                    "blue in A");
    const auto stencil = scene.stencilValues();
    EXPECT_EQ(std::count(stencil.begin(), stencil.end(), 0), 64 * 64) << "every clip closed";
    expectMatchesGolden(scene.target->toImage(false), "nested_clips");
}

TEST(MetalGolden, MirroredQuadInsideAClip) {
    // A sprite mirrored by a negative scale is back-facing; it stays clipped.
    ClipScene scene;
    scene.clipRect(16, 16, 48, 48, 1, 0);
    scene.setStencil(1, 0, 1);
    auto gradient = scene.makeTexture(8, 8, gradientTexels());
    scene.setTexture(gradient);
    scene.setBlendMode(0);
    scene.quad(60, 4, 4, 60, {1, 1, 1, 1}); // x mirrored
    scene.finish();
    EXPECT_EQ(scene.pixel(8, 32), (std::array<int, 4>{26, 26, 26, 255})) << "outside the clip";
    // Pixel (47, 32) samples u = (60 - 47.5) / 56, v = (32.5 - 4) / 56: texel
    // (1, 4) = (36, 144, 237) at alpha 192, over grey 26.
    const double a = 192 / 255.0, grey = 26 / 255.0;
    expectPixelNear(scene.pixel(47, 32),
                    {test_support::unorm8(36 / 255.0 * a + grey * (1 - a)),
                     test_support::unorm8(144 / 255.0 * a + grey * (1 - a)),
                     test_support::unorm8(237 / 255.0 * a + grey * (1 - a)), 255},
                    "inside the clip");
    expectMatchesGolden(scene.target->toImage(false), "mirrored_quad_in_clip");
}

TEST(MetalGolden, RenderTargetDrawnInTheSameFrame) {
    // A 100 × 50 render target in a 128 × 64 texture is filled, then drawn
    // onto the view's drawable twice: scaled with linear filtering and 1:1.
    auto device = std::make_shared<mtl::Device>();
    mtk::View view(device, 96, 64);
    Scene scene(1, 1, false, device);
    auto target = scene.makeTarget(128, 64);

    scene.begin({0, 0, 0, 0}, target);
    scene.encoder->setViewport({0, 0, 100, 50, 0, 1});
    scene.setPixelProjection(100, 50);
    scene.setBlendMode(0);
    scene.setTexture(scene.makeTexture(8, 8, gradientTexels()));
    scene.quad(5, 5, 45, 45, {1, 1, 1, 1});
    scene.setTexture(scene.white);
    scene.quad(30, 10, 95, 30, {1, 0.5f, 0, 0.75f});
    scene.quad(90, 40, 140, 80, {0, 1, 1, 1}); // beyond the viewport

    auto drawable = view.currentDrawable();
    scene.switchTo(drawable->texture(), false, false, mtl::ClearColor{0, 0, 0.25, 1});
    scene.setTexture(target);
    scene.setSampler(mtl::SamplerMinMagFilter::Linear, mtl::SamplerAddressMode::ClampToEdge);
    scene.setBlendMode(0);
    scene.quad(2, 2, 92, 32, {1, 1, 1, 1}, 0, 0, 100 / 128.f, 50 / 64.f);
    scene.setSampler(mtl::SamplerMinMagFilter::Nearest, mtl::SamplerAddressMode::ClampToEdge);
    scene.setBlendMode(6);
    scene.quad(0, 34, 50, 59, {1, 1, 1, 1}, 0, 25 / 64.f, 50 / 128.f, 50 / 64.f);
    scene.encoder->endEncoding();
    scene.commands->presentDrawable(drawable);
    scene.commands->commit();

    ASSERT_EQ(view.presentedFrames(), 1u);
    const auto frame = view.lastPresentedTexture()->toImage(true);
    const auto rt = target->toImage(false);
    // The 1:1 copy (replace) shows the target's texels exactly.
    for (auto [x, y] : {std::pair{10, 40}, std::pair{40, 50}, std::pair{49, 58}}) {
        const uint8_t* copied = frame.pixel(uint32_t(x), uint32_t(y));
        const uint8_t* source = rt.pixel(uint32_t(x), uint32_t(y - 34 + 25));
        EXPECT_TRUE(std::equal(copied, copied + 3, source)) << x << "," << y;
    }
    EXPECT_EQ(rt.pixel(99, 45)[1], 255) << "inside the viewport";
    EXPECT_EQ(rt.pixel(100, 45)[3], 0) << "outside the viewport";
    expectMatchesGolden(frame, "render_target_pass");
}

TEST(MetalGolden, NearestAndLinearSampling) {
    // A 4 × 4 checker of four colours, magnified 8 times: nearest and linear
    // at a 1:1 texel grid, then repeat, mirrored repeat and clamp over
    // coordinates from -0.5 to 1.5.
    Scene scene(128, 64);
    scene.begin({0, 0, 0, 1});
    std::vector<uint8_t> texels;
    const uint8_t colors[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 128}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texels.insert(texels.end(), colors[(x + 2 * y) % 4], colors[(x + 2 * y) % 4] + 4);
    scene.setTexture(scene.makeTexture(4, 4, texels));
    using F = mtl::SamplerMinMagFilter;
    using W = mtl::SamplerAddressMode;
    struct Cell {
        F filter;
        W wrap;
        float from, to;
    };
    const Cell cells[] = {
        {F::Nearest, W::ClampToEdge, 0, 1},        {F::Linear, W::ClampToEdge, 0, 1},
        {F::Linear, W::Repeat, -0.5f, 1.5f},       {F::Nearest, W::MirrorRepeat, -0.5f, 1.5f},
        {F::Nearest, W::ClampToEdge, -0.5f, 1.5f}, {F::Linear, W::MirrorRepeat, -0.5f, 1.5f},
        {F::Nearest, W::Repeat, -0.5f, 1.5f},      {F::Linear, W::ClampToEdge, -0.5f, 1.5f}};
    for (int i = 0; i < 8; ++i) {
        const Cell& c = cells[i];
        scene.setSampler(c.filter, c.wrap);
        const float x = 32.f * (i % 4), y = 32.f * (i / 4);
        scene.quad(x, y, x + 32, y + 32, {1, 1, 1, 1}, c.from, c.from, c.to, c.to);
    }
    scene.finish();

    // Nearest: each texel is an 8 × 8 block; texel (1, 0) is green.
    EXPECT_EQ(scene.pixel(8, 0), (std::array<int, 4>{0, 255, 0, 255}));
    // Linear, pixel 7 of the second cell: texel coordinate 7.5 / 8 - 0.5 =
    // 0.4375 of the way from texel 0 (red) to texel 1 (green).
    const auto seam = scene.pixel(39, 0);
    EXPECT_NEAR(seam[0], test_support::unorm8(1 - 0.4375), 1);
    EXPECT_NEAR(seam[1], test_support::unorm8(0.4375), 1);
    expectMatchesGolden(scene.target->toImage(false), "sampling");
}

// Opaque PVRTC colours: RGB 555 for B (bits 16-30), RGB 554 for A (bits 1-14).
uint32_t opaqueA(uint32_t r, uint32_t g, uint32_t b) {
    return 0x8000 | r << 10 | g << 5 | (b >> 1) << 1;
}
uint32_t opaqueB(uint32_t r, uint32_t g, uint32_t b) {
    return 0x8000 | r << 10 | g << 5 | b;
}

// Blocks for a square grid of n × n blocks in Morton order (y in the lower bit).
std::vector<uint8_t>
pvrtcBlocks(uint32_t n, const std::function<std::pair<uint32_t, uint32_t>(uint32_t, uint32_t)>& block) {
    std::vector<uint8_t> data(size_t(n) * n * 8);
    for (uint32_t by = 0; by < n; ++by)
        for (uint32_t bx = 0; bx < n; ++bx) {
            uint32_t index = 0;
            for (uint32_t bit = 0; (1u << bit) < n; ++bit)
                index |= ((by >> bit) & 1) << (2 * bit) | ((bx >> bit) & 1) << (2 * bit + 1);
            const auto [modulation, color] = block(bx, by);
            for (int i = 0; i < 4; ++i) {
                data[index * 8 + i] = uint8_t(modulation >> (8 * i));
                data[index * 8 + 4 + i] = uint8_t(color >> (8 * i));
            }
        }
    return data;
}

TEST(MetalGolden, PvrtcTextures) {
    Scene scene(112, 48);
    scene.begin({0.5, 0.5, 0.5, 1});
    // 16 × 16 at 4 bpp: colour A varies by block, B is white, modulation
    // runs 0..3 along each row; the bottom-right block uses punch-through.
    const auto fourBpp = pvrtcBlocks(4, [](uint32_t bx, uint32_t by) {
        const uint32_t color = opaqueB(31, 31, 31) << 16 | opaqueA(bx * 10, by * 10, 30 - bx * 10);
        return std::pair{0xE4E4E4E4u, color | (bx == 3 && by == 3 ? 1u : 0u)};
    });
    // 32 × 16 at 2 bpp: 4 × 4 blocks, checkerboard-interpolated blocks on
    // the diagonal, direct blocks elsewhere.
    const auto twoBpp = pvrtcBlocks(4, [](uint32_t bx, uint32_t by) {
        const uint32_t color = opaqueB(0, 20, 31) << 16 | opaqueA(31, 10 + by * 5, bx * 8);
        return bx == by ? std::pair{0x00EF00FFu + bx, color | 1u}
                        : std::pair{0x0F0FF0F0u ^ (bx * 0x11111111u), color};
    });
    auto makeCompressed = [&](mtl::PixelFormat format, uint32_t w, uint32_t h,
                              const std::vector<uint8_t>& data) {
        auto texture =
            scene.device->newTexture(mtl::TextureDescriptor::texture2DDescriptor(format, w, h, false));
        EXPECT_EQ(data.size(), mtl::pvrtc::dataSize(w, h, format == mtl::PixelFormat::PVRTC_RGBA_2BPP));
        texture->replaceRegion({0, 0, w, h}, 0, data.data(), 0);
        return texture;
    };
    auto four = makeCompressed(mtl::PixelFormat::PVRTC_RGBA_4BPP, 16, 16, fourBpp);
    // The 2-bpp grid is 4 × 4 blocks of 8 × 4 pixels.
    auto two = makeCompressed(mtl::PixelFormat::PVRTC_RGBA_2BPP, 32, 16, twoBpp);

    scene.setBlendMode(0);
    scene.setTexture(four);
    scene.quad(0, 0, 48, 48, {1, 1, 1, 1});
    scene.quad(48, 32, 64, 48, {1, 1, 1, 1});
    scene.setTexture(two);
    scene.quad(48, 0, 112, 32, {1, 1, 1, 1});
    scene.quad(64, 32, 96, 48, {1, 1, 1, 1});
    scene.finish();

    // The 1:1 copies show the decoded texels (blended over grey by their alpha).
    const auto decoded = four->toImage(false);
    for (auto [x, y] : {std::pair{0u, 0u}, std::pair{5u, 9u}, std::pair{13u, 2u}}) {
        const uint8_t* t = decoded.pixel(x, y);
        const double a = t[3] / 255.0;
        expectPixelNear(scene.pixel(48 + x, 32 + y),
                        {test_support::unorm8(t[0] / 255.0 * a + 0.5 * (1 - a)),
                         test_support::unorm8(t[1] / 255.0 * a + 0.5 * (1 - a)),
                         test_support::unorm8(t[2] / 255.0 * a + 0.5 * (1 - a)), 255},
                        "4 bpp 1:1");
    }
    // Each row's modulation byte 0xE4 gives levels 0, 1, 2, 3 left to right:
    // texel 3 of a row is colour B, white in every block.
    EXPECT_EQ(decoded.pixel(3, 2)[0], 255);
    expectMatchesGolden(scene.target->toImage(false), "pvrtc");
}

} // namespace
