// The screenshot prop: the least of it the popups ask for. It exists only
// while the shared screenshot material does, and captures nothing.
// Main thread only; the element owns the prop, the material is shared.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPScreenshot : public UIProp {
public:
    static constexpr unsigned kType = 38;
    static constexpr const char* kMaterialName = "_screenshot_mat_";

    explicit UIPScreenshot(UIElement* owner) : UIProp(owner, false) {}
    unsigned getType() const override { return kType; }
    void onRelease() override {}

    // Whether the shared material exists.
    static bool isReady();
    void setup(int layerCount, int layerOffset);
    int getLayerCount() const { return mLayerCount; }
    int getLayerOffset() const { return mLayerOffset; }

private:
    int mLayerCount = 0;
    int mLayerOffset = 0;
};
