// Whole frames of sprites through the walk and the command execution, checked
// in pixels: clips, hidden ranges, layer scales, render-target ranges, masks
// and passes, and the draw counts the frame reports.
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteMesh.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBatcher.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr graphics_test::Pixel kRedPixel{255, 0, 0, 255};
constexpr graphics_test::Pixel kWhitePixel{255, 255, 255, 255};

class SpriteFrames : public graphics_test::SpriteScene {
protected:
    RenderPass* pass(uint8_t source, uint8_t dest, uint8_t clearMode, int blendMode = BM_ALPHA) {
        auto* p = new RenderPass;
        p->source = source;
        p->dest = dest;
        p->clearMode = clearMode;
        p->blendMode = blendMode;
        return p;
    }
    double current(int stat) { return r->getFrameStats().getCurrent(stat); }
};

TEST_F(SpriteFrames, NestedClipsIntersectAndCloseByLayer) {
    backdrop();
    const float a[4] = {8, 8, 32, 32}, b[4] = {24, 24, 32, 32};
    r->addClipRect(0, 100, a, false);
    r->addClipRect(10, 20, b, false);
    add(15, {0, 0, 64, 64}, kRed);
    add(30, {0, 0, 16, 64}, kBlue);
    add(200, {0, 56, 64, 8}, kWhite);
    const auto image = frame();
    expectNear(at(image, 30, 30), kRedPixel, "inside both");
    expectNear(at(image, 50, 50), kGrey, "B's sprite outside A");
    expectNear(at(image, 12, 30), {0, 0, 255, 255}, "after layer 20: A's test again");
    expectNear(at(image, 4, 30), kGrey, "outside A");
    expectNear(at(image, 4, 60), kWhitePixel, "after layer 100: no stencil");
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);
}

TEST_F(SpriteFrames, ClipsHoldWhereEncodersRestartOrSpritesFaceAway) {
    struct Case {
        const char* name;
        std::function<void()> scene;
    };
    const Case cases[] = {
        // Still open when the walk ends: the present must not be clipped.
        {"open at the end",
         [&] {
             add(6, {0, 0, 64, 64}, kRed);
         }},
        // A sprite with passes switches targets, so new encoders start.
        {"after a sprite with passes",
         [&] {
             add(5, {30, 30, 8, 8}, kWhite)->addPass(pass(RenderPass::Main, RenderPass::Offscreen1, 0));
             add(6, {0, 0, 64, 64}, kRed);
         }},
        // A negative scale turns the quad's triangles away from the viewer.
        {"mirrored by scale",
         [&] {
             add(6, {0, 0, 64, 64}, kRed)->setScale({-1.0f, 1.0f});
         }},
    };
    for (const Case& c : cases) {
        backdrop();
        const float rect[4] = {8, 8, 16, 16};
        const int clip = r->addClipRect(0, 100, rect, false);
        c.scene();
        const auto image = frame();
        expectNear(at(image, 12, 12), kRedPixel, std::string(c.name) + ": inside");
        expectNear(at(image, 40, 40), kGrey, std::string(c.name) + ": outside");
        EXPECT_EQ(count(mtl::Stat::Faults), 0u) << c.name;
        r->removeClipRect(clip);
        while (!sprites.empty())
            remove(sprites.back());
    }
}

TEST_F(SpriteFrames, ScreenSpaceClipsAndSpritesFollowTheCamera) {
    // After the first frame, which centres the camera, the screen's top-left
    // corner moves to world (100, 0).
    frame();
    r->getCamera2D().setPosition({132, 32});
    const float rect[4] = {8, 8, 16, 16};
    r->addClipRect(0, 10, rect, true);
    add(5, {0, 0, 64, 64}, kRed)->addFlag(SPRITE_FLAG_CAMERA);
    add(6, {100, 40, 8, 8}, kWhite);
    const auto image = frame();
    expectNear(at(image, 12, 12), kRedPixel, "inside the clip");
    expectNear(at(image, 40, 12), {0, 0, 0, 255}, "outside the clip");
    expectNear(at(image, 4, 44), {0, 0, 0, 255}, "a world sprite outside the clip");
}

TEST_F(SpriteFrames, MirroredSpriteAtTheScreenEdgeIsNotCulled) {
    backdrop();
    // Mirrored about its centre, the quad's first corner lies beyond the screen.
    add(0, {40, 40, 40, 20}, kRed)->setScale({-1.0f, 1.0f});
    expectNear(at(frame(), 50, 50), kRedPixel, "visible part");
}

TEST_F(SpriteFrames, HiddenRangesSkipTheirLayers) {
    struct Case {
        std::vector<std::pair<int, int>> hidden;
        std::vector<int> layers;
        std::vector<bool> drawn;
    };
    const Case cases[] = {
        {{{0, 5}, {7, 10}}, {3, 8, 11}, {false, false, true}},
        {{{0, 5}, {7, 8}}, {3, 8, 8}, {false, false, false}},
    };
    for (const Case& c : cases) {
        backdrop();
        std::vector<int> ids;
        for (const auto& [lo, hi] : c.hidden)
            ids.push_back(r->addHiddenLayers(lo, hi));
        for (size_t i = 0; i < c.layers.size(); ++i)
            add(c.layers[i], {16.0f * i, 0, 16, 64}, kWhite);
        const auto image = frame();
        for (size_t i = 0; i < c.layers.size(); ++i)
            expectNear(at(image, uint32_t(16 * i + 8), 32), c.drawn[i] ? kWhitePixel : kGrey,
                       "sprite on layer " + std::to_string(c.layers[i]));
        for (int id : ids)
            r->removeHiddenLayers(id);
        while (!sprites.empty())
            remove(sprites.back());
    }
}

TEST_F(SpriteFrames, LayerScaleMultipliesPositionsOnItsLayers) {
    backdrop();
    r->addLayerScale(10, 20, 2.0f);
    add(15, {10, 5, 10, 10}, kWhite);
    add(25, {44, 44, 10, 10}, kRed);
    const auto image = frame();
    expectNear(at(image, 20, 10), kWhitePixel, "scaled top left");
    expectNear(at(image, 39, 29), kWhitePixel, "scaled bottom right");
    expectNear(at(image, 19, 10), kGrey, "left of the scaled sprite");
    expectNear(at(image, 40, 29), kGrey, "right of the scaled sprite");
    expectNear(at(image, 44, 44), kRedPixel, "after the range: unscaled");

    // Off screen, so culled, but the corners are computed first.
    Sprite* far = add(15, {100, 50, 10, 10}, kWhite);
    engineFrame([&] {
        r->_updateLayerScales(15);
        for (bool ownScale : {false, true}) {
            SpriteQuad quad;
            EXPECT_FALSE(r->_computeSpriteQuad(quad, far, ownScale));
            EXPECT_EQ(quad.boundsMin, glm::vec2(200, 100));
            EXPECT_EQ(quad.boundsMax, glm::vec2(220, 120));
        }
    });
}

TEST_F(SpriteFrames, RotatedMeshSpriteTurnsAboutItsPosition) {
    // A 20 × 4 strip from the sprite's position; turned by 90° about (100, 0)
    // it covers x 96..100, y 0..20.
    struct MeshVertex {
        float x, y, u, v;
    };
    const MeshVertex strip[6] = {{0, 0, 0, 0}, {20, 0, 1, 0}, {0, 4, 0, 1},
                                 {0, 4, 0, 1}, {20, 0, 1, 0}, {20, 4, 1, 1}};
    Mesh* mesh = mesh::create(strip, 6, PK_TRIANGLES, VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}}));
    MeshSprite* sprite = MeshSprite::create(mesh, white->getTexture(), 0);
    mesh->release();
    SpriteShaderInfo* info = SSISpriteMesh::obtain();
    sprite->setShaderInfo(info);
    info->release();
    sprite->setPosition({100, 0});
    sprite->setRotation(90);
    sprite->setColor(1, 0, 0, 1);
    sprites.push_back(sprite);
    // After the first frame, which reports the screen size and so centres the
    // camera, the screen shows world x 68..132, y -32..32.
    frame();
    r->getCamera2D().setPosition({100, 0});
    const auto image = frame();
    expectNear(at(image, 30, 40), kRedPixel, "turned strip");
    expectNear(at(image, 40, 33), {0, 0, 0, 255}, "where the strip lies unturned");
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);
}

TEST_F(SpriteFrames, AlmostTransparentSpritesAreSkipped) {
    const std::pair<float, double> cases[] = {{0.0005f, 0.0}, {0.001f, 0.0}, {0.002f, 1.0}};
    Sprite* sprite = add(0, {0, 0, 8, 8}, kWhite);
    for (const auto& [alpha, collected] : cases) {
        sprite->setAlpha(alpha);
        frame();
        EXPECT_EQ(current(FrameStats::CollectedSprites), collected) << alpha;
    }
}

TEST_F(SpriteFrames, RenderTargetRangeTakesItsSpritesOnlyWhenReached) {
    struct Case {
        bool spriteInFirstRange;
        bool secondTargetUsed;
    };
    // A pending range whose layers all lie behind the walk blocks those after it.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        backdrop();
        Material* first = renderTargetMaterial(c.spriteInFirstRange ? "first_a" : "first_b");
        Material* second = renderTargetMaterial(c.spriteInFirstRange ? "second_a" : "second_b");
        const int firstId = r->addRenderTarget(10, 20, first);
        const int secondId = r->addRenderTarget(30, 40, second);
        if (c.spriteInFirstRange)
            add(15, {0, 0, 8, 8}, kBlue);
        add(35, {16, 16, 32, 32}, kRed);
        const auto image = frame();
        expectNear(at(image, 32, 32), c.secondTargetUsed ? kGrey : kRedPixel, "the second range's sprite");
        EXPECT_EQ(second->getTexture()->isRTFilled(), c.secondTargetUsed);
        if (c.secondTargetUsed) {
            const auto target = contentOf(second->getTexture());
            expectNear(at(target, 32, 32), kRedPixel, "inside the second target");
            expectNear(at(target, 4, 4), {0, 0, 0, 0}, "the second target cleared to transparent");
        }
        EXPECT_EQ(count(mtl::Stat::Faults), 0u);
        r->removeRenderTarget(firstId);
        r->removeRenderTarget(secondId);
        while (!sprites.empty())
            remove(sprites.back());
    }
}

TEST_F(SpriteFrames, PassesInsideARenderTargetRangeReturnToItsTarget) {
    backdrop();
    Material* target = renderTargetMaterial("range");
    r->addRenderTarget(10, 20, target);
    add(12, {0, 0, 8, 8}, kWhite)->addPass(pass(RenderPass::Main, RenderPass::Offscreen1, 0));
    add(14, {16, 16, 32, 32}, kRed);
    const auto image = frame();
    expectNear(at(image, 32, 32), kGrey, "the range's sprite is not on screen");
    expectNear(at(contentOf(target->getTexture()), 32, 32), kRedPixel, "it is in the range's target");
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);
}

TEST_F(SpriteFrames, MasksLimitTheSpriteToTheirShape) {
    struct Case {
        const char* name;
        glm::vec4 sprite, mask;
        std::vector<std::pair<glm::uvec2, graphics_test::Pixel>> expected;
    };
    const Case cases[] = {
        {"over the sprite", {0, 0, 64, 64}, {16, 16, 32, 32}, {{{32, 32}, kRedPixel}, {{8, 8}, kGrey}}},
        {"not overlapping", {0, 0, 16, 16}, {48, 48, 8, 8}, {{{8, 8}, kGrey}, {{52, 52}, kGrey}}},
        {"off screen", {0, 0, 64, 64}, {100, 100, 8, 8}, {{{8, 8}, kGrey}, {{32, 32}, kGrey}}},
    };
    for (const Case& c : cases) {
        backdrop();
        add(5, c.sprite, kRed)->setMask(mask(5, c.mask));
        const auto image = frame();
        for (const auto& [place, pixel] : c.expected)
            expectNear(at(image, place.x, place.y), pixel, c.name);
        EXPECT_EQ(count(mtl::Stat::Faults), 0u);
        while (!sprites.empty())
            remove(sprites.back());
        masks.clear();
    }
}

TEST_F(SpriteFrames, MaskedAdditiveSpriteAddsByTheMaskAlpha) {
    // Over grey 0.2 with a mask of alpha 0.5: blending by destination alpha
    // gives 1 × 0.5 + 0.2 × 0.5; adding gives 1 × 0.5 + 0.2.
    const std::pair<int, graphics_test::Pixel> cases[] = {{BM_ALPHA, {153, 26, 26, 255}},
                                                          {BM_ADDITIVE, {179, 51, 51, 255}}};
    for (const auto& [blend, expected] : cases) {
        backdrop();
        Sprite* sprite = add(5, {0, 0, 64, 64}, kRed);
        sprite->setBlendMode(blend);
        sprite->setMask(mask(5, {16, 16, 32, 32}, 0.5f));
        const auto image = frame();
        expectNear(at(image, 32, 32), expected, "blend " + std::to_string(blend));
        expectNear(at(image, 8, 8), kGrey, "outside the mask");
        while (!sprites.empty())
            remove(sprites.back());
        masks.clear();
    }
}

TEST_F(SpriteFrames, PassChainClearsOnlyTheTargetsItAsksFor) {
    backdrop();
    Sprite* red = add(1, {16, 16, 16, 16}, kRed);
    Material* own = renderTargetMaterial("own");
    Sprite* sprite = add(5, {8, 8, 32, 32}, kWhite, own);
    // First frame: the screen under the sprite into its own target; the
    // first offscreen target cleared to green around a copy of it.
    sprite->addPass(pass(RenderPass::Main, RenderPass::Own, 0));
    RenderPass* green = pass(RenderPass::Main, RenderPass::Offscreen1, 1);
    green->clearColor[1] = green->clearColor[3] = 255;
    sprite->addPass(green);
    frame();
    EXPECT_EQ(own->getTexture()->getRTWidth(), 32);
    expectNear(at(contentOf(r->getOffscreenRT1()), 50, 50), {0, 255, 0, 255}, "offscreen before");

    remove(red);
    sprite->clearPasses();
    sprite->addPass(pass(RenderPass::Own, RenderPass::Offscreen1, 0));
    sprite->addPass(pass(RenderPass::Offscreen1, RenderPass::Main, 0));
    const auto image = frame();
    const auto offscreen = contentOf(r->getOffscreenRT1());
    expectNear(at(offscreen, 50, 50), {0, 0, 0, 0}, "offscreen cleared to transparent black");
    expectNear(at(offscreen, 20, 20), kRedPixel, "offscreen holds the sprite's own target");
    expectNear(at(image, 20, 20), kRedPixel, "the chain's result on the main target");
    expectNear(at(image, 12, 12), kGrey, "the own target's grey");
    expectNear(at(image, 50, 50), kGrey, "main not cleared");
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);
}

TEST_F(SpriteFrames, PassToOwnNeedsARenderTarget) {
    backdrop();
    add(5, {0, 0, 64, 64}, kRed)->addPass(pass(RenderPass::Main, RenderPass::Own, 0));
    logs().expectLog(checkReport("!\"Attempt to draw to non RT texture!\""));
    expectNear(at(frame(), 32, 32), kGrey, "nothing drawn");
}

TEST_F(SpriteFrames, PassesOnceRunInOneFrameOnly) {
    Sprite* sprite = add(5, {0, 0, 8, 8}, kWhite);
    sprite->addPass(pass(RenderPass::Main, RenderPass::Offscreen1, 0));
    sprite->addFlag(SPRITE_FLAG_PASSES_ONCE);
    frame();
    EXPECT_EQ(current(FrameStats::CollectedSprites), 1.0);
    EXPECT_TRUE(sprite->hasFlag(SPRITE_FLAG_PASSES_DONE));
    EXPECT_FALSE(sprite->hasFlag(SPRITE_FLAG_PASSES_ONCE));
    frame();
    EXPECT_EQ(current(FrameStats::CollectedSprites), 0.0);
}

TEST_F(SpriteFrames, PopOnAnEmptyStencilStackChangesNothing) {
    engineFrame([&] {
        const uint64_t before = count(mtl::Stat::SetDepthStencilState);
        logs().expectLog(checkReport("!mRS.stencilStateStack.empty()"));
        r->_popStencil();
        logs().expectLog(checkReport("!mRS.stencilStateStack.empty()"));
        r->_setStencil(SF_EQUAL, SO_KEEP, 255);
        EXPECT_EQ(count(mtl::Stat::SetDepthStencilState), before);
        EXPECT_TRUE(r->getRenderState().stencilStateStack.empty());
    });
}

TEST_F(SpriteFrames, DeviceDrawsMatchTheFrameStatistics) {
    Material* blue = solidMaterial("blue", 0xFFFF0000u);
    frame();
    const uint64_t emptyFrameDraws = count(mtl::Stat::DrawCalls);
    struct Case {
        bool batcher;
        double drawSprites, batchedSprites;
    };
    for (const Case c : {Case{false, 3, 0}, Case{true, 2, 1}}) {
        r->getCommandBatcher()->setEnabled(c.batcher);
        // Two sprites of one texture, apart, then one of another texture.
        add(1, {0, 0, 8, 8}, kWhite);
        add(2, {40, 40, 8, 8}, kRed);
        add(3, {20, 0, 8, 8}, kWhite, blue);
        const uint64_t before = count(mtl::Stat::DrawCalls);
        const auto image = frame();
        EXPECT_EQ(current(FrameStats::DrawSprites), c.drawSprites) << c.batcher;
        EXPECT_EQ(current(FrameStats::BatchedSprites), c.batchedSprites) << c.batcher;
        EXPECT_EQ(count(mtl::Stat::DrawCalls) - before - emptyFrameDraws, uint64_t(c.drawSprites))
            << c.batcher;
        expectNear(at(image, 4, 4), kWhitePixel, "first sprite");
        expectNear(at(image, 44, 44), kRedPixel, "second sprite");
        while (!sprites.empty())
            remove(sprites.back());
    }
}

} // namespace
