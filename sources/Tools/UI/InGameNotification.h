// The toasts at the top of the screen, one instance for the game's life,
// made by the UI library's set-up and destroyed at its shut-down. Main thread
// only.
#pragma once

class InGameNotification {
public:
    static void init();
    static void destroy();
};
