#include "TolmarEngine/native/ui/elems/props/UIPMask.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include <algorithm>

UIPMask::~UIPMask() = default;

void UIPMask::setMaterial(const char* name, bool ownerTakesSize) {
    if (!mOwner)
        return;
    Material* material = ui_props::findImageMaterial(mOwner, name);
    if (!material)
        return;
    setMaterial(material, ownerTakesSize);
}

void UIPMask::setMaterial(Material* material, bool ownerTakesSize) {
    if (!material || !mOwner)
        return;
    if (!mMaskData) {
        Sprite* sprite = createSprite(material, 0);
        sprite->addFlag(SPRITE_FLAG_IS_MASK);
        sprite->setSize(mOwner->getSize());
        mMaskData = UIMaskData(sprite, [](Sprite* s) { Sprite::destroy(s); });
        // Elements that chose this mask before it had a sprite take it now.
        for (UIElement* element : mDependedElement)
            for (UIProp* prop = element->getFirstProp(); prop; prop = prop->getNext())
                prop->onMaskChanged(mMaskData);
    }
    mMaskData->setMaterial(material, ownerTakesSize);
    mMaskData->setPosition(mOwner->getAbsPos());
    if (ownerTakesSize)
        mOwner->setSize(mMaskData->getSize());
}

void UIPMask::addDependedElement(UIElement* elem) {
    if (!TOLMAR_SOFT_ASSERT(elem))
        return;
    auto it = std::find(mDependedElement.begin(), mDependedElement.end(), elem);
    if (TOLMAR_SOFT_ASSERT(it == mDependedElement.end()))
        mDependedElement.push_back(elem);
}

void UIPMask::removeDependedElement(UIElement* elem) {
    if (!TOLMAR_SOFT_ASSERT(elem))
        return;
    auto it = std::find(mDependedElement.begin(), mDependedElement.end(), elem);
    if (TOLMAR_SOFT_ASSERT(it != mDependedElement.end()))
        mDependedElement.erase(it);
}

void UIPMask::onPosChanged(const glm::vec2& absPos) {
    if (mMaskData)
        mMaskData->setPosition(absPos);
}

void UIPMask::onSizeChanged(const glm::vec2& size) {
    if (mMaskData)
        mMaskData->setSize(size);
}

void UIPMask::onSizeScaled(const glm::vec2&) {
    onSizeChanged(mOwner->getSize());
}

void UIPMask::onZOrderChanged(int globalZ) {
    if (mMaskData)
        mMaskData->setLayer(globalZ);
}

void UIPMask::onRelease() {
    // Clearing a mask unregisters the element here: work on a copy.
    const std::vector<UIElement*> masked = mDependedElement;
    for (UIElement* element : masked)
        element->setMask(nullptr, false);
    mDependedElement.clear();
    mMaskData.reset();
}
