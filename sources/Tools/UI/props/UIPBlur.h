// The blur prop: the least of it the popups ask for, a set-up that keeps its
// quality, layer offset and fade and draws nothing. Main thread only; the
// element owns the prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPBlur : public UIProp {
public:
    static constexpr unsigned kType = 36;
    enum Quality : int { QualityNum = 6 };

    explicit UIPBlur(UIElement* owner) : UIProp(owner, false) {}
    unsigned getType() const override { return kType; }
    void onRelease() override {}

    // Quality 0 is kept as 2; one above 5 is reported and keeps the old one.
    void setQuality(Quality quality, int layerOffset, float fadeAlpha);
    Quality getQuality() const { return mQuality; }
    int getLayerOffset() const { return mLayerOffset; }
    float getFadeAlpha() const { return mFadeAlpha; }

private:
    Quality mQuality = QualityNum;
    int mLayerOffset = 0;
    float mFadeAlpha = 1.0f;
};
