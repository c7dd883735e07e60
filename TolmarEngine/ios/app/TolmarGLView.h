// The fallback engine view over OpenGL ES 2: a main context on the main thread,
// a frame buffer built lazily and dropped at every layout, a display link as
// the frame source while animating, and one loading context for a worker
// thread. Main thread, except the loading-context pair (worker threads).
#pragma once

#include "TolmarEngine/ios/app/TolmarView.h"
#include "platform/kit/display.h"

#include <cstdint>
#include <memory>

class TolmarGLView : public TolmarView {
public:
    explicit TolmarGLView(kit::Rect frame);
    ~TolmarGLView() override;

    uint32_t onInitGraphics() override;
    void onDestroyGraphics() override;
    void startFrame() override { setFramebuffer(); }
    void finishFrame() override { presentFramebuffer(); }
    void onStartAnimation() override;
    void onStopAnimation() override;
    void checkForContextLost() override { setFramebuffer(); }
    bool createGraphicsContextForLoading() override;
    bool releaseGraphicsContextForLoading() override;
    void layoutSubviews() override;

    void createFramebuffer();
    void destroyFramebuffer();
    void setFramebuffer();
    bool presentFramebuffer();
    bool hasFrameBuffer() const { return mDefaultFramebuffer != 0; }
    int framebufferWidth() const { return mFramebufferWidth; }
    int framebufferHeight() const { return mFramebufferHeight; }

private:
    uint32_t mDefaultFramebuffer = 0;
    uint32_t mColorRenderbuffer = 0;
    uint32_t mDepthRenderBuffer = 0;
    int mFramebufferWidth = 0;
    int mFramebufferHeight = 0;
    std::shared_ptr<kit::DisplayLink> mDisplayLink;
};
