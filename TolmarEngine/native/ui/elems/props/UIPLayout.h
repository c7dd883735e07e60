// The layout prop (type 16) as the element tree calls it: placement of its
// element, re-layout of the children and fitting to them. This form places
// nothing and lays out nothing. Main thread only; owned like every prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPLayout : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Layout;

    explicit UIPLayout(UIElement* owner) : UIProp(owner, false) {}
    ~UIPLayout() override = default;

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    // True with the element's absolute position (and a size, positive when
    // it is to be taken) when the layout places the element itself.
    bool getPlacement(glm::vec2& absPos, glm::vec2& size) const;
    // True when the children were laid out (their positions are then current).
    bool doLayout();
    void fitToChildren();
};
