// The opaque prop (type 39): while its element is fully opaque, the renderer
// skips every layer below it, so a full-screen popup background stops the page
// under it from being drawn. It waits for a blur on the same element to finish
// its capture first. Main thread only; the element owns the prop, the prop
// owns its hidden layer range.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPOpaque : public UIProp, public event::SmartListener {
public:
    static constexpr unsigned kType = 39;
    // Opaque from this alpha × fade alpha on.
    static constexpr double kOpaqueAlpha = 0.999;

    explicit UIPOpaque(UIElement* owner) : UIProp(owner, false) {}
    ~UIPOpaque() override;

    unsigned getType() const override { return kType; }
    void onVisibleChanged(bool) override { _evaluate(); }
    void onAlphaChanged(float) override { _evaluate(); }
    void onZOrderChanged(int globalZ) override;
    void onRelease() override { _removeRange(); }

    // Evaluates once, then follows the blur on the same element.
    void setup();
    // The renderer's id of the skipped range, -1 when none.
    int getRangeId() const { return mRangeId; }

private:
    void _evaluate();
    void _removeRange();

    int mRangeId = -1;
};
