// The scroll sign prop (type 49): an arrow standing inside a list at one end
// of the way it scrolls, shown while the list's rows go on past that end, so
// that a player sees a row cut there is not all there is; down a list it
// stands off the texts of the row it lies on. The list is the
// sign's parent, its rows the children of its "_container". Main thread only;
// the sign's element owns the prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class UIPScrollSign : public UIProp {
public:
    static constexpr unsigned kType = 49;

    explicit UIPScrollSign(UIElement* owner) : UIProp(owner, false) {}
    ~UIPScrollSign() override = default;

    unsigned getType() const override { return kType; }
    void update(float dt) override;
    void onRelease() override {}

    // Across: the list scrolls sideways; far: the sign stands at its right or
    // bottom end, else at its left or top.
    void setup(bool across, bool far);

    // Makes the list's two signs, drawn at `zOrder` within it.
    static void addTo(UIElement* list, bool across, int zOrder);

private:
    // Slides the sign along its end off the ink of the texts it would lie on.
    void _placeClearOfTexts(const UIElement* content);

    bool mAcross = false;
    bool mFar = true;
};
