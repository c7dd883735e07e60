#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"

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

OffscreenMetalView::OffscreenMetalView(std::shared_ptr<mtl::Device> device, uint32_t width, uint32_t height)
    : mDevice(device), mHosted(device, width, height) {
    mHosted.setDelegate(this);
    install(this);
}

OffscreenMetalView::~OffscreenMetalView() {
    if (get() == this)
        install(nullptr);
}

void OffscreenMetalView::frame(const std::function<void()>& body) {
    mBody = &body;
    mHosted.draw();
    mBody = nullptr;
}

void OffscreenMetalView::drawInMTKView(mtk::View&) {
    mDrawable = mHosted.currentDrawable();
    if (Render* render = render::get(); render && mDrawable)
        render->setScreenSize(int(mDrawable->texture()->width()), int(mDrawable->texture()->height()));
    if (!mCommonBuffer || mEnlargeCommonBuffer) {
        const size_t length = mCommonBuffer ? mCommonBuffer->length() * 2 : kFirstCommonBufferSize;
        mCommonBuffer = mDevice->newBuffer(length, mtl::ResourceCPUCacheModeWriteCombined);
        mEnlargeCommonBuffer = false;
    }
    mCommonBufferOffset = 0;
    if (mBody && *mBody)
        (*mBody)();
    mCurrentTexture = nullptr;
    mEncoder = nullptr;
    mCommandBuffer = nullptr;
    mDrawable = nullptr;
}

std::shared_ptr<mtl::Texture> OffscreenMetalView::getDrawableTexture() {
    const auto drawable = mDrawable ? mDrawable : mHosted.currentDrawable();
    return drawable ? drawable->texture() : nullptr;
}

int64_t OffscreenMetalView::writeDataToCommonBuffer(const void* data, size_t size) {
    if (!mCommonBuffer || mCommonBufferOffset + size >= mCommonBuffer->length()) {
        mEnlargeCommonBuffer = true;
        return -1;
    }
    const size_t offset = mCommonBufferOffset;
    memcpy(static_cast<uint8_t*>(mCommonBuffer->contents()) + offset, data, size);
    mCommonBufferOffset = (offset + size + kCommonBufferAlignment - 1) & ~(kCommonBufferAlignment - 1);
    return int64_t(offset);
}

void OffscreenMetalView::commitRenderCommands() {
    if (!mCommandBuffer)
        return;
    if (mDrawable)
        mCommandBuffer->presentDrawable(mDrawable);
    mCommandBuffer->commit();
}
