// The clip-rectangle prop (type 10): clips a span of render layers above its
// element to the element's rectangle. Main thread only; the prop owns its
// clip range.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPClipRect : public UIProp {
public:
    static constexpr unsigned kType = UIProp::ClipRect;

    explicit UIPClipRect(UIElement* owner) : UIProp(owner, false) {}
    ~UIPClipRect() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2&) override { _updateClip(); }
    void onSizeChanged(const glm::vec2&) override { _updateClip(); }
    void onSizeScaled(const glm::vec2&) override { _updateClip(); }
    void onZOrderChanged(int) override { _updateClip(); }
    void onRelease() override;

    void setLayerSpan(int span);
    int getLayerSpan() const { return mLayerSpan; }
    int getClipId() const { return mClipId; }

private:
    void _updateClip();

    int mLayerSpan = 0;
    int mClipId = -1;
};
