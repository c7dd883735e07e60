#include "sources/Tools/UI/library/ui_library_quests.h"

#include <utility>

namespace ui_lib::quests {
namespace ui_library_quests {

QuestHooks& hooks() {
    static QuestHooks installed;
    return installed;
}

} // namespace ui_library_quests

using ui_library_quests::hooks;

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

} // namespace ui_lib::quests
