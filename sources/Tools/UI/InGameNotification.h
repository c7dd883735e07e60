// The toasts at the top of the screen, one instance for the game's life,
// made by the UI library's set-up and destroyed at its shut-down; a test puts
// a toast on screen as an element which is offered every touch first.
// Main thread only; the toast element belongs to the UI tree.
#pragma once

#include <string>
#include <vector>

struct InputEvent;
class UIElement;

class InGameNotification {
public:
    static void init();
    static void destroy();
    // False when a toast is on screen and its element tree took the touch.
    static bool canPassTouch(InputEvent& touch);
    // Queues a text toast with an optional icon; nothing for a null or empty text.
    static void show(const char* text, const char* icon = nullptr);

    struct testing {
        // The element standing for the toast on screen; null: none.
        static void setToast(UIElement* toast);
        static int offeredTouches();
        static void reset();
    };
};

namespace in_game_notification::testing {
struct Toast {
    std::string text;
    std::string icon;
};
// Every toast queued since the last reset, oldest first.
const std::vector<Toast>& toasts();
void reset();
} // namespace in_game_notification::testing
