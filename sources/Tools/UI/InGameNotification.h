// The in-game toast: the least of it the pages ask for, a toast that a test
// puts on screen as an element which is offered every touch first.
// Main thread only; the toast element belongs to the UI tree.
#pragma once

struct InputEvent;
class UIElement;

class InGameNotification {
public:
    // False when a toast is on screen and its element tree took the touch.
    static bool canPassTouch(InputEvent& touch);

    struct testing {
        // The element standing for the toast on screen; null: none.
        static void setToast(UIElement* toast);
        static int offeredTouches();
        static void reset();
    };
};
