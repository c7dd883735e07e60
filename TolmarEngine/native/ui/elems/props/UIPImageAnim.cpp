#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

void UIPImageAnim::setSprite(Sprite* sprite) {
    auto* anim = dynamic_cast<AnimSprite*>(sprite);
    if (sprite && !anim) {
        TOLMAR_SOFT_ASSERT(!"Fail to set sprite to ImageAnim prop! Sprite is not a AnimSprite!");
        return;
    }
    UIPImage::setSprite(sprite);
    mAnimSprite = anim;
}

void UIPImageAnim::setMaterial(Material*, bool) {
    TOLMAR_SOFT_ASSERT(
        !"Fail to set material to ImageAnim prop! You should use Anim Id to set to Anim Sprite!");
}

void UIPImageAnim::setMaterial(const char*, bool) {
    TOLMAR_SOFT_ASSERT(
        !"Fail to set material name to ImageAnim prop! You should use Anim Id to set to Anim Sprite!");
}

void UIPImageAnim::play(int animId, bool fitOwner) {
    if (animId < 0 || !mOwner)
        return;
    if (mAnimSprite) {
        mAnimSprite->setAnim(animId, true);
        mAnimSprite->setPosition(mOwner->getAbsPos());
    } else {
        AnimSprite* sprite = createAnimSprite(animId, 0);
        if (!sprite)
            return;
        setSprite(sprite);
    }
    mFitOwner = fitOwner;
    mAnimSprite->setFlag(SPRITE_FLAG_ANIM_KEEP_SIZE, !fitOwner);
    mAnimSprite->setFlag(SPRITE_FLAG_ANIM_LOOP, mLoop);
    mAnimSprite->setFPS(kFramesPerSecond);
    if (fitOwner)
        mOwner->setSize(mAnimSprite->getSize());
    else
        mAnimSprite->setSize(mOwner->getSize());
}

void UIPImageAnim::setLoop(bool loop) {
    mLoop = loop;
    if (mAnimSprite)
        mAnimSprite->setFlag(SPRITE_FLAG_ANIM_LOOP, loop);
}

int UIPImageAnim::getFrame() const {
    return mAnimSprite ? mAnimSprite->getFrame() : 0;
}

void UIPImageAnim::gotoFrame(int index) {
    if (mAnimSprite && index >= 0 && index < mAnimSprite->getNumFrames())
        mAnimSprite->gotoFrame(index);
}

void UIPImageAnim::gotoRandomFrame() {
    if (mAnimSprite && mAnimSprite->getNumFrames() > 0)
        mAnimSprite->gotoFrame(math::randomInt(0, mAnimSprite->getNumFrames() - 1));
}

void UIPImageAnim::update(float dt) {
    if (mPaused || !mAnimSprite || !mOwner)
        return;
    mAnimSprite->update(dt);
    if (mFitOwner)
        mOwner->setSize(mAnimSprite->getSize());
}

void UIPImageAnim::onRelease() {
    UIPImage::onRelease();
    mAnimSprite = nullptr;
}
