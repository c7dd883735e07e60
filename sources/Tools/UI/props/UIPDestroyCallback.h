// The destroy-callback prop (type 44): runs a callback with its element when
// the element is destroyed, while the element is still whole, so code that
// keeps element pointers can forget them in time. Main thread only; the
// element owns the prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <functional>

class UIPDestroyCallback : public UIProp {
public:
    static constexpr unsigned kType = 44;
    using Callback = std::function<void(UIElement*)>;

    explicit UIPDestroyCallback(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override;

    // Replaces the callback; an empty one clears it.
    void setCallback(Callback callback) { mCallback = std::move(callback); }

private:
    Callback mCallback;
};
