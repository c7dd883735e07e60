// What the toolkit's toasts, hints and markers ask of the quests UI library,
// which lives above the toolkit and installs these calls at start-up: a
// quest's text updater, its go-to action, the way to a locked feature's
// building, a changed quest's numbers and whether a routine quest runs.
// Without them each call gives an empty function, none or false. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class UIElement;
namespace gameAPI {
class Feature;
}
namespace quests::api {
class Quest;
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

struct QuestReads {
    std::function<QuestNumbers(const ::quests::api::Quest& quest)> numbers;
    std::function<bool()> hasRoutineQuest;
};
void setQuestReads(QuestReads reads);

// None for a null quest.
std::optional<QuestNumbers> getNumbers(const ::quests::api::Quest* quest);
bool hasRoutineQuest();

} // namespace ui_lib::quests
