#include "sources/Tools/UI/props/UIPBlur.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/tools/tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/PostEffects/SSISpriteBlur.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace blur_prop {

constexpr int kTargetPercent = 35;
constexpr unsigned kFadedSide = 32;
constexpr float kStepLength = 2.5f;
constexpr glm::vec2 kDirections[4] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
constexpr int kProgressivePasses = 6;

uint32_t fadedAlpha(float fadeAlpha) {
    if (!(fadeAlpha > 0.0f))
        return 0;
    return fadeAlpha >= 1.0f ? 255u : uint32_t(fadeAlpha * 255.0f);
}

Material* makeMaterial(Texture* texture, const char* materialPrefix) {
    if (!texture)
        return nullptr;
    Material* material = Material::create(texture, tools::makeUniqueName(materialPrefix).data());
    texture->release();
    return material;
}

} // namespace blur_prop

UIPBlur::~UIPBlur() {
    if (mOwner)
        onRelease();
}

bool UIPBlur::isCapturePending() const {
    const Texture* texture = mFinalMaterial ? mFinalMaterial->getTexture() : nullptr;
    return texture && texture->isRT() && !texture->isRTFilled();
}

void UIPBlur::setQuality(Quality quality, int layerOffset, float fadeAlpha) {
    const Quality old = mQuality;
    if (TOLMAR_SOFT_ASSERT(quality < Quality::Num))
        mQuality = quality == Same ? Once : quality;
    mLayerOffset = layerOffset;
    if (mQuality == Num)
        return;
    if ((old == Faded) != (mQuality == Faded) && mFinalMaterial) {
        mFinalMaterial->release();
        mFinalMaterial = nullptr;
    }
    if (!mFinalMaterial) {
        if (mQuality == Faded) {
            Texture* texture = Texture::create(TF_RGBA8888, blur_prop::kFadedSide, blur_prop::kFadedSide,
                                               blur_prop::fadedAlpha(fadeAlpha) << 24,
                                               tools::makeUniqueName("_just_faded_tex_").data());
            mFinalMaterial = blur_prop::makeMaterial(texture, "_blur_mat_faded_");
        } else {
            Texture* texture = Texture::createRT(tools::makeUniqueName("_blured_tex_").data());
            if (texture)
                texture->setRTSizePolicy(RTSP_SCREEN_RELATIVE, blur_prop::kTargetPercent,
                                         blur_prop::kTargetPercent);
            mFinalMaterial = blur_prop::makeMaterial(texture, "_blured_mat_");
        }
        TOLMAR_SOFT_ASSERT(mFinalMaterial);
    }
    _rebuild();
}

void UIPBlur::_releaseSprite() {
    mPassCounter = 0;
    if (!mSprite)
        return;
    Sprite::destroy(mSprite);
    mSprite = nullptr;
    event::sendEvent(kSpriteReleasedEvent, this);
}

void UIPBlur::_addPass(int number, int source, int dest) {
    auto* pass = new RenderPass;
    pass->source = uint8_t(source);
    pass->dest = uint8_t(dest);
    if (SSISpriteBlur* blur = SSISpriteBlur::obtain()) {
        const glm::vec2 step = blur_prop::kDirections[number % 4] * blur_prop::kStepLength;
        blur->setStep(step.x, step.y);
        pass->shaderInfo = blur;
    }
    mSprite->addPass(pass);
}

void UIPBlur::_rebuild() {
    _releaseSprite();
    mDirty = false;
    if (mQuality == Faded) {
        TOLMAR_SOFT_ASSERT(mFinalMaterial != nullptr);
        return;
    }
    if (!mOwner || !mFinalMaterial || mQuality == Num)
        return;
    mSprite = Sprite::create(mFinalMaterial, mOwner->getGlobalZOrder() + mLayerOffset);
    mSprite->setSize(mOwner->getSize());
    mSprite->setPosition(mOwner->getAbsPos());
    mSprite->setFlag(SPRITE_FLAG_CAMERA, mOwner->isScreenUnits());
    if (Texture* texture = mFinalMaterial->getTexture())
        texture->resetRTFilled();
    using T = RenderPass;
    switch (mQuality) {
    case Live:
    case Once:
        _addPass(0, T::Main, T::Own);
        _addPass(1, T::Own, T::Offscreen1);
        _addPass(2, T::Offscreen1, T::Own);
        _addPass(3, T::Own, T::Offscreen1);
        _addPass(4, T::Offscreen1, T::Own);
        break;
    case Light:
        _addPass(0, T::Main, T::Own);
        _addPass(1, T::Own, T::Offscreen1);
        _addPass(2, T::Offscreen1, T::Own);
        break;
    case Progressive:
        mPassCounter = 1;
        mPassTotal = blur_prop::kProgressivePasses;
        _addPass(0, T::Main, T::Offscreen1);
        _addPass(1, T::Offscreen1, T::Own);
        mPassCounter = 2;
        break;
    default:
        break;
    }
    event::sendEvent(kSpriteCreatedEvent, this);
}

void UIPBlur::update(float) {
    if (mDirty) {
        _rebuild();
    } else if (mQuality == Progressive) {
        if (mSprite && mPassCounter < mPassTotal) {
            mSprite->clearPasses();
            _addPass(mPassCounter, RenderPass::Own, RenderPass::Offscreen1);
            _addPass(mPassCounter + 1, RenderPass::Offscreen1, RenderPass::Own);
            mPassCounter += 2;
        } else {
            _releaseSprite();
        }
    }
    // The target keeps the picture once drawn: a static blur costs one capture.
    if ((mQuality == Once || mQuality == Light) && mSprite && !isCapturePending())
        _releaseSprite();
}

void UIPBlur::_markDirty() {
    if (mOwner && mOwner->isShown())
        mDirty = true;
}

void UIPBlur::onPosChanged(const glm::vec2& absPos) {
    _markDirty();
    if (mSprite)
        mSprite->setPosition(absPos);
}

void UIPBlur::onSizeChanged(const glm::vec2& size) {
    _markDirty();
    if (mSprite)
        mSprite->setSize(size);
}

void UIPBlur::onSizeScaled(const glm::vec2&) {
    _markDirty();
    if (mSprite && mOwner)
        mSprite->setSize(mOwner->getSize());
}

void UIPBlur::onVisibleChanged(bool visible) {
    if (visible)
        _rebuild();
    else
        _releaseSprite();
}

void UIPBlur::onZOrderChanged(int globalZ) {
    _markDirty();
    if (mSprite)
        mSprite->setLayer(globalZ + mLayerOffset);
}

void UIPBlur::onRelease() {
    _releaseSprite();
    if (mFinalMaterial) {
        mFinalMaterial->release();
        mFinalMaterial = nullptr;
    }
}
