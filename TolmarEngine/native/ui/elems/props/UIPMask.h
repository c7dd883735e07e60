// The mask prop (type 15): turns its element into a mask image for other
// elements. The elements masked by it register here (UIElement::setMask) and
// share its mask sprite. Main thread only; the sprite lives as long as the
// prop or any masked sprite still holds it.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <vector>

class UIPMask : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Mask;

    explicit UIPMask(UIElement* owner) : UIProp(owner, false) {}
    ~UIPMask() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onZOrderChanged(int globalZ) override;
    // Clears the mask of every element this one masks.
    void onRelease() override;

    // The first material makes the mask sprite; with ownerTakesSize the
    // sprite takes the material's size and the element the sprite's.
    void setMaterial(Material* material, bool ownerTakesSize);
    // An unknown name is logged with the element's path; nothing changes.
    void setMaterial(const char* name, bool ownerTakesSize);

    void addDependedElement(UIElement* elem);
    void removeDependedElement(UIElement* elem);
    const std::vector<UIElement*>& getDependedElements() const { return mDependedElement; }
    const UIMaskData& getMaskData() const { return mMaskData; }

private:
    std::vector<UIElement*> mDependedElement;
    UIMaskData mMaskData;
};
