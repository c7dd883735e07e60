#include "sources/Tools/UI/InGameNotification.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"

namespace {

struct ToastState {
    UIElement* toast = nullptr;
    int offered = 0;
};

ToastState& toastState() {
    static ToastState state;
    return state;
}

} // namespace

bool InGameNotification::canPassTouch(InputEvent& touch) {
    ToastState& state = toastState();
    ++state.offered;
    return !state.toast || !state.toast->dispatchTouch(touch);
}

void InGameNotification::testing::setToast(UIElement* toast) {
    toastState().toast = toast;
}

int InGameNotification::testing::offeredTouches() {
    return toastState().offered;
}

void InGameNotification::testing::reset() {
    toastState() = ToastState();
}

void InGameNotification::init() {}

void InGameNotification::destroy() {}
