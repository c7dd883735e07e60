#include "TolmarEngine/ios/app/TolmarGLView.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/RenderMT.h"
#include "platform/gles/gles.h"
#include "platform/kit/display.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"
#include "tests/support/base/log_capture.h"

#include <thread>

using test_support::logs;

namespace {

using shell_test::ShellTest;

TEST_F(ShellTest, TheOpenGlViewRebuildsItsFramebufferAfterALayout) {
    TolmarGLView view({{0, 0}, {1024, 768}});
    view.contentScaleFactor = 2.0;
    ASSERT_EQ(view.onInitGraphics(), 0u);
    EXPECT_FALSE(view.hasFrameBuffer());

    view.startFrame();
    ASSERT_TRUE(view.hasFrameBuffer());
    EXPECT_EQ(view.framebufferWidth(), 2048);
    EXPECT_EQ(view.framebufferHeight(), 1536);
    EXPECT_TRUE(view.presentFramebuffer());
    EXPECT_EQ(gles::testing::presentedFrames(), 1);

    view.setFrame({{0, 0}, {512, 384}});
    view.layoutSubviews();
    EXPECT_FALSE(view.hasFrameBuffer());
    EXPECT_EQ(gles::testing::liveFramebuffers(), 0);
    view.startFrame();
    EXPECT_EQ(view.framebufferWidth(), 1024);
    EXPECT_EQ(gles::testing::liveFramebuffers(), 1);
    view.onDestroyGraphics();
}

TEST_F(ShellTest, ARebuiltOpenGlFramebufferGivesTheRendererItsSize) {
    RenderMT renderer;
    render::testing::setInstance(&renderer);
    TolmarGLView view({{0, 0}, {1024, 768}});
    view.contentScaleFactor = 2.0;
    ASSERT_EQ(view.onInitGraphics(), 0u);
    const float coef = renderer.getScreenSizeCoef();
    view.startFrame();
    EXPECT_EQ(renderer.getScreenSize(), glm::vec2(2048.0f, 1536.0f) * coef);
    view.setFrame({{0, 0}, {512, 300}});
    view.layoutSubviews();
    view.startFrame();
    EXPECT_EQ(renderer.getScreenSize(), glm::vec2(1024.0f, 600.0f) * coef);
    view.onDestroyGraphics();
    render::testing::setInstance(nullptr);
}

// The renderer has a Metal back end only, so an engine on the fallback view
// stops at its start.
TEST_F(ShellTest, TheEngineDoesNotStartOnTheOpenGlView) {
    useProfile("tablet");
    logs().expectLog("Fail to create Metal View");
    EXPECT_DEATH(launch(/*useMetal=*/false), "renderInit");
}

TEST_F(ShellTest, TheOpenGlViewFailsWithoutAContext) {
    gles::testing::failContextCreation(true);
    logs().expectLog("Failed to create ES context");
    logs().expectLog("Fail to init graphics subsystem!");
    TolmarGLView view({{0, 0}, {10, 10}});
    EXPECT_FALSE(view.initEngine());
    EXPECT_EQ(app::getInitCount(), 0u);
}

TEST_F(ShellTest, LoadingContextsBelongToTheirWorkerThread) {
    TolmarGLView view({{0, 0}, {10, 10}});
    logs().expectLog("Failed to create ES loading context, main context does not exist!!!");
    EXPECT_FALSE(view.createGraphicsContextForLoading());
    ASSERT_EQ(view.onInitGraphics(), 0u);
    bool created = false, released = false, currentAfter = true;
    std::thread worker([&] {
        created = view.createGraphicsContextForLoading();
        gles::testing::raiseError(gles::kInvalidOperation);
        released = view.releaseGraphicsContextForLoading();
        currentAfter = static_cast<bool>(gles::Context::current());
    });
    worker.join();
    EXPECT_TRUE(created);
    EXPECT_TRUE(released);
    EXPECT_FALSE(currentAfter);
    logs().expectLog("OpenGL ES error 0x502 in file");
    logs().expectLog("errCode == GL_NO_ERROR");
    EXPECT_TRUE(logs().contains("OpenGL ES error 0x502 in file"));
    EXPECT_TRUE(gles::Context::current()); // the main thread keeps the main context
    view.onDestroyGraphics();
}

} // namespace
