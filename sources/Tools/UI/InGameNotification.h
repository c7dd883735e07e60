// Short notices (toasts) over the game's pages. Main thread only; texts are
// copied.
#pragma once

#include <string>
#include <vector>

class InGameNotification {
public:
    // Queues a text toast with an optional icon; nothing for a null or empty text.
    static void show(const char* text, const char* icon = nullptr);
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
