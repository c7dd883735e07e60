#include "TolmarEngine/ios/app/TolmarGLView.h"
#include "platform/gles/gles.h"
#include "platform/kit/display.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"
#include "tests/support/log_capture.h"

#include <thread>

using test_support::logs;

namespace {

using shell_test::ShellTest;

TEST_F(ShellTest, TheOpenGlViewRebuildsItsFramebufferAfterALayout) {
    useProfile("tablet");
    logs().expectLog("Fail to create Metal View");
    launch(/*useMetal=*/false);
    auto* view = dynamic_cast<TolmarGLView*>(engineView());
    ASSERT_TRUE(view);
    EXPECT_EQ(app::getInitParams().renderBackend, 0u);
    EXPECT_FALSE(view->hasFrameBuffer());

    kit::driver::fireDisplayLinks(); // the display link runs while animating
    ASSERT_TRUE(view->hasFrameBuffer());
    EXPECT_EQ(view->framebufferWidth(), 2048);
    EXPECT_EQ(view->framebufferHeight(), 1536);
    EXPECT_EQ(gles::testing::presentedFrames(), 1);

    view->setFrame({{0, 0}, {512, 384}});
    delegate->window->layoutIfNeeded();
    EXPECT_FALSE(view->hasFrameBuffer());
    EXPECT_EQ(gles::testing::liveFramebuffers(), 0);
    kit::driver::fireDisplayLinks();
    EXPECT_EQ(view->framebufferWidth(), 1024);
    EXPECT_EQ(gles::testing::liveFramebuffers(), 1);

    resign();
    kit::driver::fireDisplayLinks();
    EXPECT_EQ(gles::testing::presentedFrames(), 2);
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
