#include "TolmarEngine/native/ui/elems/props/UIPImage.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

namespace {

// The shift along one axis that keeps a frame's trim offset in proportion
// when the frame is drawn at `drawn` instead of its own `frame` pixels.
float offsetCorrection(float offset, float drawn, float frame, bool flipped) {
    if (offset == 0.0f || frame <= 0.0f)
        return 0.0f;
    const float shift = -offset * (1.0f - drawn / frame);
    return flipped ? -shift : shift;
}

} // namespace

UIPImage::UIPImage(UIElement* owner) : UIProp(owner, false) {}

UIPImage::~UIPImage() {
    _deleteSprite();
}

void UIPImage::_deleteSprite() {
    Sprite::destroy(mSprite);
    mSprite = nullptr;
}

Material* UIPImage::getMaterial() const {
    return mSprite ? mSprite->getMaterial() : nullptr;
}

void UIPImage::_place(const glm::vec2& pos) {
    if (!mSprite)
        return;
    glm::vec2 placed = pos;
    if (const Material* material = mSprite->getMaterial()) {
        const glm::vec2 frame = material->getPixelSize();
        const glm::vec2& offset = material->getOffset();
        const glm::vec2& size = mSprite->getSize();
        placed.x += offsetCorrection(offset.x, size.x, frame.x, mFlipX);
        placed.y += offsetCorrection(offset.y, size.y, frame.y, mFlipY);
    }
    mSprite->setPosition(placed);
}

void UIPImage::setSprite(Sprite* sprite) {
    _deleteSprite();
    mSprite = sprite;
    // A released image has no element to follow.
    if (!sprite || !mOwner)
        return;
    if (mAdditive)
        sprite->setBlendMode(BM_ADDITIVE);
    if (mNearestFilter)
        sprite->addFlag(SPRITE_FLAG_NEAREST);
    if (mOwner->isScreenUnits())
        sprite->addFlag(SPRITE_FLAG_CAMERA);
    sprite->setSize(mOwner->getSize());
    sprite->setLayer(mOwner->getGlobalZOrder());
    sprite->setVisible(mOwner->isShown());
    if (mOwner->getMask())
        sprite->setMask(mOwner->getMaskData());
    _place(mOwner->getAbsPos());
}

void UIPImage::setMaterial(const char* name, bool useMaterialSize) {
    if (!mOwner)
        return;
    Material* material = ui_props::findImageMaterial(mOwner, name);
    if (!material)
        return;
    setMaterial(material, useMaterialSize);
}

void UIPImage::setMaterial(Material* material, bool useMaterialSize) {
    if (!material || !mOwner)
        return;
    if (!mSprite) {
        mSprite = createSprite(material, 0);
        if (mAdditive)
            mSprite->setBlendMode(BM_ADDITIVE);
        if (mNearestFilter)
            mSprite->addFlag(SPRITE_FLAG_NEAREST);
        mSprite->setSize(mOwner->getSize());
    }
    mSprite->setMaterial(material, useMaterialSize);
    _place(mOwner->getAbsPos());
    if (useMaterialSize)
        mOwner->setSize(mSprite->getSize());
    if (mOwner->getMask())
        mSprite->setMask(mOwner->getMaskData());
}

void UIPImage::setAdditive(bool additive) {
    mAdditive = additive;
    if (mSprite)
        mSprite->setBlendMode(additive ? BM_ADDITIVE : BM_ALPHA);
}

void UIPImage::setNearestFilter(bool nearest) {
    mNearestFilter = nearest;
    if (mSprite)
        mSprite->setFlag(SPRITE_FLAG_NEAREST, nearest);
}

void UIPImage::setFlipX(bool flip) {
    mFlipX = flip;
    if (mSprite)
        mSprite->setFlag(SPRITE_FLAG_FLIP_X, flip);
}

void UIPImage::setFlipY(bool flip) {
    mFlipY = flip;
    if (mSprite)
        mSprite->setFlag(SPRITE_FLAG_FLIP_Y, flip);
}

void UIPImage::setColor(uint32_t argb) {
    if (!mSprite)
        return;
    mSprite->setColor(argb);
    mSprite->setAlpha(mOwner->getAlpha());
}

void UIPImage::setRotation(float degrees) {
    mRotation = degrees;
    if (mSprite)
        mSprite->setRotation(degrees);
}

void UIPImage::onPosChanged(const glm::vec2& absPos) {
    _place(absPos);
}

void UIPImage::onSizeChanged(const glm::vec2& size) {
    if (!mSprite)
        return;
    mSprite->setSize(size);
    _place(mOwner->getAbsPos());
}

void UIPImage::onSizeScaled(const glm::vec2&) {
    onSizeChanged(mOwner->getSize());
}

void UIPImage::onVisibleChanged(bool visible) {
    if (mSprite)
        mSprite->setVisible(visible);
}

void UIPImage::onZOrderChanged(int globalZ) {
    if (mSprite)
        mSprite->setLayer(globalZ);
}

void UIPImage::onAlphaChanged(float alpha) {
    if (mSprite)
        mSprite->setAlpha(alpha);
}

void UIPImage::onColorMatrixChanged(float hue, float saturation, float brightness) {
    if (mSprite)
        applyColorMatrix(mSprite, hue, saturation, brightness);
}

void UIPImage::onMaskChanged(const UIMaskData& mask) {
    if (mSprite)
        mSprite->setMask(mask);
}

void UIPImage::onRelease() {
    _deleteSprite();
}
