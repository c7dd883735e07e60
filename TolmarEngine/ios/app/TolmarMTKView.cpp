#include "TolmarEngine/ios/app/TolmarMTKView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"

#include <cmath>
#include <cstring>

std::shared_ptr<TolmarMTKView> TolmarMTKView::create(kit::Rect frame) {
    std::shared_ptr<mtl::Device> device = mtl::createSystemDefaultDevice();
    if (!device) {
        LOG_WARNING("Fail to initialize Metal Device!\n");
        return nullptr;
    }
    return std::shared_ptr<TolmarMTKView>(new TolmarMTKView(frame, std::move(device)));
}

TolmarMTKView::TolmarMTKView(kit::Rect frame, std::shared_ptr<mtl::Device> device)
    : TolmarView(frame), mDevice(std::move(device)) {}

TolmarMTKView::~TolmarMTKView() {
    onDestroyGraphics();
}

TolmarMTKView* TolmarMTKView::get() {
    return dynamic_cast<TolmarMTKView*>(TolmarView::get());
}

uint32_t TolmarMTKView::onInitGraphics() {
    const kit::Size size = frame().size;
    mMtkView = std::make_shared<mtk::View>(
        mDevice, static_cast<uint32_t>(std::lround(size.width * contentScaleFactor)),
        static_cast<uint32_t>(std::lround(size.height * contentScaleFactor)));
    mMtkView->setDelegate(this);
    mMtkView->setPresentHandler([](const mtl::Texture& frame) {
        kit::DisplaySurface* surface = kit::displaySurface();
        if (!surface)
            return;
        // The drawable is BGRA8, which surfaces take as it is.
        const mtl::Texture::Texels texels = frame.sampleTexels();
        if (!texels.bytes || !texels.bgra)
            return;
        surface->present(texels.bytes, static_cast<int>(frame.width()), static_cast<int>(frame.height()),
                         frame.rowPitch());
    });
    std::weak_ptr<mtk::View> hosted = mMtkView;
    mDrawCallbacks = kit::DisplayLink::create([hosted] {
        if (auto view = hosted.lock())
            view->draw();
    });

    mCommonBuffers = {};
    mCommonBuffersEnlargeFlags = {};
    mFrameBoundarySemaphore = std::make_shared<std::counting_semaphore<kFramesInFlight>>(kFramesInFlight);
    mFrameCommitted = true;
    mCurrentFrameBufferIndex = -1;
    mCurrentBufferOffset = 0;
    MetalView::install(this);
    return 1;
}

void TolmarMTKView::onDestroyGraphics() {
    if (MetalView::get() == this)
        MetalView::install(nullptr);
    if (mDrawCallbacks)
        mDrawCallbacks->invalidate();
    mDrawCallbacks.reset();
    mCommonBuffers = {};
    mStoredCommonBuffer.reset();
    if (mMtkView)
        mMtkView->setDelegate(nullptr);
    mMtkView.reset();
}

void TolmarMTKView::drawInMTKView(mtk::View&) {
    drawFrame();
}

kit::Size TolmarMTKView::getDrawableSize() {
    if (!mMtkView)
        return TolmarView::getDrawableSize();
    const std::shared_ptr<mtl::Drawable> drawable = mMtkView->currentDrawable();
    if (!drawable)
        return TolmarView::getDrawableSize();
    return {static_cast<double>(drawable->texture()->width()),
            static_cast<double>(drawable->texture()->height())};
}

std::shared_ptr<mtl::Texture> TolmarMTKView::getDrawableTexture() {
    if (!mMtkView)
        return nullptr;
    const std::shared_ptr<mtl::Drawable> drawable = mMtkView->currentDrawable();
    return drawable ? drawable->texture() : nullptr;
}

bool TolmarMTKView::showsNextFrame() const {
    const kit::DisplaySurface* surface = kit::displaySurface();
    return !surface || surface->showsNextFrame();
}

void TolmarMTKView::startFrame() {
    mFrameBoundarySemaphore->acquire();
    mFrameCommitted = false;
    mCurrentDrawable = mMtkView->currentDrawable();
    // The renderer's screen size follows the drawable.
    if (Render* renderer = render::get()) {
        const std::shared_ptr<mtl::Texture>& texture = mCurrentDrawable->texture();
        renderer->setScreenSize(static_cast<int>(texture->width()), static_cast<int>(texture->height()));
    }
    getNextCommonBuffer();
}

void TolmarMTKView::finishFrame() {
    mStoredCurrentTexture.reset();
    mStoredFrameRenderEncoder.reset();
    mStoredCommandBuffer.reset();
    mCurrentDrawable.reset();
    // A frame nobody committed would otherwise hold its slot for good, and the
    // fourth such frame would wait forever.
    if (!mFrameCommitted) {
        mFrameCommitted = true;
        mFrameBoundarySemaphore->release();
    }
}

void TolmarMTKView::getNextCommonBuffer() {
    mCurrentFrameBufferIndex = (mCurrentFrameBufferIndex + 1) % kFramesInFlight;
    mCurrentBufferOffset = 0;
    const auto slot = static_cast<size_t>(mCurrentFrameBufferIndex);
    std::shared_ptr<mtl::Buffer>& buffer = mCommonBuffers[slot];
    if (!buffer || mCommonBuffersEnlargeFlags[slot]) {
        const size_t length = buffer ? buffer->length() * 2 : kFirstCommonBufferLength;
        buffer = mDevice->newBuffer(length, mtl::ResourceCPUCacheModeWriteCombined);
        mCommonBuffersEnlargeFlags[slot] = false;
    }
    mStoredCommonBuffer = buffer;
}

int64_t TolmarMTKView::writeDataToCommonBuffer(const void* data, size_t size) {
    if (mCurrentFrameBufferIndex < 0 || !mStoredCommonBuffer)
        return -1;
    const auto offset = static_cast<size_t>(mCurrentBufferOffset);
    if (offset + size >= mStoredCommonBuffer->length()) {
        mCommonBuffersEnlargeFlags[static_cast<size_t>(mCurrentFrameBufferIndex)] = true;
        return -1;
    }
    std::memcpy(static_cast<uint8_t*>(mStoredCommonBuffer->contents()) + offset, data, size);
    mCurrentBufferOffset = static_cast<int64_t>((offset + size + 15) & ~size_t(15));
    return static_cast<int64_t>(offset);
}

void TolmarMTKView::commitRenderCommands() {
    if (!mStoredCommandBuffer)
        return;
    mStoredCommandBuffer->presentDrawable(mCurrentDrawable);
    // Only the frame's first commit gives its slot back. The device completes
    // a buffer within its commit, so the semaphore outlives the handler, and
    // a handler holding a plain pointer is stored without allocating.
    if (!mFrameCommitted) {
        mFrameCommitted = true;
        mStoredCommandBuffer->addCompletedHandler(
            [slots = mFrameBoundarySemaphore.get()] { slots->release(); });
    }
    mStoredCommandBuffer->commit();
    TOLMAR_ASSERT(mStoredCommandBuffer->status() == mtl::CommandBufferStatus::Completed);
}
