// The callbacks prop (type 18): runs a callable with its element when the
// element is released. Main thread only; the prop owns the callable.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <cstdint>
#include <functional>

class UIPCallbacks : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Callbacks;

    enum Type : uint32_t { OnRelease = 0, Num = 1 };
    using Callback = std::function<void(UIElement*)>;

    explicit UIPCallbacks(UIElement* owner) : UIProp(owner, false) {}
    ~UIPCallbacks() override = default;

    unsigned getType() const override { return kType; }
    void onRelease() override;

    // An empty callable clears the slot.
    void setCallback(uint32_t type, Callback callback);

private:
    Callback mOnRelease;
};
