// The timer prop (type 42): refreshes its element once a second from a value
// source, by default writing the value as seconds in the short time form into
// the element's text. Main thread only; the element owns the prop, the prop
// owns its timer.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <functional>

class UIPTimer : public UIProp {
public:
    static constexpr unsigned kType = 42;
    using Source = std::function<unsigned int()>;
    using UpdateCallback = std::function<void(UIElement*, unsigned int)>;

    explicit UIPTimer(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override { mTimer.reset(); }

    // Restarts: the value shows at once, then every second. An empty source
    // stops the prop; without a callback the element must hold a text prop.
    void start(Source source, UpdateCallback update);
    bool isRunning() const { return mTimer.isActive(); }

private:
    Timer::Owner mTimer;
};
