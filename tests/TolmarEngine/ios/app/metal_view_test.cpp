#include "TolmarEngine/ios/app/TolmarGLView.h"
#include "TolmarEngine/ios/app/TolmarMTKView.h"
#include "platform/kit/display.h"
#include "platform/kit/screen.h"
#include "platform/testing/reset_all.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::logs;

namespace {

struct Surface : kit::DisplaySurface {
    std::vector<std::pair<int, int>> frames;
    std::vector<uint8_t> firstPixel;
    void present(const uint8_t* bgra, int width, int height, size_t) override {
        frames.emplace_back(width, height);
        firstPixel.assign(bgra, bgra + 4);
    }
};

// The Metal view on its own, graphics up, without an engine.
class MetalViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        kit::driver::setDeviceProfile(*kit::deviceProfileNamed("tablet"));
        kit::driver::setDisplaySurface(&surface);
        view = TolmarMTKView::create(kit::Screen::main().bounds());
        ASSERT_TRUE(view);
        ASSERT_EQ(view->onInitGraphics(), 1u);
    }
    void TearDown() override {
        view.reset();
        platform::testing::resetAll();
    }

    Surface surface;
    std::shared_ptr<TolmarMTKView> view;
};

TEST_F(MetalViewTest, CommonBufferRingAppendsAlignedDataAndGrowsAfterAnOverflow) {
    view->startFrame();
    EXPECT_EQ(view->currentFrameBufferIndex(), 0);
    const auto slot0 = view->storedCommonBuffer();
    ASSERT_EQ(slot0->length(), TolmarMTKView::kFirstCommonBufferLength);
    const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(view->writeDataToCommonBuffer(bytes, 10), 0);
    EXPECT_EQ(view->currentBufferOffset(), 16);
    EXPECT_EQ(view->writeDataToCommonBuffer(bytes, 4), 16);
    EXPECT_EQ(static_cast<const uint8_t*>(slot0->contents())[16], 1);
    view->finishFrame();

    view->startFrame();
    const auto slot1 = view->storedCommonBuffer();
    // Exactly the remaining bytes do not fit; the slot grows at its next use.
    std::vector<uint8_t> big(slot1->length() - 32);
    EXPECT_EQ(view->writeDataToCommonBuffer(big.data(), big.size()), 0);
    const int64_t offset = view->currentBufferOffset();
    std::vector<uint8_t> rest(slot1->length() - static_cast<size_t>(offset));
    EXPECT_EQ(view->writeDataToCommonBuffer(rest.data(), rest.size()), -1);
    EXPECT_EQ(view->currentBufferOffset(), offset);
    view->finishFrame();

    view->startFrame();
    const auto slot2 = view->storedCommonBuffer();
    view->finishFrame();
    view->startFrame();
    EXPECT_EQ(view->storedCommonBuffer(), slot0);
    view->finishFrame();
    view->startFrame();
    EXPECT_EQ(view->currentFrameBufferIndex(), 1);
    EXPECT_EQ(view->storedCommonBuffer()->length(), 2 * TolmarMTKView::kFirstCommonBufferLength);
    view->finishFrame();
    view->startFrame();
    EXPECT_EQ(view->storedCommonBuffer(), slot2);
    view->finishFrame();
}

TEST_F(MetalViewTest, FramesNobodyCommitsDoNotHoldTheirSlots) {
    // With three slots, the fourth uncommitted frame would wait forever.
    for (int frame = 0; frame < 10; ++frame) {
        view->startFrame();
        view->finishFrame();
    }
    EXPECT_TRUE(surface.frames.empty());
}

// Draws each frame as the renderer does: clear the drawable, commit.
struct ClearingRenderer : mtk::ViewDelegate {
    TolmarMTKView* view;
    std::shared_ptr<mtl::CommandQueue> queue;
    void drawInMTKView(mtk::View&) override {
        view->startFrame();
        EXPECT_EQ(view->getDrawableTexture(), view->currentDrawable()->texture());
        auto commands = queue->commandBuffer();
        mtl::RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = view->currentDrawable()->texture();
        pass.colorAttachments[0].loadAction = mtl::LoadAction::Clear;
        pass.colorAttachments[0].clearColor = {1, 0, 0, 0};
        commands->renderCommandEncoder(pass)->endEncoding();
        view->setStoredCommandBuffer(commands);
        view->commitRenderCommands();
        view->finishFrame();
        EXPECT_FALSE(view->storedCommandBuffer());
        EXPECT_FALSE(view->currentDrawable());
    }
};

TEST_F(MetalViewTest, CommittedFramesAreHandedOverAsDrawn) {
    ClearingRenderer renderer;
    renderer.view = view.get();
    renderer.queue = view->device()->newCommandQueue();
    view->mtkView()->setDelegate(&renderer);
    for (int frame = 0; frame < 5; ++frame)
        view->mtkView()->draw();
    ASSERT_EQ(surface.frames.size(), 5u);
    EXPECT_EQ(surface.frames[0], std::make_pair(2048, 1536));
    // BGRA, alpha as cleared (the surface ignores it).
    EXPECT_EQ(surface.firstPixel, (std::vector<uint8_t>{0, 0, 255, 0}));
}

TEST(MetalViewFallback, WithoutADeviceTheOpenGlViewIsUsed) {
    platform::testing::resetAll();
    mtl::testing::failDeviceCreation(true);
    EXPECT_FALSE(TolmarMTKView::create({{0, 0}, {10, 10}}));
    EXPECT_TRUE(logs().contains("Fail to initialize Metal Device!"));
    TolmarViewController controller;
    auto view = controller.createView();
    EXPECT_TRUE(dynamic_cast<TolmarGLView*>(view.get()));
    EXPECT_TRUE(logs().contains("Fail to create Metal View, using OpenGL view..."));
    platform::testing::resetAll();
}

} // namespace
