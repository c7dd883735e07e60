#include "TolmarEngine/native/graphics/render/MT/MetalView.h"

#include "TolmarEngine/native/graphics/Render.h"

#include <cstring>

namespace {
MetalView* gView = nullptr;

constexpr size_t kCommonBufferAlignment = 16;
} // namespace

MetalView* MetalView::get() {
    return gView;
}

void MetalView::install(MetalView* view) {
    gView = view;
}

MetalFrameView::MetalFrameView(std::shared_ptr<mtl::Device> device)
    : mFrameSlots(std::make_shared<std::counting_semaphore<kFramesInFlight>>(kFramesInFlight)) {
    setDevice(std::move(device));
}

MetalFrameView::~MetalFrameView() {
    if (get() == this)
        install(nullptr);
}

void MetalFrameView::startFrame() {
    mFrameSlots->acquire();
    mFrameOpen = true;
    mCommitted = false;
    mCurrentDrawable = acquireDrawable();
    if (Render* render = render::get(); render && mCurrentDrawable) {
        const auto& texture = mCurrentDrawable->texture();
        render->setScreenSize(int(texture->width()), int(texture->height()));
    }
    _nextCommonBuffer();
}

void MetalFrameView::finishFrame() {
    setStoredCurrentTexture(nullptr);
    setStoredFrameRenderEncoder(nullptr);
    setStoredCommandBuffer(nullptr);
    mCurrentDrawable = nullptr;
    // Only a commit's completion frees the slot; without one the next frames
    // would wait for ever.
    if (mFrameOpen && !mCommitted)
        mFrameSlots->release();
    mFrameOpen = false;
}

void MetalFrameView::_nextCommonBuffer() {
    mCommonBufferIndex = (mCommonBufferIndex + 1) % int(kFramesInFlight);
    mCommonBufferOffset = 0;
    CommonBufferSlot& slot = mCommonBuffers[mCommonBufferIndex];
    if (!slot.buffer || slot.enlarge) {
        const size_t length = slot.buffer ? slot.buffer->length() * 2 : kFirstCommonBufferSize;
        slot.buffer = device()->newBuffer(length, mtl::ResourceCPUCacheModeWriteCombined);
        slot.enlarge = false;
    }
    mCommonBuffer = slot.buffer;
}

std::shared_ptr<mtl::Texture> MetalFrameView::getDrawableTexture() {
    const auto drawable = mCurrentDrawable ? mCurrentDrawable : acquireDrawable();
    return drawable ? drawable->texture() : nullptr;
}

long MetalFrameView::writeDataToCommonBuffer(const void* bytes, size_t size) {
    if (!mCommonBuffer)
        return -1;
    if (mCommonBufferOffset + size >= mCommonBuffer->length()) {
        mCommonBuffers[mCommonBufferIndex].enlarge = true;
        return -1;
    }
    const size_t offset = mCommonBufferOffset;
    memcpy(static_cast<uint8_t*>(mCommonBuffer->contents()) + offset, bytes, size);
    mCommonBufferOffset = (offset + size + kCommonBufferAlignment - 1) & ~(kCommonBufferAlignment - 1);
    return long(offset);
}

void MetalFrameView::commitRenderCommands() {
    const auto& commandBuffer = storedCommandBuffer();
    if (!commandBuffer)
        return;
    if (mCurrentDrawable)
        commandBuffer->presentDrawable(mCurrentDrawable);
    // One completion frees the frame's slot; commits outside a started frame
    // hold none.
    if (mFrameOpen && !mCommitted) {
        commandBuffer->addCompletedHandler([slots = mFrameSlots] { slots->release(); });
        mCommitted = true;
    }
    commandBuffer->commit();
}
