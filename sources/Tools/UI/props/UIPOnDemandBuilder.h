// The on-demand-builder prop (type 47): builds its element's content the first
// time the element's rectangle reaches the screen, so long lists are filled as
// they scroll in. Main thread only; the element owns the prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <functional>

class UIPOnDemandBuilder : public UIProp {
public:
    static constexpr unsigned kType = 47;
    using Builder = std::function<void(UIElement*)>;

    explicit UIPOnDemandBuilder(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onRelease() override {}

    // An empty builder leaves nothing to build; a new one waits for the next
    // position change that finds the element on screen.
    void setBuilder(Builder builder);
    void suspend() { mSuspended = true; }
    void resume() { mSuspended = false; }
    bool isBuilt() const { return mBuilt; }
    bool isSuspended() const { return mSuspended; }

private:
    bool mBuilt = false;
    bool mSuspended = false;
    Builder mBuilder;
};
