// The software device's exact shortcuts against its general path: the same
// random draws with the shortcuts on and off, rasterized by one thread or
// over bands by several, leave the same bytes in the colour and stencil
// attachments.
#include "platform/metal/color_output.h"
#include "platform/metal/unorm.h"
#include "tests/platform/metal/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

using metal_test::Rgba;
using metal_test::Scene;
using metal_test::SpriteVertex;

struct Drawn {
    std::vector<uint8_t> color, stencil;
    uint64_t copiedFragments = 0;
    uint64_t blendedTexelFragments = 0;
    uint64_t faults = 0;
};

std::vector<uint8_t> randomBytes(std::mt19937& random, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    return bytes;
}

// What the draws start on: random bytes, or the pass's clear colour, left
// to wait for the rows the draws reach or carried out at once.
enum class Start { Backdrop, WaitingClear, ClearAtOnce };

class RandomQuads {
public:
    explicit RandomQuads(uint32_t seed) : random_(seed) {}

    Drawn draw(int quads, Start start = Start::Backdrop, uint32_t threads = 1) {
        Scene scene(128, 96, true);
        scene.device->setRasterThreads(threads);
        makeTextures(scene);
        scene.begin();
        if (start == Start::Backdrop) {
            scene.enableStencil();
            const auto backdrop = randomBytes(random_, size_t(128) * 96 * 4);
            scene.target->replaceRegion({0, 0, 128, 96}, 0, backdrop.data(), 128 * 4);
        } else {
            scene.switchTo(scene.target, true, true,
                           mtl::ClearColor{between(0, 1), between(0, 1), between(0, 1), 1});
            // Reading a texel makes the clear happen.
            uint8_t texel[4];
            if (start == Start::ClearAtOnce)
                scene.target->getBytes(texel, 4, {0, 0, 1, 1}, 0);
        }
        std::vector<uint8_t> stencil(size_t(128) * 96);
        for (uint8_t& value : stencil)
            value = uint8_t(random_() % 2);
        scene.stencil->replaceRegion({0, 0, 128, 96}, 0, stencil.data(), 128);
        for (int i = 0; i < quads; ++i)
            drawOne(scene);
        scene.finish();

        Drawn drawn;
        drawn.color.resize(size_t(128) * 96 * 4);
        scene.target->getBytes(drawn.color.data(), 128 * 4, {0, 0, 128, 96}, 0);
        drawn.stencil = scene.stencilValues();
        drawn.copiedFragments = scene.device->count(mtl::Stat::CopiedFragments);
        drawn.blendedTexelFragments = scene.device->count(mtl::Stat::BlendedTexelFragments);
        drawn.faults = scene.device->count(mtl::Stat::Faults);
        return drawn;
    }

private:
    int below(int n) { return int(random_() % uint32_t(n)); }
    float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

    // Powers of two and other sides (remainder wrapping), RGBA, BGRA and a
    // packed format.
    void makeTextures(Scene& scene) {
        struct Kind {
            uint32_t width, height;
            mtl::PixelFormat format;
        };
        for (const Kind& kind :
             {Kind{32, 32, mtl::PixelFormat::RGBA8Unorm}, Kind{16, 8, mtl::PixelFormat::RGBA8Unorm},
              Kind{24, 20, mtl::PixelFormat::RGBA8Unorm}, Kind{64, 64, mtl::PixelFormat::BGRA8Unorm},
              Kind{16, 16, mtl::PixelFormat::ABGR4Unorm}}) {
            const size_t bytes = size_t(kind.width) * kind.height * mtl::bytesPerPixel(kind.format);
            textures_.push_back(
                scene.makeTexture(kind.width, kind.height, randomBytes(random_, bytes), kind.format));
        }
        textures_.push_back(scene.makeTexture(32, 32, puffTexels()));
    }

    // A puff as an atlas cell holds it: texels in a disc, transparent black
    // around it, and some of alpha 0 whose colour is not black.
    std::vector<uint8_t> puffTexels() {
        std::vector<uint8_t> texels = randomBytes(random_, size_t(32) * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* texel = &texels[(size_t(y) * 32 + size_t(x)) * 4];
                const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
                if (dx * dx + dy * dy > 100.0f)
                    std::fill_n(texel, 4, uint8_t(0));
                else if (below(4) == 0)
                    texel[3] = 0;
            }
        return texels;
    }

    Rgba color() {
        switch (below(4)) {
        case 0:
        case 1:
            return {1, 1, 1, 1};
        case 2:
            return {between(0, 1.2f), between(0, 1.2f), between(0, 1.2f), between(0, 1.2f)};
        default:
            return {float(below(2)), 1, between(0, 1), float(below(2))};
        }
    }

    void drawOne(Scene& scene) {
        const auto& texture = textures_[size_t(below(int(textures_.size())))];
        scene.setTexture(texture);
        const mtl::SamplerMinMagFilter filter =
            below(2) ? mtl::SamplerMinMagFilter::Linear : mtl::SamplerMinMagFilter::Nearest;
        scene.setSampler(filter, mtl::SamplerAddressMode(below(3)));
        const int mode = below(14);
        scene.pipeline.colorAttachments[0].blendingEnabled = mode < 12;
        scene.setBlendMode(mode < 12 ? mode : 6);
        scene.setWriteMask(below(6) ? uint8_t(mtl::ColorWriteMaskAll) : uint8_t(below(16)));
        if (below(5) == 0) {
            scene.setFunctions("vertexSprite", "fragmentSpriteColor");
            const glm::vec4 tint = below(2) ? glm::vec4(1) : glm::vec4(between(0, 1), 1, between(0, 1), 1);
            scene.encoder->setFragmentBuffer(scene.device->newBuffer(&tint, sizeof tint, 0), 0, 1);
        } else {
            scene.setFunctions("vertexSprite", "fragmentSprite");
        }
        if (below(6) == 0)
            scene.setStencil(1, below(3), uint32_t(below(2)));
        else
            scene.encoder->setDepthStencilState(nullptr);

        const float texW = float(texture->width()), texH = float(texture->height());
        switch (below(14)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {
            // One texel per pixel, sometimes mirrored.
            const int x = below(150) - 12, y = below(120) - 12, w = 1 + below(40), h = 1 + below(40);
            const int tx = below(int(texW) * 3) - int(texW), ty = below(int(texH) * 3) - int(texH);
            float u0 = float(tx) / texW, u1 = float(tx + w) / texW;
            const float v0 = float(ty) / texH, v1 = float(ty + h) / texH;
            if (below(5) == 0)
                std::swap(u0, u1);
            // Sometimes off the pixel grid by a fraction, where bilinear weights are not 0.
            const float dx = below(3) ? 0 : between(-0.5f, 0.5f), dy = below(3) ? 0 : between(-0.5f, 0.5f);
            scene.quad(float(x) + dx, float(y) + dy, float(x + w) + dx, float(y + h) + dy, color(), u0, v0,
                       u1, v1);
            break;
        }
        case 5:
        case 6:
        case 7: {
            const float x = between(-10, 130), y = between(-10, 100);
            scene.quad(x, y, x + between(0.5f, 50), y + between(0.5f, 50), color(), between(-1.5f, 1),
                       between(-1.5f, 1), between(0, 2.5f), between(0, 2.5f));
            break;
        }
        case 11:
        case 12: {
            // A sprite of texels within the texture, one texel per pixel,
            // as the renderer draws most: its two triangles are taken as one
            // rectangle where their texels meet.
            const int w = 1 + below(int(texW)), h = 1 + below(int(texH));
            const int tx = below(int(texW) - w + 1), ty = below(int(texH) - h + 1);
            const float x = float(below(150) - 12) + (below(4) ? 0 : 0.5f), y = float(below(120) - 12);
            scene.quad(x, y, x + float(w), y + float(h), color(), float(tx) / texW, float(ty) / texH,
                       float(tx + w) / texW, float(ty + h) / texH);
            break;
        }
        case 13: {
            // A turned sprite of texels within the texture, as the renderer
            // draws rotated ones: most of its samples take two neighbouring
            // columns of the texture.
            const float w = 8 + between(0, texW), h = 8 + between(0, texH);
            const float cx = between(0, 128), cy = between(0, 96), angle = between(0, 6.3f);
            const float cosine = std::cos(angle), sine = std::sin(angle);
            const Rgba tint = color();
            SpriteVertex corners[4];
            for (int k = 0; k < 4; ++k) {
                const float dx = (k == 1 || k == 2 ? 0.5f : -0.5f) * w, dy = (k >= 2 ? 0.5f : -0.5f) * h;
                const float u = k == 1 || k == 2 ? 1.0f : 0.0f, v = k >= 2 ? 1.0f : 0.0f;
                corners[k] = {cx + dx * cosine - dy * sine, cy + dx * sine + dy * cosine, u, v, tint.r, tint.g,
                              tint.b, tint.a};
            }
            scene.triangles({corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
            break;
        }
        case 8:
            // The whole target, replaced where its state allows.
            scene.quad(0, 0, 128, 96, color(), 0, 0, 128 / texW, 96 / texH);
            break;
        default: {
            // Any two triangles, with a colour per vertex.
            std::vector<SpriteVertex> vertices;
            for (int v = 0; v < 6; ++v) {
                const Rgba c = color();
                vertices.push_back({between(-20, 150), between(-20, 120), between(-1, 2), between(-1, 2), c.r,
                                    c.g, c.b, c.a});
            }
            scene.triangles(vertices);
        }
        }
    }

    std::mt19937 random_;
    std::vector<std::shared_ptr<mtl::Texture>> textures_;
};

TEST(MetalShortcutsTest, RandomQuadsMatchTheGeneralPathByteForByte) {
    constexpr int kQuads = 1500;
    struct Run {
        bool shortcuts;
        uint32_t threads;
    };
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        mtl::testing::setShortcuts(false);
        const Drawn general = RandomQuads(seed).draw(kQuads);
        EXPECT_EQ(general.faults, 0u);
        EXPECT_EQ(general.copiedFragments, 0u);
        EXPECT_EQ(general.blendedTexelFragments, 0u);
        for (const Run run : {Run{true, 1}, Run{true, 2}, Run{true, 3}, Run{true, 8}, Run{false, 5}}) {
            SCOPED_TRACE(testing::Message() << "shortcuts " << run.shortcuts << ", threads " << run.threads);
            mtl::testing::setShortcuts(run.shortcuts);
            const Drawn drawn = RandomQuads(seed).draw(kQuads, Start::Backdrop, run.threads);
            mtl::testing::reset();

            EXPECT_EQ(drawn.faults, 0u);
            // The row copies and integer blends ran with the shortcuts alone.
            EXPECT_EQ(drawn.copiedFragments > 0, run.shortcuts);
            EXPECT_EQ(drawn.blendedTexelFragments > 0, run.shortcuts);
            ASSERT_EQ(drawn.color.size(), general.color.size());
            const auto mismatch =
                std::mismatch(drawn.color.begin(), drawn.color.end(), general.color.begin());
            EXPECT_TRUE(mismatch.first == drawn.color.end())
                << "first different byte " << (mismatch.first - drawn.color.begin()) << ": "
                << int(*mismatch.first) << " against " << int(*mismatch.second);
            EXPECT_EQ(drawn.stencil, general.stencil);
        }
    }
}

// Draws reach a cleared pass's rows piece by piece; the pixels they replace
// are never filled with the clear colour, every other one is.
TEST(MetalShortcutsTest, ClearsThatWaitForTheirRowsMatchClearsDoneAtOnce) {
    // Few draws, where each can be the first to reach its rows, and many.
    for (uint32_t seed = 4; seed < 84; ++seed) {
        SCOPED_TRACE(seed);
        for (int quads : {0, 1, 3, seed < 8 ? 400 : 6}) {
            SCOPED_TRACE(quads);
            const Drawn waiting = RandomQuads(seed).draw(quads, Start::WaitingClear, 4);
            const Drawn atOnce = RandomQuads(seed).draw(quads, Start::ClearAtOnce);
            EXPECT_EQ(waiting.faults, 0u);
            EXPECT_TRUE(waiting.color == atOnce.color);
            EXPECT_EQ(waiting.stencil, atOnce.stencil);
        }
    }
}

// A target whose clear still waits for its rows when it is drawn elsewhere
// (the main target at the present): copies take the clear colour for waiting
// texels, and the bytes equal those of a clear carried out at once.
TEST(MetalShortcutsTest, CopiesOfATargetWhoseClearWaitsMatchAClearDoneAtOnce) {
    for (uint32_t seed = 1; seed < 41; ++seed) {
        SCOPED_TRACE(seed);
        std::array<std::vector<uint8_t>, 2> drawn;
        uint64_t copied = 0;
        for (bool atOnce : {false, true}) {
            std::mt19937 random(seed);
            auto between = [&random](float low, float high) {
                return std::uniform_real_distribution<float>(low, high)(random);
            };
            Scene scene(64, 48);
            // Padded as the main target is: the copy reads its top left.
            auto source = scene.makeTarget(64, 64);
            auto sprite = scene.makeTexture(8, 8, randomBytes(random, 8 * 8 * 4));
            scene.begin({between(0, 1), between(0, 1), between(0, 1), between(0, 1)}, source);
            scene.setTexture(sprite);
            // Copied pieces of rows, left waiting, and blended ones, which fill their rows.
            for (int i = 0; i < 6; ++i) {
                scene.setBlendMode(random() % 3 ? 6 : 0);
                const float x = float(random() % 60) - 4, y = float(random() % 60) - 4;
                scene.quad(x, y, x + 8, y + 8, {1, 1, 1, 1});
            }
            if (atOnce) {
                uint8_t texel[4];
                source->getBytes(texel, 4, {0, 0, 1, 1}, 0);
            }
            scene.switchTo(scene.target, false, false, mtl::ClearColor{0, 0, 0.25, 1});
            scene.setTexture(source);
            scene.setSampler(random() % 2 ? mtl::SamplerMinMagFilter::Linear
                                          : mtl::SamplerMinMagFilter::Nearest,
                             mtl::SamplerAddressMode::ClampToEdge);
            // Texel for pixel, replacing and blended; then half a texel off.
            scene.setBlendMode(6);
            scene.quad(0, 0, 64, 48, {1, 1, 1, 1}, 0, 0, 1, 0.75f);
            scene.setBlendMode(0);
            scene.quad(8, 4, 40, 36, {1, 1, 1, 1}, 0.25f, 0.25f, 0.75f, 0.75f);
            scene.quad(20.5f, 10, 52.5f, 42, {1, 1, 1, 1}, 0, 0, 0.5f, 0.5f);
            scene.finish();
            EXPECT_EQ(scene.device->count(mtl::Stat::Faults), 0u);
            if (!atOnce)
                copied = scene.device->count(mtl::Stat::CopiedFragments);
            auto& bytes = drawn[atOnce ? 1 : 0];
            bytes.resize(size_t(64) * 48 * 4);
            scene.target->getBytes(bytes.data(), 64 * 4, {0, 0, 64, 48}, 0);
            std::vector<uint8_t> sourceBytes(size_t(64) * 64 * 4);
            source->getBytes(sourceBytes.data(), 64 * 4, {0, 0, 64, 64}, 0);
            bytes.insert(bytes.end(), sourceBytes.begin(), sourceBytes.end());
        }
        EXPECT_GE(copied, 64u * 48u);
        EXPECT_TRUE(drawn[0] == drawn[1]);
    }
}

// Texel rows under a stencil test that passes in stretches: copied or
// blended stretch by stretch, each from its own texels, with the bytes of
// the general path.
TEST(MetalShortcutsTest, StencilledTexelRunsMatchTheGeneralPath) {
    constexpr uint32_t kWidth = 150, kHeight = 3;
    std::mt19937 random(7);
    const std::vector<uint8_t> texels = randomBytes(random, size_t(kWidth) * kHeight * 4);
    std::vector<uint8_t> stencil;
    while (stencil.size() < size_t(kWidth) * kHeight)
        stencil.insert(stencil.end(), 1 + random() % 9, uint8_t(random() % 2));
    stencil.resize(size_t(kWidth) * kHeight);
    for (const bool blending : {false, true}) {
        SCOPED_TRACE(blending ? "blended" : "copied");
        std::array<std::vector<uint8_t>, 2> drawn;
        for (const bool shortcuts : {true, false}) {
            mtl::testing::setShortcuts(shortcuts);
            Scene scene(kWidth, kHeight, true);
            scene.pipeline.colorAttachments[0].blendingEnabled = blending;
            auto texture = scene.makeTexture(kWidth, kHeight, texels);
            scene.begin({0.25f, 0.5f, 0.75f, 1});
            scene.enableStencil();
            scene.stencil->replaceRegion({0, 0, kWidth, kHeight}, 0, stencil.data(), kWidth);
            scene.setStencil(1, 0, 1);
            scene.setTexture(texture);
            scene.quad(0, 0, float(kWidth), float(kHeight), {1, 1, 1, 1});
            scene.finish();
            const uint64_t texelFragments = scene.device->count(mtl::Stat::CopiedFragments) +
                                            scene.device->count(mtl::Stat::BlendedTexelFragments);
            EXPECT_EQ(texelFragments, shortcuts ? uint64_t(std::count(stencil.begin(), stencil.end(), 1)) : 0u);
            auto& bytes = drawn[shortcuts ? 0 : 1];
            bytes.resize(size_t(kWidth) * kHeight * 4);
            scene.target->getBytes(bytes.data(), kWidth * 4, {0, 0, kWidth, kHeight}, 0);
        }
        mtl::testing::reset();
        EXPECT_EQ(drawn[0], drawn[1]);
    }
}

// Sprites whose texture coordinates run past their texture's edges, wholly
// or in part, turned or not, read the edge texels where the sampler clamps
// and the texture again where it repeats: rows shaded only as far as the
// ink reaches take the same bytes as the general path.
TEST(MetalShortcutsTest, SpritesPastTheirTexturesEdgesMatchTheGeneralPath) {
    // Ink along the edges alone, in tiles of its own.
    constexpr uint32_t kSide = 16;
    std::mt19937 random(11);
    std::vector<uint8_t> texels = randomBytes(random, size_t(kSide) * kSide * 4);
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x)
            if (x > 0 && y > 0 && x + 1 < kSide && y + 1 < kSide)
                std::fill_n(&texels[(size_t(y) * kSide + x) * 4], 4, uint8_t(0));
            else
                texels[(size_t(y) * kSide + x) * 4 + 3] = 255;
    struct Span {
        float from, to;
    };
    const Span spans[] = {{1.25f, 2.5f}, {-2, -0.5f}, {0, 2.5f}, {-1.5f, 1}, {2.5f, 0}, {0.3f, 0.7f}};
    // A cell of 48 × 48 pixels for each of the 72 sprites, large enough to
    // have their rows cut to the ink.
    constexpr uint32_t kColumns = 9, kCell = 48;
    for (const auto wrap : {mtl::SamplerAddressMode::ClampToEdge, mtl::SamplerAddressMode::Repeat})
        for (const auto filter : {mtl::SamplerMinMagFilter::Nearest, mtl::SamplerMinMagFilter::Linear}) {
            SCOPED_TRACE(testing::Message() << "wrap " << int(wrap) << ", filter " << int(filter));
            std::array<std::vector<uint8_t>, 2> drawn;
            for (const bool shortcuts : {true, false}) {
                mtl::testing::setShortcuts(shortcuts);
                Scene scene(kColumns * kCell, 8 * kCell);
                // Bands of rows would cut the triangles smaller.
                scene.device->setRasterThreads(1);
                auto texture = scene.makeTexture(kSide, kSide, texels);
                scene.begin({0.25f, 0.5f, 0.75f, 1});
                scene.setBlendMode(0);
                scene.setTexture(texture);
                scene.setSampler(filter, wrap);
                // Each span along u against each along v, in a cell of its
                // own, straight and turned.
                uint32_t cell = 0;
                for (const Span& u : spans)
                    for (const Span& v : spans)
                        for (const float angle : {0.0f, 0.5f}) {
                            const float cx = float(cell % kColumns * kCell + kCell / 2);
                            const float cy = float(cell / kColumns * kCell + kCell / 2);
                            ++cell;
                            const float c = std::cos(angle) * 20, s = std::sin(angle) * 20;
                            const SpriteVertex tl{cx - c + s, cy - s - c, u.from, v.from, 1, 1, 1, 1};
                            const SpriteVertex tr{cx + c + s, cy + s - c, u.to, v.from, 1, 1, 1, 1};
                            const SpriteVertex bl{cx - c - s, cy - s + c, u.from, v.to, 1, 1, 1, 1};
                            const SpriteVertex br{cx + c - s, cy + s + c, u.to, v.to, 1, 1, 1, 1};
                            scene.triangles({tl, tr, bl, bl, tr, br});
                        }
                scene.finish();
                auto& bytes = drawn[shortcuts ? 0 : 1];
                bytes.resize(size_t(kColumns) * kCell * 8 * kCell * 4);
                scene.target->getBytes(bytes.data(), kColumns * kCell * 4, {0, 0, kColumns * kCell, 8 * kCell}, 0);
            }
            mtl::testing::reset();
            EXPECT_EQ(drawn[0], drawn[1]);
        }
}

// Blur passes as the engine draws them, one axis at a time over a whole
// target from another of the same size, shrunk, grown or moved off the
// texel centres, under vertex colours and blend modes: the bytes of the
// general path.
TEST(MetalShortcutsTest, BlurPassesMatchTheGeneralPath) {
    constexpr uint32_t kSide = 96;
    std::mt19937 random(31);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    const std::vector<uint8_t> texels = randomBytes(random, size_t(kSide) * kSide * 4);
    struct Pass {
        float x0, y0, x1, y1, u0, v0, u1, v1;
        float step[2];
        Rgba colour;
        int blend;
    };
    std::vector<Pass> passes;
    for (int i = 0; i < 24; ++i) {
        const float fraction = i % 3 == 0 ? 1.0f : between(0.3f, 1.0f);
        const float shift = i % 4 == 0 ? 0.0f : between(-0.01f, 0.01f);
        const float length = (i % 5 == 0 ? between(0.5f, 12.0f) : 2.5f) * (i % 2 ? 1.0f : -1.0f) / float(kSide);
        Pass pass{0, 0, float(kSide), float(kSide), shift, -shift, fraction + shift, fraction - shift, {}, {}, 0};
        pass.step[(i / 2) % 2] = length;
        if (i % 6 == 5)
            pass = {between(-10, 40), between(-10, 40), between(50, 110), between(50, 110), 0, 0, 1, 1,
                    {length, 0}, {}, 0};
        pass.colour = i % 3 == 1 ? Rgba{between(0, 1), between(0, 1), between(0, 1), between(0, 1)} : Rgba{1, 1, 1, 1};
        pass.blend = i % 4 == 3 ? int(random() % 12) : 6;
        passes.push_back(pass);
    }
    std::array<std::vector<uint8_t>, 2> drawn;
    for (const bool shortcuts : {true, false}) {
        mtl::testing::setShortcuts(shortcuts);
        Scene scene(kSide, kSide);
        auto source = scene.makeTexture(kSide, kSide, texels, mtl::PixelFormat::BGRA8Unorm);
        auto other = scene.makeTarget(kSide, kSide);
        scene.begin({0, 0, 0, 0}, other);
        scene.setFunctions("vertexSprite", "fragmentSpriteBlur");
        for (size_t i = 0; i < passes.size(); ++i) {
            const Pass& pass = passes[i];
            scene.switchTo(i % 2 ? scene.target : other, false);
            scene.setSampler(mtl::SamplerMinMagFilter::Linear,
                             i % 7 == 3 ? mtl::SamplerAddressMode::Repeat : mtl::SamplerAddressMode::ClampToEdge);
            scene.setTexture(i == 0 ? source : i % 2 ? other : scene.target);
            float offsets[8];
            for (int k = 0; k < 4; ++k) {
                offsets[2 * k] = float(k + 1) * pass.step[0];
                offsets[2 * k + 1] = float(k + 1) * pass.step[1];
            }
            scene.encoder->setFragmentBuffer(scene.device->newBuffer(offsets, sizeof offsets, 0), 0, 1);
            scene.setBlendMode(pass.blend);
            scene.quad(pass.x0, pass.y0, pass.x1, pass.y1, pass.colour, pass.u0, pass.v0, pass.u1, pass.v1);
        }
        scene.finish();
        auto& bytes = drawn[shortcuts ? 0 : 1];
        bytes.resize(size_t(kSide) * kSide * 8);
        scene.target->getBytes(bytes.data(), kSide * 4, {0, 0, kSide, kSide}, 0);
        other->getBytes(bytes.data() + size_t(kSide) * kSide * 4, kSide * 4, {0, 0, kSide, kSide}, 0);
        EXPECT_EQ(scene.device->count(mtl::Stat::Faults), 0u);
    }
    mtl::testing::reset();
    const auto mismatch = std::mismatch(drawn[0].begin(), drawn[0].end(), drawn[1].begin());
    EXPECT_TRUE(mismatch.first == drawn[0].end()) << "first different byte " << (mismatch.first - drawn[0].begin());
}

// A texel that sampling turns into a unorm value (by either filter) and the
// colour output packs again is the same byte, which the row copy relies on.
TEST(MetalShortcutsTest, EveryTexelValueSurvivesSamplingAndPacking) {
    std::vector<uint8_t> texels;
    for (int i = 0; i < 256; ++i)
        texels.insert(texels.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i ^ 0x5A), uint8_t(i)});
    for (const auto filter : {mtl::SamplerMinMagFilter::Nearest, mtl::SamplerMinMagFilter::Linear}) {
        std::array<std::vector<uint8_t>, 2> drawn;
        for (bool shortcuts : {true, false}) {
            mtl::testing::setShortcuts(shortcuts);
            Scene scene(256, 1);
            auto texture = scene.makeTexture(256, 1, texels);
            scene.begin();
            scene.setTexture(texture);
            scene.setSampler(filter, mtl::SamplerAddressMode::ClampToEdge);
            scene.quad(0, 0, 256, 1, {1, 1, 1, 1});
            scene.finish();
            EXPECT_EQ(scene.device->count(mtl::Stat::CopiedFragments), shortcuts ? 256u : 0u);
            auto& bytes = drawn[shortcuts ? 0 : 1];
            bytes.resize(256 * 4);
            scene.target->getBytes(bytes.data(), 256 * 4, {0, 0, 256, 1}, 0);
        }
        mtl::testing::reset();
        EXPECT_EQ(drawn[0], drawn[1]);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(drawn[1][size_t(i) * 4 + 2], texels[size_t(i) * 4]) << "red " << i;
            EXPECT_EQ(drawn[1][size_t(i) * 4 + 3], texels[size_t(i) * 4 + 3]) << "alpha " << i;
        }
    }
}

// Texels blended onto a row in integers give the float kernels' bytes, in
// every register width the machine has: random pixels in every blend mode,
// layout and write mask, and for the sprites' mode every source value under
// every alpha, over destinations running through every value. Runs take
// every length up to a chunk, so that each group size and tail is met.
TEST(MetalShortcutsTest, IntegerBlendsOfTexelsMatchTheFloatKernels) {
    using mtl::detail::ColorOutput;
    constexpr uint32_t kRow = mtl::kSpanChunk;
    std::mt19937 random(7);
    std::vector<bool> widths = {false};
    if (ColorOutput::hasWideRegisters())
        widths.push_back(true);
    // Blends `texels` onto `row` both ways; false at the first difference.
    const std::vector<uint32_t> passing(kRow, ~0u);
    auto same = [&passing](const ColorOutput& output, bool texelsBgra, const std::vector<uint8_t>& texels,
                           const std::vector<uint8_t>& row) {
        mtl::ColorSpan span;
        float* channels[4] = {span.r, span.g, span.b, span.a};
        uint32_t n = 0;
        for (size_t start = 0; start < row.size(); start += size_t(n) * 4) {
            n = std::min(n % kRow + 1, uint32_t((row.size() - start) / 4));
            for (uint32_t i = 0; i < n; ++i)
                for (int c = 0; c < 4; ++c) {
                    const int at = texelsBgra && c != 1 && c != 3 ? 2 - c : c;
                    channels[c][i] = mtl::detail::fromUnorm8(texels[start + i * 4 + size_t(at)]);
                }
            std::vector<uint8_t> general(row.begin() + long(start), row.begin() + long(start + n * 4));
            std::vector<uint8_t> integer = general;
            output.write(general.data(), n, span, passing.data());
            output.blendTexels(integer.data(), texels.data() + start, texelsBgra, n);
            if (general != integer)
                return false;
        }
        return true;
    };
    auto randomBytes = [&](size_t count) {
        std::vector<uint8_t> bytes(count);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        return bytes;
    };

    for (size_t mode = 0; mode < metal_test::kBlendModes.size(); ++mode) {
        for (const auto format : {mtl::PixelFormat::RGBA8Unorm, mtl::PixelFormat::BGRA8Unorm}) {
            for (const uint8_t mask : {uint8_t(mtl::ColorWriteMaskAll), uint8_t(random() % 16)}) {
                mtl::RenderPipelineColorAttachmentDescriptor attachment;
                attachment.pixelFormat = format;
                attachment.blendingEnabled = true;
                attachment.sourceRGBBlendFactor = metal_test::kBlendModes[mode][0];
                attachment.sourceAlphaBlendFactor = metal_test::kBlendModes[mode][1];
                attachment.destinationRGBBlendFactor = metal_test::kBlendModes[mode][2];
                attachment.destinationAlphaBlendFactor = metal_test::kBlendModes[mode][3];
                attachment.writeMask = mask;
                for (const bool wide : widths) {
                    ColorOutput output;
                    output.setup(attachment, format, wide);
                    ASSERT_TRUE(output.blendsTexels()) << mode;
                    for (bool texelsBgra : {false, true}) {
                        const size_t pixels = size_t(kRow) * 64;
                        EXPECT_TRUE(
                            same(output, texelsBgra, randomBytes(pixels * 4), randomBytes(pixels * 4)))
                            << "mode " << mode << " mask " << int(mask) << " texels BGRA " << texelsBgra
                            << " wide " << wide;
                    }
                }
            }
        }
    }

    mtl::RenderPipelineColorAttachmentDescriptor sprites;
    sprites.pixelFormat = mtl::PixelFormat::BGRA8Unorm;
    sprites.blendingEnabled = true;
    sprites.sourceRGBBlendFactor = mtl::BlendFactor::SourceAlpha;
    sprites.sourceAlphaBlendFactor = mtl::BlendFactor::One;
    sprites.destinationRGBBlendFactor = mtl::BlendFactor::OneMinusSourceAlpha;
    sprites.destinationAlphaBlendFactor = mtl::BlendFactor::One;
    std::vector<uint8_t> texels, row;
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int source = 0; source < 256; ++source) {
            const int destination = (source + alpha * 7) & 255;
            texels.insert(texels.end(),
                          {uint8_t(source), uint8_t(255 - source), uint8_t(source ^ 0x5A), uint8_t(alpha)});
            row.insert(row.end(), {uint8_t(destination), uint8_t(destination ^ 0xA5),
                                   uint8_t(255 - destination), uint8_t(random())});
        }
    ColorOutput output;
    for (const bool wide : widths) {
        output.setup(sprites, mtl::PixelFormat::BGRA8Unorm, wide);
        EXPECT_TRUE(same(output, false, texels, row)) << "wide " << wide;
    }
    output.setup({}, mtl::PixelFormat::BGRA8Unorm);
    EXPECT_FALSE(output.blendsTexels()) << "without blending, texels are copied";
}

// The float kernels give the same bytes eight lanes at a time as four, for
// colours out of range, NaN and signed zeros too, under stencil results and
// write masks, in every blend mode, a run-time one and none, over runs of
// every length up to a chunk.
TEST(MetalShortcutsTest, WideFloatKernelsWriteTheNarrowOnesBytes) {
    using mtl::detail::ColorOutput;
    if (!ColorOutput::hasWideRegisters())
        GTEST_SKIP() << "no wide registers here";
    constexpr uint32_t kRow = mtl::kSpanChunk;
    std::mt19937 random(11);
    const float special[] = {0.0f,  -0.0f,  1.0f,          -1.0f,    2.0f,
                             1e-9f, 0.999f, std::nanf(""), INFINITY, -INFINITY};
    auto value = [&] {
        return random() % 4 == 0 ? special[random() % std::size(special)]
                                 : float(random() % 1200) / 1000.0f - 0.1f;
    };
    std::vector<std::array<mtl::BlendFactor, 4>> modes(metal_test::kBlendModes.begin(),
                                                       metal_test::kBlendModes.end());
    modes.push_back({mtl::BlendFactor::SourceColor, mtl::BlendFactor::DestinationAlpha,
                     mtl::BlendFactor::OneMinusSourceColor, mtl::BlendFactor::OneMinusDestinationAlpha});
    for (size_t mode = 0; mode <= modes.size(); ++mode) {
        for (const auto format : {mtl::PixelFormat::RGBA8Unorm, mtl::PixelFormat::BGRA8Unorm}) {
            mtl::RenderPipelineColorAttachmentDescriptor attachment;
            attachment.pixelFormat = format;
            attachment.blendingEnabled = mode < modes.size();
            if (attachment.blendingEnabled) {
                attachment.sourceRGBBlendFactor = modes[mode][0];
                attachment.sourceAlphaBlendFactor = modes[mode][1];
                attachment.destinationRGBBlendFactor = modes[mode][2];
                attachment.destinationAlphaBlendFactor = modes[mode][3];
            }
            attachment.writeMask = uint8_t(random() % 2 ? mtl::ColorWriteMaskAll : random() % 16);
            ColorOutput narrow, wide;
            narrow.setup(attachment, format, false);
            wide.setup(attachment, format, true);
            for (uint32_t n = 1; n <= kRow; ++n) {
                mtl::ColorSpan span;
                for (float* channel : {span.r, span.g, span.b, span.a})
                    for (uint32_t i = 0; i < kRow; ++i)
                        channel[i] = value();
                std::vector<uint32_t> pass(kRow);
                for (uint32_t& entry : pass)
                    entry = random() % 5 ? ~0u : 0u;
                std::vector<uint8_t> row(size_t(n) * 4);
                for (uint8_t& byte : row)
                    byte = uint8_t(random());
                std::vector<uint8_t> wideRow = row;
                narrow.write(row.data(), n, span, pass.data());
                wide.write(wideRow.data(), n, span, pass.data());
                ASSERT_EQ(row, wideRow) << "mode " << mode << " format " << int(format) << " run " << n;
            }
        }
    }
}

} // namespace
