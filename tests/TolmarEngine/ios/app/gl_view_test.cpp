#include "TolmarEngine/ios/app/TolmarGLView.h"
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
