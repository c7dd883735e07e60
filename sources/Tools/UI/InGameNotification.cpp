#include "sources/Tools/UI/InGameNotification.h"

namespace {

std::vector<in_game_notification::testing::Toast>& queuedToasts() {
    static std::vector<in_game_notification::testing::Toast> toasts;
    return toasts;
}

} // namespace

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
