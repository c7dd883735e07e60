#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBuffer.h"

#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBatcher.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

class CommandBuffer : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        red = Texture::create(TF_RGBA8888, 8, 8, 0u, "red");
        blue = Texture::create(TF_RGBA8888, 8, 8, 0u, "blue");
        buffer.setMode(RenderCommandBuffer::modeCommandCreation);
    }
    void TearDown() override {
        red->release();
        blue->release();
        RenderFixture::TearDown();
    }

    // A sprite command as the walk records it, with corners (x, y)..(x + size, y + size).
    DrawSpriteCommand& sprite(Texture* texture, float x, float y, float size = 10.0f, int blend = 0) {
        DrawSpriteCommand& ds = buffer.addDrawSprite();
        const glm::vec2 corners[4] = {{x, y}, {x + size, y}, {x, y + size}, {x + size, y + size}};
        for (int i = 0; i < 4; ++i)
            ds.quad[i] = {corners[i], glm::vec2(0.0f), glm::vec4(1.0f)};
        ds.boundsMin = {x, y};
        ds.boundsSize = {size, size};
        ds.vertsCapacity = 6;
        ds.texture = texture;
        ds.shaderInfo = r->getDefaultSSI();
        ds.blendMode = uint8_t(blend);
        return ds;
    }
    void batchAndExecute() {
        batcher.batchSprites(&buffer, glm::vec2(0.0f), glm::vec2(64.0f));
        buffer.setMode(RenderCommandBuffer::modeCommandExecution);
    }
    std::vector<int> types() {
        std::vector<int> out;
        for (RenderCommand* c = buffer.begin(); c != buffer.end(); ++c)
            out.push_back(c->type);
        return out;
    }

    Texture* red = nullptr;
    Texture* blue = nullptr;
    RenderCommandBuffer buffer;
    RenderCommandBatcher batcher;
};

TEST_F(CommandBuffer, RefusesUnknownModeAndFillsNothingWhenEmpty) {
    logs().expectLog(checkReport("mode < numModes"));
    buffer.setMode(3);
    EXPECT_EQ(buffer.getMode(), RenderCommandBuffer::modeCommandCreation);

    buffer.setMode(RenderCommandBuffer::modeCommandExecution);
    unsigned bytes = 99;
    buffer.getVertexBuffer(&bytes);
    EXPECT_EQ(bytes, 0u);
    logs().expectLog(checkReport("!\"Invalid command index!\""));
    EXPECT_EQ(buffer.getCommand(0), nullptr);
}

TEST_F(CommandBuffer, LaysOutSixVerticesPerSprite) {
    sprite(red, 0, 0);
    buffer.addClipRect().on = true;
    sprite(blue, 20, 0);
    sprite(red, 40, 0);
    buffer.setMode(RenderCommandBuffer::modeCommandExecution);

    unsigned bytes = 0;
    const SpriteVertex* vertices = buffer.getVertexBuffer(&bytes);
    EXPECT_EQ(bytes, 18u * 32u);
    EXPECT_EQ(buffer.getCommandCount(RenderCommand::tDrawSprite), 3u);
    EXPECT_EQ(buffer.getCommandCount(RenderCommand::tClipRect), 1u);
    EXPECT_EQ(buffer.getCommandCount(7), 0u);
    const unsigned sprites[] = {0, 2, 3};
    for (unsigned i = 0; i < 3; ++i) {
        const DrawSpriteCommand& ds = buffer.getCommand(sprites[i])->drawSprite;
        EXPECT_EQ(ds.firstVertex, 6 * i);
        EXPECT_EQ(ds.vertsCount, 6u);
        EXPECT_EQ(ds.vertices, vertices + 6 * i);
    }
    // Top left, top right, bottom left, bottom left, top right, bottom right.
    const glm::vec2 expected[6] = {{20, 0}, {30, 0}, {20, 10}, {20, 10}, {30, 0}, {30, 10}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vertices[6 + i].position, expected[i]) << i;

    buffer.setMode(RenderCommandBuffer::modeIdle);
    EXPECT_EQ(buffer.getCommandCount(RenderCommand::tDrawSprite), 0u);
}

TEST_F(CommandBuffer, BatcherIsOffUnlessSwitchedOn) {
    sprite(red, 0, 0);
    sprite(red, 40, 40);
    batchAndExecute();
    EXPECT_EQ(types(), (std::vector<int>{RenderCommand::tDrawSprite, RenderCommand::tDrawSprite}));
}

TEST_F(CommandBuffer, BatcherMergesOnlyWhatKeepsTheOrder) {
    // On 64 × 64 the grid is 4 × 4 cells, so neighbours closer than about 20 units share one.
    enum Between { Nothing, BlueApart, BlueOverlapping, Clip };
    struct Case {
        const char* name;
        Between between;
        int secondBlend;
        std::vector<int> expected;
    };
    constexpr int D = RenderCommand::tDrawSprite, N = RenderCommand::tNone, C = RenderCommand::tClipRect;
    const Case cases[] = {
        {"nothing between", Nothing, 0, {D, N}},
        {"other texture apart", BlueApart, 0, {D, D, N}},
        {"other texture overlapping", BlueOverlapping, 0, {D, D, D}},
        {"clip", Clip, 0, {D, C, D}},
        {"other blend mode", Nothing, 1, {D, D}},
    };
    batcher.setEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffer.setMode(RenderCommandBuffer::modeCommandCreation);
        sprite(red, 0, 0);
        if (c.between == BlueApart)
            sprite(blue, 50, 0);
        else if (c.between == BlueOverlapping)
            sprite(blue, 38, 38);
        else if (c.between == Clip)
            buffer.addClipRect().on = true;
        sprite(red, 40, 40, 10.0f, c.secondBlend);
        batchAndExecute();
        EXPECT_EQ(types(), c.expected);
        const DrawSpriteCommand& first = buffer.getCommand(0)->drawSprite;
        const bool merged = c.expected.back() == N;
        EXPECT_EQ(first.vertsCount, merged ? 12u : 6u);
        if (merged) {
            unsigned bytes = 0;
            const SpriteVertex* vertices = buffer.getVertexBuffer(&bytes);
            EXPECT_EQ(vertices[11].position, glm::vec2(50.0f, 50.0f));
        }
    }
}

} // namespace
