#include "TolmarEngine/native/graphics/render/MT/MetalView.h"

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

class FrameBracket : public testing::Test {
protected:
    std::shared_ptr<mtl::Device> device = std::make_shared<mtl::Device>();
    OffscreenMetalView view{device, 16, 16};
    std::shared_ptr<mtl::CommandQueue> queue = device->newCommandQueue();
};

TEST_F(FrameBracket, CommonBuffersRotateAndAlignTo16) {
    std::vector<int> slots;
    view.frame([&] {
        slots.push_back(view.getCommonBufferIndex());
        ASSERT_EQ(view.storedCommonBuffer()->length(), MetalFrameView::kFirstCommonBufferSize);
        const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        EXPECT_EQ(view.writeDataToCommonBuffer(bytes, 10), 0);
        EXPECT_EQ(view.writeDataToCommonBuffer(bytes, 4), 16);
        EXPECT_EQ(static_cast<const uint8_t*>(view.storedCommonBuffer()->contents())[16], 1);
    });
    for (int i = 0; i < 3; ++i)
        view.frame([&] { slots.push_back(view.getCommonBufferIndex()); });
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(FrameBracket, FullBufferRefusesAndDoublesBeforeItsNextUse) {
    std::vector<uint8_t> block(MetalFrameView::kFirstCommonBufferSize);
    view.frame([&] {
        EXPECT_EQ(view.writeDataToCommonBuffer(block.data(), block.size()), -1) << "an exact fit is refused";
        EXPECT_EQ(view.writeDataToCommonBuffer(block.data(), block.size() - 16), 0);
    });
    view.frame(
        [&] { EXPECT_EQ(view.storedCommonBuffer()->length(), MetalFrameView::kFirstCommonBufferSize); });
    view.frame([] {});
    view.frame([&] {
        EXPECT_EQ(view.storedCommonBuffer()->length(), 2 * MetalFrameView::kFirstCommonBufferSize);
        EXPECT_EQ(view.writeDataToCommonBuffer(block.data(), block.size()), 0);
    });
}

TEST_F(FrameBracket, FramesInFlightAreFreedByCommitOrByFinish) {
    // A broken release blocks the fourth frame for ever; stop the run then.
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 1000 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            std::fputs("frames in flight were never released\n", stderr);
            std::abort();
        }
    });
    for (int i = 0; i < 4; ++i)
        view.frame([] {}); // nothing committed
    for (int i = 0; i < 4; ++i)
        view.frame([&] {
            view.setStoredCommandBuffer(queue->commandBuffer());
            view.commitRenderCommands();
        });
    done = true;
    watchdog.join();
    EXPECT_EQ(view.hosted().presentedFrames(), 4u);
    EXPECT_EQ(view.storedCommandBuffer(), nullptr) << "finish forgets the frame's objects";
}

TEST_F(FrameBracket, InstalledWhileItLives) {
    EXPECT_EQ(MetalView::get(), &view);
    EXPECT_EQ(view.getDrawableTexture()->width(), 16u) << "a drawable exists before the first frame";
    {
        OffscreenMetalView other(device, 8, 8);
        EXPECT_EQ(MetalView::get(), &other);
    }
    EXPECT_EQ(MetalView::get(), nullptr);
}

} // namespace
