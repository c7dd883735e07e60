#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class OffscreenView : public testing::Test {
protected:
    std::shared_ptr<mtl::Device> device = std::make_shared<mtl::Device>();
    OffscreenMetalView view{device, 16, 16};
};

TEST_F(OffscreenView, CommonBufferOffsetsAreAlignedTo16AndRestartEachFrame) {
    const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    view.frame([&] {
        ASSERT_EQ(view.storedCommonBuffer()->length(), OffscreenMetalView::kFirstCommonBufferSize);
        EXPECT_EQ(view.writeDataToCommonBuffer(bytes, 10), 0);
        EXPECT_EQ(view.writeDataToCommonBuffer(bytes, 4), 16);
        EXPECT_EQ(static_cast<const uint8_t*>(view.storedCommonBuffer()->contents())[16], 1);
    });
    view.frame([&] { EXPECT_EQ(view.writeDataToCommonBuffer(bytes, 4), 0); });
}

TEST_F(OffscreenView, FullBufferRefusesAndDoublesForTheNextFrame) {
    std::vector<uint8_t> block(OffscreenMetalView::kFirstCommonBufferSize);
    view.frame([&] {
        EXPECT_EQ(view.writeDataToCommonBuffer(block.data(), block.size()), -1) << "an exact fit is refused";
        EXPECT_EQ(view.writeDataToCommonBuffer(block.data(), block.size() - 16), 0);
    });
    view.frame([&] {
        EXPECT_EQ(view.storedCommonBuffer()->length(), 2 * OffscreenMetalView::kFirstCommonBufferSize);
        EXPECT_EQ(view.writeDataToCommonBuffer(block.data(), block.size()), 0);
    });
}

TEST_F(OffscreenView, CommitPresentsTheDrawableAndFinishForgetsTheFrame) {
    const auto queue = device->newCommandQueue();
    view.frame([&] {
        view.setStoredCommandBuffer(queue->commandBuffer());
        view.commitRenderCommands();
    });
    view.frame([] {}); // nothing committed: nothing shown
    EXPECT_EQ(view.hosted().presentedFrames(), 1u);
    EXPECT_EQ(view.storedCommandBuffer(), nullptr);
}

TEST_F(OffscreenView, InstalledWhileItLives) {
    EXPECT_EQ(MetalView::get(), &view);
    EXPECT_EQ(view.getDrawableTexture()->width(), 16u) << "a drawable exists before the first frame";
    {
        OffscreenMetalView other(device, 8, 8);
        EXPECT_EQ(MetalView::get(), &other);
    }
    EXPECT_EQ(MetalView::get(), nullptr);
}

} // namespace
