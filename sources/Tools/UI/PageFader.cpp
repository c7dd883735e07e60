#include "sources/Tools/UI/PageFader.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned kOverlayFlags = SPRITE_FLAG_NEAREST | SPRITE_FLAG_CAMERA;
constexpr unsigned kFadeTextureSide = 32;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

float progressOf(float elapsed, float duration) {
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

} // namespace

// Marks, for the calls up the stack, that the fader was deleted under them.
class PageFader::DeletionWatch {
public:
    explicit DeletionWatch(PageFader* fader)
        : mFader(fader), mOuterMark(std::exchange(fader->mDeletionMark, &mDeleted)) {}
    ~DeletionWatch() {
        if (!mDeleted)
            mFader->mDeletionMark = mOuterMark;
        else if (mOuterMark)
            *mOuterMark = true;
    }
    DeletionWatch(const DeletionWatch&) = delete;
    DeletionWatch& operator=(const DeletionWatch&) = delete;
    bool deleted() const { return mDeleted; }

private:
    PageFader* mFader;
    bool* mOuterMark;
    bool mDeleted = false;
};

PageFader::PageFader(Listener* listener) : mListener(listener) {
    regEvent<event::Id::ScreenSizeChanged>([this] {
        if (mSprite)
            mSprite->setSize(render::get()->getScreenSize());
    });
}

PageFader::~PageFader() {
    if (mDeletionMark)
        *mDeletionMark = true;
    _show(false);
    Sprite::destroy(mSprite);
    mSprite = nullptr;
}

void PageFader::_createSprite() {
    Material* material = Material::findLoaded(kMaterialName);
    bool madeHere = false;
    if (!material) {
        Texture* texture =
            Texture::create(TF_RGBA8888, kFadeTextureSide, kFadeTextureSide, kOpaqueBlack, nullptr);
        if (!texture)
            return;
        material = Material::create(texture, kMaterialName);
        texture->release();
        madeHere = material != nullptr;
    }
    if (!material)
        return;
    mSprite = Sprite::create(material, kLayer);
    // The sprites hold the material: it lives as long as one of them does.
    if (madeHere)
        material->release();
    if (!mSprite)
        return;
    mSprite->setFlags(kOverlayFlags);
    mSprite->setSize(render::get()->getScreenSize());
}

// The layout audit reads no frame the overlay dims.
void PageFader::_show(bool shown) {
    if (!mSprite || shown == mShown)
        return;
    mShown = shown;
    mSprite->setVisible(shown);
    ui_layout_audit::setVeiled(shown);
}

void PageFader::_start(Status kind, float seconds) {
    if (!mSprite)
        _createSprite();
    if (mStatus == sNone) {
        mElapsed = 0.0f;
        vary::add(this, kQueue);
        _show(true);
    } else {
        const float done = std::clamp(progressOf(mElapsed, mDuration), 0.0f, 1.0f);
        // Fading in after fading out mirrors the progress: the screen is as
        // dark as it was.
        const bool mirrored = mStatus == sFadeOut && kind == sFadeIn;
        mElapsed = (mirrored ? 1.0f - done : done) * seconds;
    }
    mStatus = kind;
    mDuration = seconds;
    mFinished = false;
    _step(0.0f);
}

void PageFader::tick(float seconds) {
    if (!isFading())
        return;
    DeletionWatch watch(this);
    if (!_step(seconds) && !watch.deleted())
        vary::remove(this);
}

bool PageFader::update(float step) {
    return _step(step);
}

bool PageFader::_step(float step) {
    if (!isFading())
        return true;
    if (mFinished)
        return _complete();
    mElapsed += step;
    const float p = std::clamp(progressOf(mElapsed, mDuration), 0.0f, 1.0f);
    if (mSprite)
        mSprite->setAlpha(mStatus == sFadeIn ? p * p : 1.0f - p * p);
    if (p >= 1.0f)
        mFinished = true;
    return true;
}

bool PageFader::_complete() {
    const int completed = mStatus;
    // After a fade in the screen stays black until the next fade out.
    if (completed == sFadeOut)
        _show(false);
    mStatus = sNone;
    if (!mListener)
        return false;
    // The listener may delete the fader (its page goes), or start the next
    // fade, which keeps the queue.
    DeletionWatch watch(this);
    mListener->onPageFaderEvent(completed);
    if (watch.deleted())
        return true;
    return isFading();
}
