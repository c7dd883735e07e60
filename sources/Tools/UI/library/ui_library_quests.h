// What the toolkit's toasts and hints ask of the quests UI library, which
// lives above the toolkit and installs these calls at start-up: a quest's
// text updater, its go-to action and the way to a locked feature's building.
// Without them each call gives an empty function or false. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

class UIElement;
namespace gameAPI {
class Feature;
}

namespace ui_lib::quests {

// A quest's numbers: its kind, counter, condition, parameter and the counter
// before its last change.
struct QuestNumbers {
    uint32_t type = 0;
    uint32_t counter = 0;
    uint32_t condition = 0;
    uint32_t param = 0;
    uint32_t prevCounter = 0;
};

struct QuestHooks {
    std::function<std::function<void(UIElement*)>(const QuestNumbers& quest)> nameCallback;
    // Empty for a kind without a destination.
    std::function<std::function<void()>(uint32_t type, uint32_t value)> processCallback;
    std::function<bool(gameAPI::Feature* feature)> gotoModeMapBuilding;
};

void setQuestHooks(QuestHooks hooks);

std::function<void(UIElement*)> getNameCallback(const QuestNumbers& quest);
std::function<void()> getProcessQuestCallback(uint32_t type, uint32_t value);
bool gotoModeMapBuilding(gameAPI::Feature* feature);

} // namespace ui_lib::quests
