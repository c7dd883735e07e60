#include "sources/Tools/UI/InGameNotification.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"

namespace {

struct ToastState {
    UIElement* toast = nullptr;
    int offered = 0;
};

std::vector<in_game_notification::testing::Toast>& queuedToasts() {
    static std::vector<in_game_notification::testing::Toast> toasts;
    return toasts;
}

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

void InGameNotification::show(const char* text, const char* icon) {
    if (!text || !*text)
        return;
    queuedToasts().push_back({text, icon ? icon : ""});
}

namespace in_game_notification::testing {
const std::vector<Toast>& toasts() {
    return queuedToasts();
}
void reset() {
    queuedToasts().clear();
}
} // namespace in_game_notification::testing
