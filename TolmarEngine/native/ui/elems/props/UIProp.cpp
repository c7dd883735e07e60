#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteColorMatrix.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

UIProp::UIProp(UIElement* owner, bool wantsTouch) : mOwner(owner), mWantsTouch(wantsTouch) {
    TOLMAR_SOFT_ASSERT(owner);
}

UIProp::~UIProp() = default;

void UIProp::detach() {
    onRelease();
    mOwner = nullptr;
}

Sprite* UIProp::createSprite(Material* material, int layerOffset) {
    if (!TOLMAR_SOFT_ASSERT(material))
        return nullptr;
    Sprite* sprite = Sprite::create(material, mOwner->getGlobalZOrder() + layerOffset);
    setupSprite(sprite);
    return sprite;
}

AnimSprite* UIProp::createAnimSprite(int animId, int layerOffset) {
    if (!TOLMAR_SOFT_ASSERT(animId >= 0))
        return nullptr;
    AnimSprite* sprite = AnimSprite::create(animId, mOwner->getGlobalZOrder() + layerOffset);
    if (sprite)
        setupSprite(sprite);
    return sprite;
}

void UIProp::setupSprite(Sprite* sprite) {
    if (mOwner->isColorMatrixUsed())
        applyColorMatrix(sprite, mOwner->getHue(), mOwner->getSaturation(), mOwner->getBrightness());
    sprite->setPosition(mOwner->getAbsPos());
    sprite->setAlpha(mOwner->getAlpha());
    sprite->setVisible(mOwner->isShown());
    if (mOwner->isScreenUnits())
        sprite->addFlag(SPRITE_FLAG_CAMERA);
    if (getType() != UIProp::Mask && mOwner->getMask())
        sprite->setMask(mOwner->getMaskData());
}

void applyColorMatrix(Sprite* sprite, float hue, float saturation, float brightness) {
    if (sprite->getType() != 0)
        return;
    if (SSISpriteColorMatrix* colorMatrix = SSISpriteColorMatrix::attachTo(sprite))
        colorMatrix->setHSB(hue, saturation, brightness);
}
