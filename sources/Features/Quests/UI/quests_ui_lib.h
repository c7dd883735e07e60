// The least of the quests' UI library that the toolkit calls: the quest's
// name written into a text, the go-to action that leads to a quest's goal,
// the pointer at a feature's building and the way to a feature's building.
// Main thread only; the returned functions hold copies of what they need.
#pragma once

#include <functional>
#include <string>

class UIElement;
namespace gameAPI {
class Feature;
}

namespace quests::ui::lib {

// Writes the quest's name into the text of the element it is given.
std::function<void(UIElement*)> getNameCallback(int questId, int current, int target);
// Leads the player to the quest's goal; empty when the quest has none.
std::function<void()> getGoToAction(int questId, int actionValue);
// Points at the building the feature names on the mode map; false when
// nothing was done.
bool pointAtBuilding(gameAPI::Feature* feature);
// Marks the feature's building ("Building_" + its type) on the mode map and
// goes there; on the mode map already, closes every popup over it.
void goToFeature(gameAPI::Feature* feature);
// How a quest marker is put on an element of a page; the UI library, which
// owns the markers, installs it at start-up (empty: no marker).
using MarkerHook = std::function<void(const char* pageName, const char* elementPath, int kind)>;
void setMarkerHook(MarkerHook hook);

// What the quests feature registers for its quests.
void setQuestName(int questId, std::string name);
void setGoToAction(int questId, std::function<void(int actionValue)> action);
void reset();

} // namespace quests::ui::lib
