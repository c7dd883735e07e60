// Frames drawn only where they changed leave the bytes of frames drawn whole:
// random sequences of frames, each a small change of the last, are drawn on
// one device that keeps its frames and, each, on a new device without
// shortcuts; every pixel must match. Sequences that once differed are drawn
// beside a device that draws every frame whole.
#include "platform/metal/damage.h"
#include "platform/metal/mtl.h"
#include "tests/platform/metal/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace damage_test {
namespace {

using metal_test::Rgba;
using metal_test::Scene;
using metal_test::SpriteVertex;

constexpr uint32_t kWidth = 96, kHeight = 64, kSide = 4, kTarget = 16;
// Screens the frames are presented on in turn, as a view's drawables.
constexpr size_t kScreens = 3;

struct Sprite {
    float x = 0, y = 0, w = 8, h = 8;
    Rgba colour{1, 1, 1, 1};
    int texture = 0;
    int blend = 0;
    bool visible = true;
    // Drawn inside the clip's stencil mask.
    bool clipped = false;
};

// What one frame draws; consecutive sprites of one texture share a draw.
struct World {
    std::vector<Sprite> sprites;
    std::vector<std::vector<uint8_t>> texels;
    float clip[4] = {20, 10, 60, 40};
    // The render target's sprite, sampled by clipped sprites of texture -1.
    float targetX = 2;
    bool linear = true;
};

std::vector<uint8_t> randomTexels(std::mt19937& random) {
    std::vector<uint8_t> texels(kSide * kSide * 4);
    for (uint8_t& texel : texels)
        texel = uint8_t(random() % 4 == 0 ? 255 : random() % 256);
    return texels;
}

World randomWorld(std::mt19937& random) {
    World world;
    for (int t = 0; t < 3; ++t)
        world.texels.push_back(randomTexels(random));
    for (int i = 0; i < 14; ++i) {
        Sprite sprite;
        sprite.x = float(random() % 80) + (random() % 3 == 0 ? 0.25f : 0.0f);
        sprite.y = float(random() % 50);
        // Some sprites are one texel a pixel.
        const bool exact = random() % 2 == 0;
        sprite.w = exact ? float(kSide) : float(4 + random() % 20);
        sprite.h = exact ? float(kSide) : float(4 + random() % 20);
        sprite.colour = {1, 1, 1, random() % 3 == 0 ? 0.5f : 1.0f};
        sprite.texture = int(random() % 4) - 1;
        sprite.blend = random() % 4 == 0 ? 1 : 0;
        sprite.clipped = random() % 4 == 0;
        world.sprites.push_back(sprite);
    }
    return world;
}

// One change of the kinds a game's frames make.
std::string change(World& world, std::mt19937& random) {
    Sprite& sprite = world.sprites[random() % world.sprites.size()];
    switch (random() % 11) {
    case 0:
        sprite.x += float(int(random() % 7) - 3);
        sprite.y += float(int(random() % 5) - 2);
        return "move";
    case 1:
        sprite.x += 0.5f;
        return "move by half a pixel";
    case 2:
        sprite.visible = !sprite.visible;
        return "appear or vanish";
    case 3:
        sprite.colour.a = sprite.colour.a == 1 ? 0.25f : 1.0f;
        return "alpha";
    case 4:
        world.clip[0] += float(int(random() % 9) - 4);
        world.clip[3] += float(int(random() % 9) - 4);
        return "clip";
    case 5:
        world.texels[random() % world.texels.size()][random() % (kSide * kSide * 4)] ^= 0x5a;
        return "texels";
    case 6:
        world.targetX += 1;
        return "render target";
    case 7:
        std::swap(sprite, world.sprites[random() % world.sprites.size()]);
        return "order";
    case 8:
        world.linear = !world.linear;
        return "sampler";
    case 9:
        return "scribble";
    default:
        return "nothing";
    }
}

// The world's frames on one device.
class Painter {
public:
    explicit Painter(uint32_t threads) : scene(kWidth, kHeight, true) {
        scene.device->setRasterThreads(threads);
        renderTarget = scene.makeTarget(kTarget, kTarget);
        for (auto& screen : screens)
            screen = scene.makeTarget(kWidth, kHeight);
    }

    // The bytes of the screen the frame is presented on.
    std::vector<uint8_t> draw(const World& world, size_t screen) {
        upload(world);
        // The screen is cleared at the start, then again for the present.
        scene.begin({0, 0, 0, 1}, screens[screen]);
        scene.switchTo(scene.target, false, false, mtl::ClearColor{0.1f, 0.2f, 0.3f, 1});
        scene.encoder->setFragmentSamplerState(world.linear ? linear : nearest, 0);
        drawSprites(world, false);
        // A pass into a render target between passes into the frame.
        scene.switchTo(renderTarget, false, false, mtl::ClearColor{0, 0, 0, 0});
        scene.setTexture(textures[0]);
        scene.setBlendMode(0);
        quad(world.targetX, 3, world.targetX + 6, 12);
        scene.switchTo(scene.target, true, true);
        scene.setTexture(scene.white);
        scene.setFunctions("vertexSprite", "fragmentStencil");
        scene.setWriteMask(mtl::ColorWriteMaskNone);
        scene.encoder->setDepthStencilState(marking);
        quad(world.clip[0], world.clip[1], world.clip[2], world.clip[3]);
        scene.setWriteMask(mtl::ColorWriteMaskAll);
        scene.setFunctions("vertexSprite", "fragmentSprite");
        scene.encoder->setDepthStencilState(testing);
        scene.encoder->setStencilReferenceValue(1);
        drawSprites(world, true);
        scene.switchTo(scene.target, false);
        scene.setTexture(renderTarget);
        scene.setBlendMode(0);
        quad(70, 40, 86, 56);
        // The frame at one texel a pixel, and a piece of it scaled over it.
        scene.switchTo(screens[screen], false, false, mtl::ClearColor{0, 0, 0, 1});
        scene.setTexture(scene.target);
        scene.setBlendMode(6);
        quad(0, 0, float(kWidth), float(kHeight));
        scene.encoder->setFragmentSamplerState(world.linear ? linear : nearest, 0);
        scene.setBlendMode(0);
        quad(50, 4, 90, 30, 0.25f, 0.5f, 0.5f, 0.75f);
        scene.finish();
        return bytesOf(*screens[screen]);
    }

    static std::vector<uint8_t> bytesOf(const mtl::Texture& texture) {
        std::vector<uint8_t> bytes(size_t(kWidth) * kHeight * 4);
        texture.getBytes(bytes.data(), kWidth * 4, {0, 0, kWidth, kHeight}, 0);
        return bytes;
    }

    Scene scene;

private:
    void upload(const World& world) {
        for (size_t t = 0; t < world.texels.size(); ++t) {
            if (t == textures.size()) {
                textures.push_back(scene.makeTexture(kSide, kSide, world.texels[t]));
                uploaded.push_back(world.texels[t]);
            } else if (uploaded[t] != world.texels[t]) {
                textures[t]->replaceRegion({0, 0, kSide, kSide}, 0, world.texels[t].data(), kSide * 4);
                uploaded[t] = world.texels[t];
            }
        }
    }
    // The visible sprites of the clip or outside it, consecutive ones of one
    // texture and blend in one draw.
    void drawSprites(const World& world, bool clipped) {
        std::vector<SpriteVertex> batch;
        int texture = -2, blend = -1;
        auto flush = [&] {
            if (batch.empty())
                return;
            // The render target is drawn after the sprites outside the clip.
            scene.setTexture(texture < 0 ? (clipped ? renderTarget : textures[2]) : textures[size_t(texture)]);
            scene.setBlendMode(blend);
            triangles(batch);
            batch.clear();
        };
        for (const Sprite& sprite : world.sprites) {
            if (!sprite.visible || sprite.clipped != clipped)
                continue;
            if (sprite.texture != texture || sprite.blend != blend)
                flush();
            texture = sprite.texture;
            blend = sprite.blend;
            const Rgba c = sprite.colour;
            const float x0 = sprite.x, y0 = sprite.y, x1 = sprite.x + sprite.w, y1 = sprite.y + sprite.h;
            const SpriteVertex tl{x0, y0, 0, 0, c.r, c.g, c.b, c.a}, tr{x1, y0, 1, 0, c.r, c.g, c.b, c.a};
            const SpriteVertex bl{x0, y1, 0, 1, c.r, c.g, c.b, c.a}, br{x1, y1, 1, 1, c.r, c.g, c.b, c.a};
            batch.insert(batch.end(), {tl, tr, bl, bl, tr, br});
        }
        flush();
    }

public:
    // Draws with states made once, as the renderer keeps them.
    void triangles(const std::vector<SpriteVertex>& vertices) {
        const mtl::RenderPipelineDescriptor& descriptor = scene.pipeline;
        const auto& color = descriptor.colorAttachments[0];
        const std::string key = descriptor.fragmentFunction->name() + char('0' + color.writeMask) +
                                char('0' + int(color.sourceRGBBlendFactor)) +
                                char('0' + int(color.destinationRGBBlendFactor)) +
                                char('0' + int(descriptor.stencilAttachmentPixelFormat));
        auto& state = pipelines[key];
        if (!state) {
            std::string error;
            state = scene.device->newRenderPipelineState(descriptor, &error);
            ASSERT_TRUE(state) << error;
        }
        scene.encoder->setRenderPipelineState(state);
        scene.encoder->setVertexBuffer(
            scene.device->newBuffer(vertices.data(), vertices.size() * sizeof(SpriteVertex), 0), 0, 0);
        scene.encoder->drawPrimitives(mtl::PrimitiveType::Triangle, 0, uint32_t(vertices.size()));
    }
    void quad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        const SpriteVertex tl{x0, y0, u0, v0, 1, 1, 1, 1}, tr{x1, y0, u1, v0, 1, 1, 1, 1};
        const SpriteVertex bl{x0, y1, u0, v1, 1, 1, 1, 1}, br{x1, y1, u1, v1, 1, 1, 1, 1};
        triangles({tl, tr, bl, bl, tr, br});
    }
    std::shared_ptr<mtl::DepthStencilState> stencilState(mtl::CompareFunction compare,
                                                         mtl::StencilOperation pass) {
        mtl::StencilDescriptor stencil;
        stencil.stencilCompareFunction = compare;
        stencil.depthStencilPassOperation = pass;
        mtl::DepthStencilDescriptor descriptor;
        descriptor.frontFaceStencil = descriptor.backFaceStencil = stencil;
        return scene.device->newDepthStencilState(descriptor);
    }
    std::shared_ptr<mtl::SamplerState> samplerState(mtl::SamplerMinMagFilter filter) {
        mtl::SamplerDescriptor descriptor;
        descriptor.minFilter = descriptor.magFilter = filter;
        return scene.device->newSamplerState(descriptor);
    }

    std::map<std::string, std::shared_ptr<mtl::RenderPipelineState>> pipelines;
    std::shared_ptr<mtl::DepthStencilState> marking =
        stencilState(mtl::CompareFunction::Always, mtl::StencilOperation::IncrementClamp);
    std::shared_ptr<mtl::DepthStencilState> testing =
        stencilState(mtl::CompareFunction::Equal, mtl::StencilOperation::Keep);
    std::shared_ptr<mtl::SamplerState> linear = samplerState(mtl::SamplerMinMagFilter::Linear);
    std::shared_ptr<mtl::SamplerState> nearest = samplerState(mtl::SamplerMinMagFilter::Nearest);
    std::shared_ptr<mtl::Texture> renderTarget;
    std::array<std::shared_ptr<mtl::Texture>, kScreens> screens;
    std::vector<std::shared_ptr<mtl::Texture>> textures;
    std::vector<std::vector<uint8_t>> uploaded;
};

// The screen's, the frame's and the stencil's bytes of the frame drawn whole.
struct Drawn {
    std::vector<uint8_t> screen, frame, stencil;
};
Drawn drawnWhole(const World& world, size_t screen) {
    mtl::testing::setShortcuts(false);
    Painter painter(1);
    Drawn drawn{painter.draw(world, screen), Painter::bytesOf(*painter.scene.target),
                painter.scene.stencilValues()};
    mtl::testing::setShortcuts(true);
    return drawn;
}

// The first pixel where two frames differ, as text.
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "pixel (" + std::to_string(i / 4 % kWidth) + ", " + std::to_string(i / 4 / kWidth) + ")";
    return "none";
}

TEST(DamagedFrames, RandomChangesDrawTheBytesOfWholeFrames) {
    for (const uint32_t threads : {1u, 3u}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            std::mt19937 random(seed);
            World world = randomWorld(random);
            Painter painter(threads);
            for (int frame = 0; frame < 24; ++frame) {
                const std::string what = frame == 0 ? "first" : change(world, random);
                // Something else writes the frame's target between frames.
                if (what == "scribble") {
                    const uint8_t texel[4] = {1, 2, 3, 4};
                    painter.scene.target->replaceRegion({uint32_t(frame), 5, 1, 1}, 0, texel, 4);
                }
                const size_t screen = size_t(frame) % kScreens;
                const std::vector<uint8_t> drawn = painter.draw(world, screen);
                const Drawn whole = drawnWhole(world, screen);
                const std::vector<uint8_t> frameBytes = Painter::bytesOf(*painter.scene.target);
                ASSERT_EQ(frameBytes, whole.frame) << "threads " << threads << ", seed " << seed << ", frame "
                                                   << frame << " (" << what << "): first difference at "
                                                   << firstDifference(frameBytes, whole.frame);
                ASSERT_EQ(drawn, whole.screen) << "threads " << threads << ", seed " << seed << ", frame " << frame
                                               << " (" << what << "): first difference on the screen at "
                                               << firstDifference(drawn, whole.screen);
                ASSERT_EQ(painter.scene.stencilValues(), whole.stencil) << seed << ", frame " << frame;
            }
            // Most frames were drawn in part.
            EXPECT_GT(painter.scene.device->count(mtl::Stat::DamagedPasses), 24u) << seed;
        }
    }
}

// A frame presented at one texel a pixel on screens taken in turn, each
// cleared twice a frame, is drawn again on the screen only where the frame
// changed since that screen last showed it.
TEST(DamagedFrames, APresentedFrameIsRedrawnOnlyAroundWhatMoved) {
    std::mt19937 random(1);
    World world = randomWorld(random);
    world.sprites = {Sprite{10, 20}};
    Painter painter(1);
    const mtl::Device& device = *painter.scene.device;
    for (int frame = 0; frame < 12; ++frame) {
        world.sprites[0].x += 1;
        const uint64_t before = device.count(mtl::Stat::RedrawnChainPixels);
        painter.draw(world, size_t(frame) % kScreens);
        const uint64_t redrawn = device.count(mtl::Stat::RedrawnChainPixels) - before;
        // Once every screen showed a frame: on the frame and on the screen,
        // the sprite's old and new places and the render target's sprite,
        // whose target is drawn anew after the frame's first pass.
        if (frame > int(kScreens))
            EXPECT_LT(redrawn, kWidth * kHeight / 3) << "frame " << frame;
    }
}

// A sprite over the whole frame that fades for a dozen frames has the
// frames drawn whole, some without looking for what changed; once it
// stays, within the longest run of those on each screen and the frames
// that compare it again, only the moving sprite is drawn again. Every
// frame keeps the bytes of one drawn whole.
TEST(DamagedFrames, FramesThatChangeMostOfTheScreenLeaveDamageOnceTheyStop) {
    std::mt19937 random(3);
    World world = randomWorld(random);
    world.sprites = {Sprite{0, 0, float(kWidth), float(kHeight)}, Sprite{10, 20}};
    world.sprites[0].blend = 0;
    Painter painter(1);
    const mtl::Device& device = *painter.scene.device;
    constexpr int kFading = 12, kFrames = 36;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame < kFading)
            world.sprites[0].colour.a = frame % 2 ? 0.5f : 0.75f;
        world.sprites[1].x = float(10 + frame % 2);
        const size_t screen = size_t(frame) % kScreens;
        const uint64_t before = device.count(mtl::Stat::RedrawnChainPixels);
        const std::vector<uint8_t> drawn = painter.draw(world, screen);
        const uint64_t redrawn = device.count(mtl::Stat::RedrawnChainPixels) - before;
        const std::vector<uint8_t> whole = drawnWhole(world, screen).screen;
        ASSERT_EQ(drawn, whole) << "frame " << frame << ": first difference at " << firstDifference(drawn, whole);
        if (frame < kFading)
            EXPECT_GT(redrawn, kWidth * kHeight) << "frame " << frame;
        if (frame >= kFading + (4 + 2) * int(kScreens))
            EXPECT_LT(redrawn, kWidth * kHeight / 3) << "frame " << frame;
    }
}

// The first draws of the frame's first pass, which repeat, are copied from
// a base of what they drew; a change among them, the base's texture
// uploaded anew, or moving only what follows them, leaves the bytes of
// frames drawn whole.
TEST(DamagedFrames, FirstDrawsThatRepeatAreCopiedFromABase) {
    struct Case {
        const char* what;
        // Of the sprite changed each frame, by frame.
        size_t (*changed)(int frame);
        bool upload;
    };
    const Case cases[] = {
        {"the last sprite moves", [](int) { return size_t(5); }, false},
        {"the first sprite moves now and then", [](int frame) { return size_t(frame % 4 == 0 ? 0 : 5); },
         false},
        {"the first texture is uploaded now and then", [](int) { return size_t(5); }, true},
    };
    for (const Case& c : cases) {
        std::mt19937 random(5);
        World world = randomWorld(random);
        // Six sprites of textures in turn: a draw each, none clipped.
        world.sprites.resize(6);
        for (size_t i = 0; i < world.sprites.size(); ++i)
            world.sprites[i] = Sprite{float(10 * i), float(5 * i), 20, 14, {1, 1, 1, 0.75f}, int(i % 3)};
        Painter painter(1);
        for (int frame = 0; frame < 12; ++frame) {
            world.sprites[c.changed(frame)].x += 1;
            if (c.upload && frame % 5 == 4)
                world.texels[0][frame] ^= 0x33;
            const size_t screen = size_t(frame) % kScreens;
            const std::vector<uint8_t> drawn = painter.draw(world, screen);
            const Drawn whole = drawnWhole(world, screen);
            ASSERT_EQ(Painter::bytesOf(*painter.scene.target), whole.frame)
                << c.what << ", frame " << frame << ": first difference at "
                << firstDifference(Painter::bytesOf(*painter.scene.target), whole.frame);
            ASSERT_EQ(drawn, whole.screen) << c.what << ", frame " << frame;
        }
        EXPECT_GT(painter.scene.device->count(mtl::Stat::BasePixels), 0u) << c.what;
    }
}

// A frame's first pass, into `target` or the scene's, without a stencil.
void beginFrame(Painter& painter, mtl::ClearColor clear, std::shared_ptr<mtl::Texture> target = nullptr) {
    painter.scene.begin(clear, std::move(target));
    painter.scene.pipeline.stencilAttachmentPixelFormat = mtl::PixelFormat::Invalid;
}

// A clip's mark in the stencil (nothing drawn in colour); the draws after
// it are tested against `reference`.
void markClip(Painter& painter, float x0, float y0, float x1, float y1, uint32_t reference) {
    Scene& scene = painter.scene;
    scene.setTexture(scene.white);
    scene.setFunctions("vertexSprite", "fragmentStencil");
    scene.setWriteMask(mtl::ColorWriteMaskNone);
    scene.encoder->setDepthStencilState(painter.marking);
    painter.quad(x0, y0, x1, y1);
    scene.setWriteMask(mtl::ColorWriteMaskAll);
    scene.setFunctions("vertexSprite", "fragmentSprite");
    scene.encoder->setDepthStencilState(painter.testing);
    scene.encoder->setStencilReferenceValue(reference);
}

// A chain that clears the stencil and marks a clip, then a chain into the
// same target that clears its colour and loads the stencil: a 20 × 20
// sprite drawn inside the clip, which the second chain may mark again.
void clippedAfterASecondClear(Painter& painter, bool markAgain) {
    Scene& scene = painter.scene;
    beginFrame(painter, {0, 0, 0, 1});
    scene.setTexture(painter.textures[0]);
    scene.setBlendMode(0);
    painter.quad(4, 4, 40, 30);
    scene.switchTo(scene.target, true, true);
    markClip(painter, 20, 10, 40, 30, 1);
    painter.quad(10, 12, 50, 40);
    scene.switchTo(scene.target, true, false, mtl::ClearColor{0.2, 0.3, 0.4, 1});
    if (markAgain) {
        markClip(painter, 20, 10, 40, 30, 2);
    } else {
        scene.encoder->setDepthStencilState(painter.testing);
        scene.encoder->setStencilReferenceValue(1);
    }
    scene.setTexture(painter.textures[2]);
    painter.quad(20, 10, 40, 30);
    scene.finish();
}

// A quad of the bound texture turned by `degrees` about its centre, its
// texture coordinates from 0 to 1 or from `u0` to `u1` along u.
void turnedQuad(Painter& painter, float x, float y, float w, float h, float degrees, float u0 = 0,
                float u1 = 1) {
    const float radians = degrees * 3.14159265f / 180, c = std::cos(radians), s = std::sin(radians);
    auto at = [&](float dx, float dy, float u, float v) {
        return SpriteVertex{x + w / 2 + dx * c - dy * s, y + h / 2 + dx * s + dy * c, u, v, 1, 1, 1, 1};
    };
    const SpriteVertex tl = at(-w / 2, -h / 2, u0, 0), tr = at(w / 2, -h / 2, u1, 0);
    const SpriteVertex bl = at(-w / 2, h / 2, u0, 1), br = at(w / 2, h / 2, u1, 1);
    painter.triangles({tl, tr, bl, bl, tr, br});
}

// A frame that starts in the render target, cleared to transparent black,
// with a sprite of texture 0 there (its u from `u0` to `u1`), then goes on
// in the frame's target, cleared to black.
void startInTheTarget(Painter& painter, float x0, float y0, float x1, float y1, float u0 = 0, float u1 = 1) {
    Scene& scene = painter.scene;
    beginFrame(painter, {0, 0, 0, 0}, painter.renderTarget);
    scene.setTexture(painter.textures[0]);
    scene.setBlendMode(0);
    painter.quad(x0, y0, x1, y1, u0, 0, u1, 1);
    scene.switchTo(scene.target, false, false, mtl::ClearColor{0, 0, 0, 1});
}

// On odd frames, a sprite clamped to its texture whose u runs from `u0` to
// `u1`, past the texture's far edge, across the frame's left edge (cut to
// the part past that edge where u starts inside); on even ones, nothing but
// the background.
void pastTheFarEdge(Painter& painter, int frame, float degrees, float u0, float u1) {
    Scene& scene = painter.scene;
    beginFrame(painter, {0, 0, 0, 1});
    scene.setTexture(painter.textures[1]);
    scene.setBlendMode(6);
    painter.quad(0, 0, float(kWidth), float(kHeight));
    if (frame % 2 == 1) {
        scene.setTexture(painter.textures[0]);
        scene.setBlendMode(0);
        turnedQuad(painter, -24, 10, 30, 16, degrees, u0, u1);
    }
    scene.finish();
}

// The rest of a frame's pass: a background, a sprite at one texel a pixel
// in `blend` (a quarter pixel off the grid, so that each triangle's rows
// are runs of texels), and a white sprite moving a pixel a frame towards
// it, so that the damage's edges cut those runs.
void blendBesideAMover(Painter& painter, int frame, int blend, std::shared_ptr<mtl::Texture> texture,
                       float side, float moverDegrees) {
    Scene& scene = painter.scene;
    scene.setTexture(painter.textures[1]);
    scene.setBlendMode(6);
    painter.quad(0, 0, float(kWidth), float(kHeight));
    scene.setTexture(std::move(texture));
    scene.setBlendMode(blend);
    painter.quad(20.25f, 20, 20.25f + side, 20 + side);
    scene.setTexture(scene.white);
    scene.setBlendMode(0);
    turnedQuad(painter, float(8 + frame), 18, 6, 8, moverDegrees);
    scene.finish();
}

// Sequences that drew other bytes when drawn only where they changed, each
// frame compared with a device that draws every frame whole: chains of
// passes that share a stencil, blends whose runs the damage's edges cut,
// and a target read between the passes of its chain.
TEST(DamagedFrames, KnownSequencesDrawTheBytesOfWholeFrames) {
    struct Case {
        const char* what;
        uint32_t threads;
        void (*frame)(Painter& painter, int frame);
    };
    const Case cases[] = {
        {"a clipped sprite after the target's second clear", 1,
         [](Painter& painter, int) { clippedAfterASecondClear(painter, false); }},
        {"the same, the first chain's texture uploaded again", 1,
         [](Painter& painter, int frame) {
             if (frame == 2) {
                 const std::vector<uint8_t> texels(kSide * kSide * 4, 0x80);
                 painter.textures[0]->replaceRegion({0, 0, kSide, kSide}, 0, texels.data(), kSide * 4);
             }
             clippedAfterASecondClear(painter, false);
         }},
        {"the same, the clip marked again on frames where nothing changes", 3,
         [](Painter& painter, int) { clippedAfterASecondClear(painter, true); }},
        {"multiply", 1,
         [](Painter& painter, int frame) {
             beginFrame(painter, {0, 0, 0, 1});
             blendBesideAMover(painter, frame, 2, painter.textures[0], float(kSide), 0);
         }},
        {"additive, beside a turned sprite", 3,
         [](Painter& painter, int frame) {
             beginFrame(painter, {0, 0, 0, 1});
             blendBesideAMover(painter, frame, 1, painter.textures[2], float(kSide), 30);
         }},
        {"alpha at a sprite's edge", 1,
         [](Painter& painter, int frame) {
             beginFrame(painter, {0, 0, 0, 1});
             blendBesideAMover(painter, frame, 0, painter.textures[0], float(kSide), 0);
         }},
        {"alpha of a render target's texels", 3,
         [](Painter& painter, int frame) {
             startInTheTarget(painter, 2, 3, 12, 14);
             blendBesideAMover(painter, frame, 0, painter.renderTarget, float(kTarget), 0);
         }},
        {"a sprite past its texture's far edge across the frame's left edge, gone every other frame", 1,
         [](Painter& painter, int frame) { pastTheFarEdge(painter, frame, 0, 0, 2.5f); }},
        {"the same, turned, wholly past the far edge", 1,
         [](Painter& painter, int frame) { pastTheFarEdge(painter, frame, 10, 2, 3); }},
        {"a sprite past its texture's near edge across a render target's right edge, moving", 3,
         [](Painter& painter, int frame) {
             Scene& scene = painter.scene;
             startInTheTarget(painter, float(kTarget) - 4 + float(frame % 2), 2, float(kTarget) + 16, 12,
                              -1.5f, 1);
             scene.setTexture(painter.renderTarget);
             painter.quad(10, 10, 10 + float(kTarget), 10 + float(kTarget));
             scene.finish();
         }},
        {"a render target sampled between two passes of its chain", 1,
         [](Painter& painter, int frame) {
             Scene& scene = painter.scene;
             startInTheTarget(painter, float(frame % 3), 1, float(frame % 3) + 4, 5);
             scene.setTexture(painter.renderTarget);
             painter.quad(10, 10, 10 + float(kTarget), 10 + float(kTarget));
             scene.switchTo(painter.renderTarget, false);
             scene.setTexture(painter.textures[2]);
             painter.quad(8, 8, 14, 14);
             scene.finish();
         }},
    };
    auto bytes = [](const mtl::Texture& texture) {
        std::vector<uint8_t> out(size_t(texture.width()) * texture.height() * 4);
        texture.getBytes(out.data(), texture.width() * 4, {0, 0, texture.width(), texture.height()}, 0);
        return out;
    };
    for (const Case& c : cases) {
        Painter damaged(c.threads), whole(c.threads);
        whole.scene.device->setDrawsDamageOnly(false);
        for (Painter* painter : {&damaged, &whole}) {
            std::mt19937 random(9);
            for (int t = 0; t < 3; ++t)
                painter->textures.push_back(painter->scene.makeTexture(kSide, kSide, randomTexels(random)));
        }
        // Each case up to its first frame that differs.
        for (int frame = 0; frame < 8; ++frame) {
            c.frame(damaged, frame);
            c.frame(whole, frame);
            const std::vector<uint8_t> drawn = bytes(*damaged.scene.target),
                                       expected = bytes(*whole.scene.target);
            const bool sameStencil = damaged.scene.stencilValues() == whole.scene.stencilValues();
            const bool sameTarget = bytes(*damaged.renderTarget) == bytes(*whole.renderTarget);
            EXPECT_EQ(drawn, expected) << c.what << ", frame " << frame << ": first difference at "
                                       << firstDifference(drawn, expected);
            EXPECT_TRUE(sameStencil) << c.what << ", frame " << frame << ": the stencil differs";
            EXPECT_TRUE(sameTarget) << c.what << ", frame " << frame << ": the render target differs";
            if (drawn != expected || !sameStencil || !sameTarget)
                break;
        }
    }
}

using mtl::detail::DamageRegion;
using mtl::detail::DrawPiece;
using mtl::detail::PixelRect;

constexpr int32_t kWindow = 1024;

// The pixels of the rectangles, by brute force.
std::vector<bool> pixelsOf(const std::vector<PixelRect>& rects) {
    std::vector<bool> pixels(size_t(kWindow) * kWindow);
    for (const PixelRect& rect : rects)
        for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, kWindow); ++y)
            for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, kWindow); ++x)
                pixels[size_t(y) * kWindow + size_t(x)] = true;
    return pixels;
}

// The region's pixels, read by its runs, which must keep apart.
std::vector<bool> pixelsOf(const DamageRegion& region) {
    std::vector<bool> pixels(size_t(kWindow) * kWindow);
    for (int32_t y = 0; y < kWindow; ++y) {
        int32_t end = INT32_MIN;
        for (const mtl::detail::ColumnRun& run : region.runs(y)) {
            EXPECT_GT(run.left, end) << "row " << y;
            EXPECT_LT(run.left, run.right) << "row " << y;
            end = run.right;
            for (int32_t x = run.left; x < run.right; ++x)
                pixels[size_t(y) * kWindow + size_t(x)] = true;
        }
    }
    return pixels;
}

DamageRegion damageOf(const std::vector<DrawPiece>& before, const std::vector<DrawPiece>& after) {
    DamageRegion region;
    region.reset(kWindow, kWindow);
    mtl::detail::damageBetween(before, after, region);
    return region;
}

// Small sprites on a grid of 10 a row, 40 pixels apart.
std::vector<DrawPiece> gridPieces(size_t count) {
    std::vector<DrawPiece> pieces;
    for (size_t i = 0; i < count; ++i) {
        const int32_t x = int32_t(i % 10) * 40, y = int32_t(i / 10) * 40;
        pieces.push_back({i + 1, {x, y, x + 8, y + 8}});
    }
    return pieces;
}

TEST(DamagedFrames, PiecesAddedOrRemovedDamageOnlyThemselves) {
    const std::vector<DrawPiece> before = gridPieces(100);
    const DrawPiece added{1000, {3, 300, 13, 310}};
    struct Case {
        const char* what;
        std::vector<DrawPiece> after;
        int64_t area;
    };
    std::vector<Case> cases;
    cases.push_back({"one added", before, 100});
    cases.back().after.insert(cases.back().after.begin() + 50, added);
    cases.push_back({"one removed", before, 64});
    cases.back().after.erase(cases.back().after.begin() + 30);
    // As many pieces as before, those between them one place off.
    cases.push_back({"one removed, one added further on", before, 64 + 100});
    cases.back().after.erase(cases.back().after.begin() + 30);
    cases.back().after.insert(cases.back().after.begin() + 50, added);
    cases.push_back({"two removed, one added, one changed", before, 64 * 3 + 100});
    cases.back().after.erase(cases.back().after.begin() + 80);
    cases.back().after.erase(cases.back().after.begin() + 20);
    cases.back().after.insert(cases.back().after.begin() + 40, added);
    cases.back().after[60].key = 2000;
    for (const Case& c : cases)
        EXPECT_EQ(damageOf(before, c.after).area(), c.area) << c.what;
}

// However many pieces change, the region is exactly their union, and its
// rectangles cover it exactly.
TEST(DamagedFrames, TheRegionIsTheUnionOfTheChangedPieces) {
    // Puffs of smoke of a dozen sprites each, every sprite drifting by a
    // pixel, and a grid of a thousand small sprites that all changed.
    std::mt19937 random(3);
    std::vector<DrawPiece> before, after;
    std::vector<PixelRect> changed;
    for (int puff = 0; puff < 30; ++puff) {
        const int32_t px = int32_t(random() % 950), py = int32_t(random() % 950);
        for (int i = 0; i < 12; ++i) {
            const int32_t x = px + int32_t(random() % 20), y = py + int32_t(random() % 20),
                          side = 18 + int32_t(random() % 8);
            before.push_back({before.size() + 1, {x, y, x + side, y + side}});
            after.push_back({after.size() + 100000, {x - 1, y - 1, x + side - 1, y + side - 1}});
            changed.push_back(before.back().bounds);
            changed.push_back(after.back().bounds);
        }
    }
    for (DrawPiece piece : gridPieces(1000)) {
        before.push_back(piece);
        piece.key += 500000;
        after.push_back(piece);
        changed.push_back(piece.bounds);
    }
    const DamageRegion region = damageOf(before, after);
    const std::vector<bool> expected = pixelsOf(changed);
    EXPECT_EQ(pixelsOf(region), expected);
    EXPECT_EQ(pixelsOf(region.rects()), expected);
    EXPECT_EQ(region.area(), std::count(expected.begin(), expected.end(), true));
    const std::vector<PixelRect>& rects = region.rects();
    for (size_t i = 0; i + 1 < rects.size(); ++i)
        EXPECT_LE(rects[i].top, rects[i + 1].top) << i;
}

// A turned sprite damages the rows of its outline, not its bounding box,
// and every pixel the rasterizer draws of it lies within them.
TEST(DamagedFrames, TurnedSpritesDamageTheirOutline) {
    Scene scene(96, 96, false);
    scene.begin({0, 0, 0, 0});
    scene.setBlendMode(0);
    const float c = 48, r = 40, angle = 0.6f;
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const float a = angle + float(i) * 1.5707964f;
        corners[i] = {c + r * std::cos(a), c + r * std::sin(a)};
    }
    // Top left, top right, bottom left, bottom right of the turned square.
    auto vertex = [](glm::vec2 p, float u, float v) { return SpriteVertex{p.x, p.y, u, v, 1, 1, 1, 1}; };
    const SpriteVertex tl = vertex(corners[0], 0, 0), tr = vertex(corners[1], 1, 0), bl = vertex(corners[3], 0, 1),
                       br = vertex(corners[2], 1, 1);
    scene.triangles({tl, tr, bl, bl, tr, br});
    scene.finish();

    DrawPiece piece{1, {0, 0, 96, 96}};
    piece.corners = 4;
    for (int i = 0; i < 4; ++i) {
        piece.cornerX[i] = corners[i].x;
        piece.cornerY[i] = corners[i].y;
    }
    DamageRegion region;
    region.reset(96, 96);
    mtl::detail::markPiece(piece, region);
    region.seal();
    int64_t drawn = 0;
    for (uint32_t y = 0; y < 96; ++y)
        for (uint32_t x = 0; x < 96; ++x) {
            if (scene.pixel(x, y)[3] == 0)
                continue;
            ++drawn;
            const auto runs = region.runs(int32_t(y));
            EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [x](const auto& run) {
                return int32_t(x) >= run.left && int32_t(x) < run.right;
            })) << x << ", " << y;
        }
    // The square's area, 2 r², within a pixel of its edges; the region a
    // pixel or two wider a row each way, far less than the bounding box.
    EXPECT_NEAR(double(drawn), 2.0 * r * r, 8.0 * r);
    EXPECT_LT(region.area(), drawn + 8 * 96);
}

// A text that is not turned, moving by a pixel, damages its rectangle then
// and now in one step, however little of it its glyphs ink, and frames drawn
// so keep the bytes of frames drawn whole.
TEST(DamagedFrames, AMovingTextDamagesItsRectangle) {
    // Two glyphs of 6 × 6 texels at the ends of a 64 × 8 line.
    std::vector<uint8_t> line(64 * 8 * 4, 0);
    for (uint32_t y = 1; y < 7; ++y)
        for (const uint32_t x0 : {1u, 57u})
            for (uint32_t x = x0; x < x0 + 6; ++x)
                for (int c = 0; c < 4; ++c)
                    line[(y * 64 + x) * 4 + size_t(c)] = 200;
    std::vector<uint8_t> ground(4 * 4 * 4);
    for (size_t i = 0; i < ground.size(); ++i)
        ground[i] = uint8_t(i % 4 == 3 ? 255 : 40 + i * 3);
    Painter damaged(1), whole(1);
    whole.scene.device->setDrawsDamageOnly(false);
    for (Painter* painter : {&damaged, &whole}) {
        painter->textures.push_back(painter->scene.makeTexture(64, 8, line));
        painter->textures.push_back(painter->scene.makeTexture(4, 4, ground));
    }
    const auto frame = [](Painter& painter, float x) {
        Scene& scene = painter.scene;
        scene.begin({0, 0, 0, 1});
        scene.setBlendMode(0);
        scene.setTexture(painter.textures[1]);
        painter.quad(0, 0, float(kWidth), float(kHeight));
        scene.setTexture(painter.textures[0]);
        painter.quad(x, 20, x + 64, 28);
        scene.finish();
    };
    for (int f = 0; f < 3; ++f) {
        const uint64_t before = damaged.scene.device->count(mtl::Stat::RedrawnChainPixels);
        frame(damaged, 10 + float(f));
        frame(whole, 10 + float(f));
        EXPECT_EQ(Painter::bytesOf(*damaged.scene.target), Painter::bytesOf(*whole.scene.target)) << "frame " << f;
        // The line's box, 64 × 8, then and a pixel further on, two pixels
        // wider each way for the rasterizer's rounding, and a column more
        // where a position's rounding reaches past a whole pixel.
        if (f > 0) {
            const uint64_t redrawn = damaged.scene.device->count(mtl::Stat::RedrawnChainPixels) - before;
            EXPECT_GE(redrawn, uint64_t(2 + 64 + 1 + 2) * (2 + 8 + 2)) << "frame " << f;
            EXPECT_LE(redrawn, uint64_t(2 + 64 + 1 + 2 + 2) * (2 + 8 + 2)) << "frame " << f;
        }
    }
}

// A turned, fading puff damages around its ink, not its whole outline:
// turning and growing a little each frame, a soft disc with clear corners
// redraws well under what the same puff of ink to its edges does, and
// frames drawn so keep the bytes of frames drawn whole.
TEST(DamagedFrames, ATurnedPuffDamagesAroundItsInk) {
    constexpr uint32_t kCell = 32;
    auto puff = [](bool clearCorners) {
        std::vector<uint8_t> texels(kCell * kCell * 4, 0);
        for (uint32_t y = 0; y < kCell; ++y)
            for (uint32_t x = 0; x < kCell; ++x) {
                const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
                const float fall = 1.0f - (dx * dx + dy * dy) / (10.0f * 10.0f);
                const float alpha = clearCorners ? std::max(0.0f, fall) : std::max(0.1f, fall);
                uint8_t* texel = &texels[(y * kCell + x) * 4];
                texel[0] = texel[1] = texel[2] = 230;
                texel[3] = uint8_t(std::lround(200.0f * alpha));
            }
        return texels;
    };
    std::vector<uint8_t> ground(4 * 4 * 4);
    for (size_t i = 0; i < ground.size(); ++i)
        ground[i] = uint8_t(i % 4 == 3 ? 255 : 60 + i * 5);
    uint64_t redrawn[2] = {};
    for (const bool clearCorners : {true, false}) {
        Painter damaged(1), whole(1);
        whole.scene.device->setDrawsDamageOnly(false);
        for (Painter* painter : {&damaged, &whole}) {
            painter->textures.push_back(painter->scene.makeTexture(kCell, kCell, puff(clearCorners)));
            painter->textures.push_back(painter->scene.makeTexture(4, 4, ground));
        }
        const auto frame = [](Painter& painter, int f) {
            Scene& scene = painter.scene;
            scene.begin({0, 0, 0, 1});
            scene.encoder->setFragmentSamplerState(painter.linear, 0);
            scene.setBlendMode(0);
            scene.setTexture(painter.textures[1]);
            painter.quad(0, 0, float(kWidth), float(kHeight));
            scene.setTexture(painter.textures[0]);
            const float side = 40.0f + float(f);
            turnedQuad(painter, 48 - side / 2, 32 - side / 2, side, side, 20.0f + 7.0f * float(f));
            scene.finish();
        };
        for (int f = 0; f < 4; ++f) {
            const uint64_t before = damaged.scene.device->count(mtl::Stat::RedrawnChainPixels);
            frame(damaged, f);
            frame(whole, f);
            EXPECT_EQ(Painter::bytesOf(*damaged.scene.target), Painter::bytesOf(*whole.scene.target))
                << (clearCorners ? "clear corners, " : "inked corners, ") << "frame " << f;
            if (f > 0)
                redrawn[clearCorners ? 0 : 1] += damaged.scene.device->count(mtl::Stat::RedrawnChainPixels) - before;
        }
    }
    EXPECT_GT(redrawn[0], 0u);
    EXPECT_LT(double(redrawn[0]), 0.8 * double(redrawn[1]));
}

// A pass that samples the frame between its passes, as a popup's blur
// captures the page under it: the passes before it are drawn only where
// they changed, and what they left is kept, so the next frames, whose
// overlay fades over the same page, copy the page instead of drawing it.
TEST(DamagedFrames, APageSampledUnderAnOverlayIsCopiedThen) {
    Painter damaged(1), whole(1);
    whole.scene.device->setDrawsDamageOnly(false);
    std::mt19937 random(5);
    const std::vector<uint8_t> texels = randomTexels(random);
    for (Painter* painter : {&damaged, &whole})
        painter->textures.push_back(painter->scene.makeTexture(kSide, kSide, texels));
    // Frame 0 draws the page alone, frame 1 samples it, and frames from 2
    // on fade an overlay over it.
    const auto frame = [](Painter& painter, int f) {
        Scene& scene = painter.scene;
        scene.begin({0, 0, 0, 1});
        scene.setTexture(painter.textures[0]);
        scene.setBlendMode(0);
        for (int i = 0; i < 40; ++i)
            painter.quad(float(i % 10) * 9, float(i / 10) * 15, float(i % 10) * 9 + 14, float(i / 10) * 15 + 14);
        if (f == 1) {
            scene.switchTo(painter.renderTarget, false, false, mtl::ClearColor{0, 0, 0, 0});
            scene.setTexture(scene.target);
            painter.quad(0, 0, float(kTarget), float(kTarget));
        }
        if (f == 0) {
            scene.finish();
            return;
        }
        scene.switchTo(scene.target, false);
        scene.setTexture(f == 1 ? painter.renderTarget : painter.textures[0]);
        const float alpha = 0.2f + 0.1f * float(f);
        const SpriteVertex tl{0, 0, 0, 0, 1, 1, 1, alpha}, tr{float(kWidth), 0, 1, 0, 1, 1, 1, alpha};
        const SpriteVertex bl{0, float(kHeight), 0, 1, 1, 1, 1, alpha},
            br{float(kWidth), float(kHeight), 1, 1, 1, 1, 1, alpha};
        painter.triangles({tl, tr, bl, bl, tr, br});
        scene.finish();
    };
    for (int f = 0; f < 5; ++f) {
        const uint64_t copied = damaged.scene.device->count(mtl::Stat::BasePixels);
        const uint64_t fragments = damaged.scene.device->count(mtl::Stat::Fragments);
        const uint64_t wholeFragments = whole.scene.device->count(mtl::Stat::Fragments);
        frame(damaged, f);
        frame(whole, f);
        EXPECT_EQ(Painter::bytesOf(*damaged.scene.target), Painter::bytesOf(*whole.scene.target)) << "frame " << f;
        if (f < 2)
            continue;
        // The page copied whole, the overlay alone drawn.
        EXPECT_EQ(damaged.scene.device->count(mtl::Stat::BasePixels) - copied, uint64_t(kWidth) * kHeight)
            << "frame " << f;
        EXPECT_EQ(damaged.scene.device->count(mtl::Stat::Fragments) - fragments, uint64_t(kWidth) * kHeight)
            << "frame " << f;
        EXPECT_GT(whole.scene.device->count(mtl::Stat::Fragments) - wholeFragments, 2u * kWidth * kHeight);
    }
}

// A sprite that moves under an opaque one drawn after it, the same in
// every frame, changes no pixel there: only what shows of it is damage.
TEST(DamagedFrames, ASpriteUnderAnOpaqueOneDamagesWhatShowsOfIt) {
    Painter damaged(1), whole(1);
    whole.scene.device->setDrawsDamageOnly(false);
    std::mt19937 random(7);
    std::vector<uint8_t> opaque = randomTexels(random);
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    const std::vector<uint8_t> texels = randomTexels(random);
    for (Painter* painter : {&damaged, &whole}) {
        painter->textures.push_back(painter->scene.makeTexture(kSide, kSide, texels));
        painter->textures.push_back(painter->scene.makeTexture(kSide, kSide, opaque));
    }
    // The mover's last frame reaches out from under the cover.
    const float moves[] = {22, 24, 26, 46};
    const auto frame = [](Painter& painter, float x) {
        Scene& scene = painter.scene;
        scene.begin({0, 0, 0, 1});
        scene.setBlendMode(0);
        scene.setTexture(painter.textures[0]);
        painter.quad(0, 0, float(kWidth), float(kHeight));
        painter.quad(x, 20, x + 8, 28);
        scene.setTexture(painter.textures[1]);
        painter.quad(10, 10, 50, 40);
        scene.finish();
    };
    for (size_t f = 0; f < std::size(moves); ++f) {
        const uint64_t redrawn = damaged.scene.device->count(mtl::Stat::RedrawnChainPixels);
        frame(damaged, moves[f]);
        frame(whole, moves[f]);
        EXPECT_EQ(Painter::bytesOf(*damaged.scene.target), Painter::bytesOf(*whole.scene.target)) << "frame " << f;
        const uint64_t drawn = damaged.scene.device->count(mtl::Stat::RedrawnChainPixels) - redrawn;
        if (f == 1 || f == 2)
            EXPECT_EQ(drawn, 0u) << "frame " << f;
        if (f == 3)
            EXPECT_GT(drawn, 0u);
    }
}

} // namespace
} // namespace damage_test
