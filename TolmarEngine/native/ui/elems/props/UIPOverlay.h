// The overlay mark (type 19): its element is meant to lie over others (a
// badge, a lock, a menu, a shade), so the layout audit does not count it, nor
// its subtree, as covering the texts and buttons below, but for a text it
// covers in part. A light (a glow, rays, a gradient) tints what lies under it,
// which stays to be read. Carries no behaviour.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPOverlay : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Overlay;

    explicit UIPOverlay(UIElement* owner) : UIProp(owner, false) {}
    ~UIPOverlay() override = default;

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    void setLight(bool light) { mLight = light; }
    bool isLight() const { return mLight; }

private:
    bool mLight = false;
};
