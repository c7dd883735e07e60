#include "sources/Tools/UI/library/ui_library_quests.h"

#include <utility>

namespace ui_lib::quests {
namespace ui_library_quests {

QuestHooks& hooks() {
    static QuestHooks installed;
    return installed;
}

QuestReads& reads() {
    static QuestReads installed;
    return installed;
}

} // namespace ui_library_quests

using ui_library_quests::hooks;
using ui_library_quests::reads;

void setQuestHooks(QuestHooks installed) {
    hooks() = std::move(installed);
}

std::function<void(UIElement*)> getNameCallback(const QuestNumbers& quest) {
    return hooks().nameCallback ? hooks().nameCallback(quest) : std::function<void(UIElement*)>();
}

std::function<void()> getProcessQuestCallback(uint32_t type, uint32_t value) {
    return hooks().processCallback ? hooks().processCallback(type, value) : std::function<void()>();
}

bool gotoModeMapBuilding(gameAPI::Feature* feature) {
    return hooks().gotoModeMapBuilding && hooks().gotoModeMapBuilding(feature);
}

void setQuestReads(QuestReads installed) {
    reads() = std::move(installed);
}

std::optional<QuestNumbers> getNumbers(const ::quests::api::Quest* quest) {
    if (!quest || !reads().numbers)
        return std::nullopt;
    return reads().numbers(*quest);
}

bool hasRoutineQuest() {
    return reads().hasRoutineQuest && reads().hasRoutineQuest();
}

} // namespace ui_lib::quests
