// The game's dynamic list prop (type 35) as the UI affectors drive it: forced
// scrolls by a delta, each recorded, answered by a scripted result. Main
// thread only; the element owns the prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <vector>

class UIPDynamicScroller : public UIProp {
public:
    static constexpr unsigned kType = 35;

    explicit UIPDynamicScroller(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    // Marks the scroll as forced and scrolls by the delta; false when the list
    // cannot go on (the scripted answer, true unless set).
    bool scrollForced(const glm::vec2& delta);
    bool isForced() const { return mForced; }

    // The deltas scrolled so far, and the answer of the next scrolls.
    const std::vector<glm::vec2>& getForcedDeltas() const { return mForcedDeltas; }
    void setScrollAnswer(bool canScroll) { mCanScroll = canScroll; }

private:
    bool mForced = false;
    bool mCanScroll = true;
    std::vector<glm::vec2> mForcedDeltas;
};
