// Touches as the shell delivers them: one finger at a screen point, sent as
// the engine's touch event to whoever listens (the page manager first).
// Main thread only.
#pragma once

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <cstdint>

namespace test_support {

// One finger at `at`; kind: 0 began, 1 moved, 2 ended.
inline InputEvent oneFinger(const glm::vec2& at, uint32_t kind) {
    InputEvent touch{};
    touch.kind = kind;
    touch.changed.count = 1;
    touch.changed.positions[0] = at;
    touch.all = touch.changed;
    return touch;
}

inline void touchAt(const glm::vec2& at, uint32_t kind) {
    InputEvent touch = oneFinger(at, kind);
    event::send<event::Id::Touches>(&touch);
}

inline void tapAt(const glm::vec2& at) {
    touchAt(at, 0);
    touchAt(at, 2);
}

inline void tap(const UIElement* elem) {
    tapAt(elem->getAbsCenter());
}

// The element's centre as drawn: an element in world units is scaled and
// moved by the 2D camera.
inline glm::vec2 screenCentre(const UIElement* elem) {
    const Rect<float> rect = elem->getScreenRect();
    return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

inline void tapOnScreen(const UIElement* elem) {
    tapAt(screenCentre(elem));
}

// One finger at `at` put straight to `receiver`, began then ended, past the
// page manager; true when the element took both.
inline bool tapElement(UIElement* receiver, const glm::vec2& at) {
    InputEvent touch = oneFinger(at, 0);
    const bool began = receiver->dispatchTouch(touch);
    touch.kind = 2;
    return receiver->dispatchTouch(touch) && began;
}

inline bool tapElement(UIElement* elem) {
    return tapElement(elem, elem->getAbsCenter());
}

} // namespace test_support
