#include "sources/Features/Quests/UI/quests_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Feature/Feature.h"

#include <cstdio>

#include <map>

namespace quests::ui::lib {
namespace quests_ui_lib_state {

struct Registry {
    std::map<int, std::string> names;
    std::map<int, std::function<void(int)>> goTo;
};

Registry gRegistry;
MarkerHook gMarkerHook;

} // namespace quests_ui_lib_state

using quests_ui_lib_state::gMarkerHook;
using quests_ui_lib_state::gRegistry;

std::function<void(UIElement*)> getNameCallback(int questId, int, int) {
    const auto found = gRegistry.names.find(questId);
    std::string name = found == gRegistry.names.end() ? std::string() : found->second;
    return [name](UIElement* elem) {
        if (elem)
            elem->getProp<UIPText>()->setText(name.c_str());
    };
}

std::function<void()> getGoToAction(int questId, int actionValue) {
    const auto found = gRegistry.goTo.find(questId);
    if (found == gRegistry.goTo.end() || !found->second)
        return {};
    std::function<void(int)> action = found->second;
    return [action, actionValue] { action(actionValue); };
}

bool pointAtBuilding(gameAPI::Feature*) {
    return false;
}

void goToFeature(gameAPI::Feature* feature) {
    if (!feature)
        return;
    static constexpr const char* kModeMapPage = "ModeMapPage";
    char building[32];
    std::snprintf(building, sizeof(building), "Building_%u", unsigned(feature->getType()));
    if (gMarkerHook)
        gMarkerHook(kModeMapPage, building, 4);
    const Page* page = page_manager::getCurrentPage();
    if (page && page->getName() == kModeMapPage)
        page_manager::closePopups(true, false);
    else
        page_manager::gotoPage(kModeMapPage);
}

void setMarkerHook(MarkerHook hook) {
    gMarkerHook = std::move(hook);
}

void setQuestName(int questId, std::string name) {
    gRegistry.names[questId] = std::move(name);
}

void setGoToAction(int questId, std::function<void(int)> action) {
    gRegistry.goTo[questId] = std::move(action);
}

void reset() {
    gRegistry = {};
}

} // namespace quests::ui::lib
