// The hosted drawing view: hands out one drawable per frame (a BGRA8 texture
// of the drawable size), calls its delegate to draw, and passes presented
// frames to the host. Main thread only; drawables and presented textures are
// shared with whoever keeps them.
#pragma once

#include "platform/metal/device.h"

#include <array>
#include <functional>
#include <memory>

namespace mtk {

class View;

class ViewDelegate {
public:
    virtual ~ViewDelegate() = default;
    virtual void drawInMTKView(View& view) = 0;
    virtual void mtkViewDrawableSizeWillChange(View&, double /*width*/, double /*height*/) {}
};

class View {
public:
    // Receives every presented frame, in order.
    using PresentHandler = std::function<void(const mtl::Texture& frame)>;

    View(std::shared_ptr<mtl::Device> device, uint32_t drawableWidth, uint32_t drawableHeight);

    const std::shared_ptr<mtl::Device>& device() const { return device_; }
    mtl::PixelFormat colorPixelFormat() const { return mtl::PixelFormat::BGRA8Unorm; }
    void setDelegate(ViewDelegate* delegate) { delegate_ = delegate; }
    ViewDelegate* delegate() const { return delegate_; }

    uint32_t drawableWidth() const { return width_; }
    uint32_t drawableHeight() const { return height_; }
    // Tells the delegate; later drawables have the new size.
    void setDrawableSize(uint32_t width, uint32_t height);

    // Made on first request, then the same drawable until the frame ends;
    // null without a device or for a size outside 1..8192. It comes from a
    // ring of kDrawableCount: a drawable whose texture nobody else holds any
    // more is used again and keeps the frame it showed before, while a new
    // one (the first ones, after a resize, or when a frame is still held) is
    // zero-filled.
    std::shared_ptr<mtl::Drawable> currentDrawable();
    static constexpr size_t kDrawableCount = 3;
    // One frame: the delegate draws, then the current drawable is released.
    void draw();

    void setPresentHandler(PresentHandler handler);
    uint64_t presentedFrames() const;
    std::shared_ptr<mtl::Texture> lastPresentedTexture() const;

private:
    struct Presentation;

    std::shared_ptr<mtl::Device> device_;
    uint32_t width_, height_;
    ViewDelegate* delegate_ = nullptr;
    std::shared_ptr<mtl::Drawable> current_;
    std::array<std::shared_ptr<mtl::Drawable>, kDrawableCount> ring_;
    size_t nextInRing_ = 0;
    std::shared_ptr<Presentation> presentation_;
};

} // namespace mtk
