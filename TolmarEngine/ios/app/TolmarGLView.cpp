#include "TolmarEngine/ios/app/TolmarGLView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "platform/gles/gles.h"

#include <cmath>

namespace {

constexpr uint32_t GL_NO_ERROR = gles::kNoError;

std::shared_ptr<gles::Context> gMainContext;
std::shared_ptr<gles::Context> gLoadingContext;

bool makeMainCurrent() {
    return gMainContext && gles::Context::setCurrent(gMainContext);
}

} // namespace

TolmarGLView::TolmarGLView(kit::Rect frame) : TolmarView(frame) {}

TolmarGLView::~TolmarGLView() {
    onDestroyGraphics();
}

uint32_t TolmarGLView::onInitGraphics() {
    gMainContext = gles::Context::create(gles::Api::Es2);
    if (!gMainContext) {
        LOG_ERROR("Failed to create ES context\n");
        return 3;
    }
    if (!gles::Context::setCurrent(gMainContext)) {
        LOG_ERROR("Failed to set ES context current\n");
        gMainContext.reset();
        return 3;
    }
    return 0;
}

void TolmarGLView::onDestroyGraphics() {
    onStopAnimation();
    destroyFramebuffer();
    gles::Context::setCurrent(nullptr);
    gMainContext.reset();
}

void TolmarGLView::onStartAnimation() {
    mDisplayLink = kit::DisplayLink::create([this] { drawFrame(); });
}

void TolmarGLView::onStopAnimation() {
    if (mDisplayLink)
        mDisplayLink->invalidate();
    mDisplayLink.reset();
}

void TolmarGLView::layoutSubviews() {
    // Rebuilt at the next frame with the new size.
    destroyFramebuffer();
    TolmarView::layoutSubviews();
}

void TolmarGLView::createFramebuffer() {
    if (!gMainContext || mDefaultFramebuffer)
        return;
    gles::Context::setCurrent(gMainContext);
    mDefaultFramebuffer = gles::genFramebuffer();
    gles::bindFramebuffer(mDefaultFramebuffer);

    mColorRenderbuffer = gles::genRenderbuffer();
    gles::bindRenderbuffer(mColorRenderbuffer);
    const kit::Size size = frame().size;
    gMainContext->renderbufferStorageFromDrawable(
        static_cast<int>(std::lround(size.width * contentScaleFactor)),
        static_cast<int>(std::lround(size.height * contentScaleFactor)));
    gles::getRenderbufferSize(mFramebufferWidth, mFramebufferHeight);
    // The renderer's screen size follows the frame buffer.
    if (Render* renderer = render::get())
        renderer->setScreenSize(mFramebufferWidth, mFramebufferHeight);
    gles::framebufferRenderbuffer(gles::Attachment::Color0, mColorRenderbuffer);

    mDepthRenderBuffer = gles::genRenderbuffer();
    gles::bindRenderbuffer(mDepthRenderBuffer);
    gles::renderbufferStorageDepth16(mFramebufferWidth, mFramebufferHeight);
    gles::framebufferRenderbuffer(gles::Attachment::Depth, mDepthRenderBuffer);

    const uint32_t status = gles::checkFramebufferStatus();
    if (status != gles::kFramebufferComplete)
        LOG_ERROR("Failed to make complete framebuffer object %x\n", status);
}

void TolmarGLView::destroyFramebuffer() {
    if (!gMainContext)
        return;
    gles::Context::setCurrent(gMainContext);
    if (mDefaultFramebuffer)
        gles::deleteFramebuffer(mDefaultFramebuffer);
    if (mColorRenderbuffer)
        gles::deleteRenderbuffer(mColorRenderbuffer);
    if (mDepthRenderBuffer)
        gles::deleteRenderbuffer(mDepthRenderBuffer);
    mDefaultFramebuffer = mColorRenderbuffer = mDepthRenderBuffer = 0;
}

void TolmarGLView::setFramebuffer() {
    if (!makeMainCurrent())
        return;
    if (!mDefaultFramebuffer)
        createFramebuffer();
    gles::bindFramebuffer(mDefaultFramebuffer);
}

bool TolmarGLView::presentFramebuffer() {
    if (!makeMainCurrent())
        return false;
    gles::bindRenderbuffer(mColorRenderbuffer);
    return gMainContext->presentRenderbuffer();
}

bool TolmarGLView::createGraphicsContextForLoading() {
    if (!gMainContext) {
        LOG_ERROR("Failed to create ES loading context, main context does not exist!!!\n");
        return false;
    }
    gLoadingContext = gles::Context::create(gMainContext->api(), gMainContext->sharegroup());
    if (!gLoadingContext) {
        LOG_ERROR("Failed to create ES loading context!!!\n");
        return false;
    }
    if (!gles::Context::setCurrent(gLoadingContext)) {
        LOG_ERROR("Failed to setup ES loading context!!!\n");
        return false;
    }
    return true;
}

bool TolmarGLView::releaseGraphicsContextForLoading() {
    gles::flush();
    const uint32_t errCode = gles::getError();
    if (errCode != GL_NO_ERROR) {
        LOG_ERROR("OpenGL ES error 0x%x in file %s at line %d\n", errCode, __FILE__, __LINE__);
        TOLMAR_SOFT_ASSERT(errCode == GL_NO_ERROR);
    }
    gLoadingContext.reset();
    if (!gles::Context::setCurrent(nullptr)) {
        LOG_ERROR("Failed to reset ES loading context!!!\n");
        return false;
    }
    return true;
}
