#include "TolmarEngine/native/ui/elems/props/UIPBar.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kValueEpsilon = 0.001f;
// Lets a fraction a rounding error short of a whole step count as that step.
constexpr float kStepAllowance = 0.001f;

Material* lookUp(const char* name) {
    return name ? Material::get(name) : nullptr;
}

} // namespace

UIPBar::~UIPBar() {
    _forSprites([](Sprite*& sprite) {
        Sprite::destroy(sprite);
        sprite = nullptr;
    });
}

template <class F> void UIPBar::_forSprites(F&& f) {
    for (Piece& piece : mPieces)
        if (piece.sprite)
            f(piece.sprite);
}

void UIPBar::setup(const char* main, const char* middle, const char* end, uint32_t direction, bool nearest,
                   float step) {
    setup(lookUp(main), lookUp(middle), lookUp(end), direction, nearest, step);
}

void UIPBar::setup(Material* main, Material* middle, Material* end, uint32_t direction, bool nearest,
                   float step) {
    if (!mOwner)
        return;
    Material* const materials[kPieces] = {main, middle, end};
    for (int i = 0; i < kPieces; ++i) {
        Piece& piece = mPieces[i];
        Sprite::destroy(piece.sprite);
        piece = Piece();
        if (!materials[i])
            continue;
        Material* clone = Material::clone(materials[i], nullptr);
        if (!clone)
            continue;
        piece.sprite = createSprite(clone, 0);
        clone->release(); // the sprite holds it
        piece.length = piece.sprite->getSize();
        piece.texRect = clone->getRect();
        if (nearest)
            piece.sprite->addFlag(SPRITE_FLAG_NEAREST);
    }
    TOLMAR_SOFT_ASSERT(step >= 0 && step <= 1.f);
    mStep = step;
    // A lone middle piece is one image stretched over the bar; only a bar
    // without any image has nothing to draw.
    TOLMAR_SOFT_ASSERT(main || middle || end);
    if (TOLMAR_SOFT_ASSERT(direction < Direction::Num))
        mDirection = direction;
    if (!mBarElement)
        mBarElement = UIElement::createChild("__bar", mOwner, 0, mOwner->isScreenUnits());
    _layout();
}

void UIPBar::setValue(float value) {
    if (std::isnan(value))
        value = 0.0f;
    value = std::clamp(value, 0.0f, 100.0f);
    if (std::fabs(value - mValue) < kValueEpsilon)
        return;
    mValue = value;
    _applyValue(mValue);
}

void UIPBar::setColor(uint32_t argb) {
    if (!mOwner)
        return;
    _forSprites([&](Sprite* sprite) {
        sprite->setColor(argb);
        sprite->setAlpha(mOwner->getAlpha());
    });
}

void UIPBar::_layout() {
    if (!mOwner)
        return;
    const glm::vec2 origin = mOwner->getAbsPos();
    const glm::vec2 size = mOwner->getSize();
    const bool horizontal = _horizontal();
    const int axis = horizontal ? 0 : 1;
    const float ownerLength = size[axis];

    Piece& start = mPieces[0];
    Piece& middle = mPieces[1];
    Piece& end = mPieces[2];
    const float startLength = start.sprite ? start.length[axis] : 0.0f;
    const float endLength = end.sprite ? end.length[axis] : 0.0f;
    if (middle.sprite)
        middle.length[axis] = ownerLength - startLength - endLength;
    const float middleLength = middle.sprite ? middle.length[axis] : 0.0f;

    // Where each piece begins along the axis, from the owner's start edge.
    const bool fromFar = mDirection == RightToLeft || mDirection == BottomToTop;
    const float offsets[kPieces] = {fromFar ? ownerLength - startLength : 0.0f,
                                    fromFar ? ownerLength - startLength - middleLength : startLength,
                                    fromFar ? 0.0f : ownerLength - endLength};
    for (int i = 0; i < kPieces; ++i) {
        Piece& piece = mPieces[i];
        if (!piece.sprite)
            continue;
        piece.pos = origin;
        piece.pos[axis] += offsets[i];
        piece.length[1 - axis] = size[1 - axis];
        piece.share = ownerLength > 0.0f ? piece.length[axis] / ownerLength : 0.0f;
    }
    if (mBarElement) {
        const unsigned corner = mDirection == RightToLeft   ? UIElement::Align::TopRight
                                : mDirection == BottomToTop ? UIElement::Align::BottomLeft
                                                            : UIElement::Align::TopLeft;
        mBarElement->setAlignAndAnchor(corner, corner);
    }
    _applyValue(mValue);
}

void UIPBar::_applyValue(float progress) {
    TOLMAR_SOFT_ASSERT(progress >= 0 && progress <= 100);
    float fraction = progress * 0.01f;
    if (mStep > 0.0f)
        fraction = mStep * float(int((fraction + kStepAllowance) / mStep));
    const bool horizontal = _horizontal();
    const int axis = horizontal ? 0 : 1;
    float covered = 0.0f;
    for (Piece& piece : mPieces) {
        if (!piece.sprite)
            continue;
        const float k =
            piece.share > 0.0f ? std::clamp((fraction - covered) / piece.share, 0.0f, 1.0f) : 0.0f;
        covered += piece.share;
        const float full = piece.length[axis];
        glm::vec2 pos = piece.pos;
        glm::vec2 size = piece.length;
        size[axis] = k * full;
        glm::vec4 rect = piece.texRect;
        // texRect is left, top, right, bottom: the kept part of the texture
        // lies at the fill's start edge.
        switch (mDirection) {
        case RightToLeft:
            pos.x += full * (1.0f - k);
            rect.x = rect.z - k * (piece.texRect.z - piece.texRect.x);
            break;
        case BottomToTop:
            pos.y += full * (1.0f - k);
            rect.y = rect.w - k * (piece.texRect.w - piece.texRect.y);
            break;
        case TopToBottom:
            rect.w = rect.y + k * (piece.texRect.w - piece.texRect.y);
            break;
        default:
            rect.z = rect.x + k * (piece.texRect.z - piece.texRect.x);
            break;
        }
        piece.sprite->getMaterial()->setRect(rect);
        piece.sprite->setPosition(pos);
        piece.sprite->setSize(size);
    }
    if (mBarElement && mOwner) {
        glm::vec2 filled = mOwner->getSize();
        filled[axis] *= fraction;
        mBarElement->setSize(filled);
    }
}

void UIPBar::onPosChanged(const glm::vec2&) {
    _layout();
}

void UIPBar::onSizeChanged(const glm::vec2&) {
    _layout();
}

void UIPBar::onSizeScaled(const glm::vec2&) {
    _layout();
}

void UIPBar::onVisibleChanged(bool visible) {
    _forSprites([&](Sprite* sprite) { sprite->setVisible(visible); });
}

void UIPBar::onZOrderChanged(int globalZ) {
    _forSprites([&](Sprite* sprite) { sprite->setLayer(globalZ); });
}

void UIPBar::onAlphaChanged(float alpha) {
    _forSprites([&](Sprite* sprite) { sprite->setAlpha(alpha); });
}

void UIPBar::onColorMatrixChanged(float hue, float saturation, float brightness) {
    _forSprites([&](Sprite* sprite) { applyColorMatrix(sprite, hue, saturation, brightness); });
}

void UIPBar::onMaskChanged(const UIMaskData& mask) {
    _forSprites([&](Sprite* sprite) { sprite->setMask(mask); });
}

void UIPBar::onRelease() {
    _forSprites([](Sprite*& sprite) {
        Sprite::destroy(sprite);
        sprite = nullptr;
    });
    // The element tree ends the child with its owner.
    mBarElement = nullptr;
}
