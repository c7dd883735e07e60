#include "platform/metal/mtk_view.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace mtk {

// Outlives the view while drawables of it wait for their commit.
struct View::Presentation {
    PresentHandler handler;
    uint64_t frames = 0;
    std::shared_ptr<mtl::Texture> last;
};

View::View(std::shared_ptr<mtl::Device> device, uint32_t drawableWidth, uint32_t drawableHeight)
    : device_(std::move(device)), width_(drawableWidth), height_(drawableHeight),
      presentation_(std::make_shared<Presentation>()) {}

void View::setDrawableSize(uint32_t width, uint32_t height) {
    width_ = width;
    height_ = height;
    if (delegate_)
        delegate_->mtkViewDrawableSizeWillChange(*this, double(width), double(height));
}

std::shared_ptr<mtl::Drawable> View::currentDrawable() {
    if (current_ || !device_)
        return current_;
    if (width_ == 0 || height_ == 0 || width_ > mtl::kMaxTextureSide || height_ > mtl::kMaxTextureSide) {
        LOG_ERROR("mtk: no drawable of %ux%u pixels\n", width_, height_);
        return nullptr;
    }
    std::shared_ptr<mtl::Drawable>& drawable = ring_[nextInRing_];
    nextInRing_ = (nextInRing_ + 1) % kDrawableCount;
    if (drawable && drawable.use_count() == 1 && drawable->texture().use_count() == 1 &&
        drawable->texture()->width() == width_ && drawable->texture()->height() == height_) {
        drawable->reuse();
        current_ = drawable;
        return current_;
    }
    mtl::TextureDescriptor descriptor =
        mtl::TextureDescriptor::texture2DDescriptor(colorPixelFormat(), width_, height_, false);
    descriptor.usage = mtl::TextureUsageShaderRead | mtl::TextureUsageRenderTarget;
    // Drawables are not counted as textures the app made.
    auto texture = std::make_shared<mtl::Texture>(descriptor, device_->counters());
    std::weak_ptr<Presentation> presentation = presentation_;
    drawable = std::make_shared<mtl::Drawable>(std::move(texture), [presentation](const auto& frame) {
        const auto target = presentation.lock();
        if (!target)
            return;
        ++target->frames;
        target->last = frame;
        if (target->handler)
            target->handler(*frame);
    });
    current_ = drawable;
    return current_;
}

void View::draw() {
    if (delegate_)
        delegate_->drawInMTKView(*this);
    current_.reset();
}

void View::setPresentHandler(PresentHandler handler) {
    presentation_->handler = std::move(handler);
}

uint64_t View::presentedFrames() const {
    return presentation_->frames;
}

std::shared_ptr<mtl::Texture> View::lastPresentedTexture() const {
    return presentation_->last;
}

} // namespace mtk
