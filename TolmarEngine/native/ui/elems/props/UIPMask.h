// The mask prop (type 15) as the element tree calls it: the elements it masks
// and the mask data they share. This form has no mask sprite, so its data is
// empty. Main thread only; owned like every prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <vector>

class UIPMask : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Mask;

    explicit UIPMask(UIElement* owner) : UIProp(owner, false) {}
    ~UIPMask() override = default;

    unsigned getType() const override { return kType; }
    void onRelease() override { mDependents.clear(); }

    void addDependent(UIElement* element);
    void removeDependent(UIElement* element);
    const std::vector<UIElement*>& getDependents() const { return mDependents; }
    const UIMaskData& getMaskData() const { return mMaskData; }

private:
    std::vector<UIElement*> mDependents;
    UIMaskData mMaskData;
};
