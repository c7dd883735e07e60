// The screen-resizable prop (type 12): resizes its element whenever the
// screen size changes (engine event 20), by one of six modes, then runs the
// game's callback. Main thread only; the prop owns its event registration.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <functional>

class UIPScreenResizable : public UIProp, public event::Listener {
public:
    static constexpr unsigned kType = UIProp::ScreenResizable;

    // 0 the screen's size, 1 its width, 2 its height, 3 its width keeping the
    // aspect ratio, 4 the parent's size; anything else keeps the size.
    enum Mode : int { Screen = 0, ScreenWidth = 1, ScreenHeight = 2, FitWidth = 3, ParentSize = 4, Keep = 5 };
    using Callback = std::function<void(UIElement*)>;

    explicit UIPScreenResizable(UIElement* owner);
    ~UIPScreenResizable() override;

    unsigned getType() const override { return kType; }
    void onRelease() override;
    void onEvent(unsigned short id, void* param) override;

    void setMode(int mode, bool applyNow);
    int getMode() const { return mMode; }
    void setCallback(Callback callback, bool applyNow);
    void apply();

private:
    void _unregister();

    int mMode = Keep;
    Callback mCallback;
};
