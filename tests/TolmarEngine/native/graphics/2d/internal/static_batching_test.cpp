#include "TolmarEngine/native/graphics/2d/internal/static_batching.h"

#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace static_batching_test {

using test_support::logs;

class StaticBatching : public graphics_test::SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        static_batching::testing::resetCounts();
    }
    // A batched tile of the white material at x, y, 8 × 8.
    Sprite* tile(int layer, float x, float y, const glm::vec4& colour = {1, 0, 0, 1}) {
        Sprite* sprite = add(layer, {x, y, 8, 8}, colour);
        sprite->setStaticBatching(true);
        return sprite;
    }
    static unsigned batches() { return static_batching::testing::numBatches(); }
    static int built() { return static_batching::testing::counts().built; }
    static const MeshSprite* batchSprite(unsigned i) { return static_batching::testing::batchAt(i)->sprite; }
    static const static_batching::Batch* batchOf(const Sprite* sprite) {
        return sprite->getStaticBatching()->batch;
    }
};

TEST_F(StaticBatching, CompatibleSpritesShareOneMeshAndAnotherBlendModeGetsItsOwn) {
    Sprite* a = tile(0, 0, 0);
    tile(0, 10, 0);
    tile(0, 20, 0);
    Sprite* other = add(0, {30, 0, 8, 8}, {0, 1, 0, 1});
    other->setBlendMode(BM_ADDITIVE);
    other->setStaticBatching(true);
    frame();

    ASSERT_EQ(batches(), 2u);
    const static_batching::Batch* three = batchOf(a);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->numSprites, 3);
    EXPECT_EQ(three->sprite->getMesh()->getVertexCount(), 18u);
    EXPECT_EQ(three->sprite->getMesh()->getIndexCount(), 0u);
    EXPECT_NE(batchOf(other), three);
    EXPECT_EQ(batchOf(other)->numSprites, 1);
    EXPECT_EQ(three->sprite->getShaderInfo()->getType(), SSIT_BATCHING);
}

TEST_F(StaticBatching, OnlyMovesBeyondTheToleranceRebuildAndOnlyTheirBatch) {
    Sprite* a = tile(0, 0, 0);
    tile(0, 10, 0);
    Sprite* b = tile(1, 0, 20);
    frame();
    ASSERT_EQ(built(), 2);
    const static_batching::Batch* other = batchOf(b);

    a->setPosition({0.0005f, 0.0f});
    frame();
    EXPECT_EQ(built(), 2);

    a->setPosition({0.0105f, 0.0f});
    frame();
    EXPECT_EQ(built(), 3);
    EXPECT_EQ(batchOf(b), other);
    EXPECT_EQ(batches(), 2u);
}

TEST_F(StaticBatching, AHiddenSpriteJoinsTheRunWithoutAQuad) {
    Sprite* a = tile(0, 0, 0);
    Sprite* hidden = tile(0, 10, 0);
    Sprite* c = tile(0, 20, 0);
    hidden->setVisible(false);
    frame();
    ASSERT_EQ(batches(), 1u);
    EXPECT_EQ(batchOf(a), batchOf(c));
    EXPECT_EQ(batchOf(a)->numSprites, 2);
    EXPECT_EQ(batchOf(a)->sprite->getMesh()->getVertexCount(), 12u);
    EXPECT_EQ(batchOf(hidden), nullptr);
}

TEST_F(StaticBatching, RemovingRebuildsItsBatchAndAddingMarksTheNeighbours) {
    Sprite* a = tile(0, 0, 0);
    Sprite* b = tile(0, 10, 0);
    Sprite* blended = add(0, {20, 0, 8, 8}, {0, 1, 0, 1});
    blended->setBlendMode(BM_ADDITIVE);
    blended->setStaticBatching(true);
    frame();
    ASSERT_EQ(built(), 2);
    const static_batching::Batch* kept = batchOf(blended);

    b->setStaticBatching(false);
    frame();
    EXPECT_EQ(built(), 3);
    EXPECT_EQ(batchOf(blended), kept);
    EXPECT_EQ(batchOf(a)->numSprites, 1);

    Sprite* d = tile(0, 30, 0);
    frame();
    EXPECT_EQ(batchOf(d), batchOf(a));
    EXPECT_EQ(batchOf(a)->numSprites, 2);
    EXPECT_EQ(batches(), 2u);
}

TEST_F(StaticBatching, DrawsDropToTheNumberOfBatchesAndThePictureStaysTheSame) {
    backdrop();
    std::vector<Sprite*> tiles;
    Material* blue = solidMaterial("blue", 0xFFFF0000u);
    for (int i = 0; i < 12; ++i) {
        // Alternating textures, so unbatched tiles cannot share a draw; tiles
        // do not overlap, as batching reorders the textures within a layer.
        Sprite* sprite = add(0, {float(i % 4) * 12 + 2, float(i / 4) * 12 + 2, 8, 8},
                             {1, 1, float(i) / 12, 1}, i % 2 ? blue : nullptr);
        sprite->setRotation(float(i * 3));
        tiles.push_back(sprite);
    }
    frame();
    const uint64_t before = count(mtl::Stat::DrawCalls);
    const png_io::Image plain = frame();
    const uint64_t unbatched = count(mtl::Stat::DrawCalls) - before;

    for (Sprite* sprite : tiles)
        sprite->setStaticBatching(true);
    frame();
    const uint64_t start = count(mtl::Stat::DrawCalls);
    const png_io::Image batched = frame();
    const uint64_t draws = count(mtl::Stat::DrawCalls) - start;

    EXPECT_EQ(batches(), 2u);
    EXPECT_EQ(draws, unbatched - tiles.size() + batches());
    ASSERT_EQ(plain.width, batched.width);
    for (uint32_t y = 0; y < plain.height; ++y)
        for (uint32_t x = 0; x < plain.width; ++x)
            ASSERT_EQ(at(plain, x, y), at(batched, x, y)) << "at " << x << ", " << y;
}

TEST_F(StaticBatching, ShutdownWithLiveBatchesReportsOnlyTheGamesSprites) {
    tile(0, 0, 0);
    tile(0, 10, 0);
    frame();
    ASSERT_EQ(batches(), 1u);
    const int live = Sprite::getNumObtained();
    // The batch sprite is the module's own; only the game's two are forgotten.
    EXPECT_EQ(live, 3);
    logs().expectLog("Forgotten sprites found!");
    sprites.clear(); // the shutdown ends them
    Sprite::shutdown();
    EXPECT_TRUE(logs().contains("count: 2"));
    EXPECT_EQ(Sprite::getNumObtained(), 0);
    EXPECT_EQ(batches(), 0u);
    Sprite::init();
}

} // namespace static_batching_test
