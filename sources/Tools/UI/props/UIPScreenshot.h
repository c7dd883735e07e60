// The screenshot prop: it exists only while the shared screenshot material
// does, and captures nothing. Its shared state is set up by the UI library's
// set-up and dropped by its release. Main thread only; the element owns the
// prop, the material is shared.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPScreenshot : public UIProp {
public:
    static constexpr unsigned kType = 38;
    static constexpr const char* kMaterialName = "_screenshot_mat_";

    explicit UIPScreenshot(UIElement* owner) : UIProp(owner, false) {}
    unsigned getType() const override { return kType; }
    void onRelease() override {}

    static void init();
    static void release();
    // Whether the shared material exists.
    static bool isReady();
    void setup(int layerCount, int layerOffset);
    int getLayerCount() const { return mLayerCount; }
    int getLayerOffset() const { return mLayerOffset; }

private:
    int mLayerCount = 0;
    int mLayerOffset = 0;
};
