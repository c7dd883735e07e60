// The opaque prop: its element takes every touch on its area, so nothing
// behind it sees one. Main thread only; the element owns the prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPOpaque : public UIProp {
public:
    static constexpr unsigned kType = 37;

    explicit UIPOpaque(UIElement* owner) : UIProp(owner, true) {}
    unsigned getType() const override { return kType; }
    void onRelease() override {}
    bool onTouch(InputEvent& touch) override;

    void setup() {}
};
