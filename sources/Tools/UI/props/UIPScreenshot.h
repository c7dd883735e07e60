// The screenshot prop (type 46): renders a range of layers relative to its
// element into the one shared screenshot render target, which an image shows
// through the transparent render-target effect. The shared target lives from
// the UI library's set-up to its release. Main thread only; the element owns
// the prop, the prop owns its capture; the material is shared.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPScreenshot : public UIProp {
public:
    static constexpr unsigned kType = 46;
    static constexpr const char* kMaterialName = "_screenshot_mat_";
    static constexpr const char* kTextureName = "_screenshot_tex_";

    explicit UIPScreenshot(UIElement* owner) : UIProp(owner, false) {}
    ~UIPScreenshot() override;

    unsigned getType() const override { return kType; }
    void onRelease() override { _removeCapture(); }

    // Makes the shared target once; needs the transparent render-target effect.
    static void init();
    static void release();
    static bool isReady();
    static Material* getMaterial();

    // Captures the layers from (global z + offset) to (global z + offset +
    // count) from now on; the range stays when the element's z changes.
    void setup(int layerCount, int layerOffset);
    int getCaptureId() const { return mCaptureId; }
    int getLayerCount() const { return mLayerCount; }
    int getLayerOffset() const { return mLayerOffset; }

private:
    void _removeCapture();

    int mCaptureId = -1;
    int mLayerCount = 0;
    int mLayerOffset = 0;
};
