// The touch-wall prop (type 9): takes every touch that lands on its element,
// so nothing below it sees the touch. Main thread only; owned like every prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPTouchWall : public UIProp {
public:
    static constexpr unsigned kType = UIProp::TouchWall;

    explicit UIPTouchWall(UIElement* owner) : UIProp(owner, true) {}
    ~UIPTouchWall() override = default;

    unsigned getType() const override { return kType; }
    bool onTouch(InputEvent& touch) override;
    void onRelease() override {}
};
