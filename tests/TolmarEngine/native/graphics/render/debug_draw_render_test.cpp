#include "TolmarEngine/native/graphics/render/debug_draw_render.h"

#include "TolmarEngine/native/graphics/render/Shader.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"

#include <gtest/gtest.h>

namespace debug_draw_render_test {

class DebugDrawOnDevice : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        debug_draw::setRenderHooks(&render::debugDrawHooks());
        debug_draw::init();
    }
    void TearDown() override {
        debug_draw::shutdown();
        debug_draw::setRenderHooks(nullptr);
        RenderFixture::TearDown();
    }
};

TEST_F(DebugDrawOnDevice, EachFrameBindsItsPipelineUploadsTwoMatricesAndDrawsNothing) {
    ASSERT_TRUE(debug_draw::isOn());
    ASSERT_NE(shader::findShader("debugDraw"), nullptr);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        engineFrame([&] {
            r->draw();
            const uint64_t pipelines = count(mtl::Stat::SetPipelineState);
            const uint64_t vertexBuffers = count(mtl::Stat::SetVertexBuffer);
            const uint64_t draws = count(mtl::Stat::DrawCalls);
            debug_draw::draw();
            EXPECT_EQ(count(mtl::Stat::SetPipelineState) - pipelines, 1u);
            EXPECT_EQ(count(mtl::Stat::SetVertexBuffer) - vertexBuffers, 2u) << "\"vp\" for each camera";
            EXPECT_EQ(count(mtl::Stat::DrawCalls) - draws, 0u);
        });
    }
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);

    debug_draw::shutdown();
    EXPECT_EQ(shader::findShader("debugDraw"), nullptr) << "its reference was the only one";
}

} // namespace debug_draw_render_test
