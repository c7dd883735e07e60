// Quest markers, the hands pointing at what a quest wants tapped. Infos are
// put in by tests; a created marker is recorded and takes the info away; the
// input hook records the records it is offered. Main thread only; the module keeps copies of the infos.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct InputEvent;
class UIElement;

namespace ui_quests_markers {

// Started by the UI library's set-up and released by its shut-down.
void init();
void release();

enum ClickNumType : int { ClickNone = 0, ClickOnce = 1 };

struct Info {
    uint32_t id = 0;
    int kind = 0;
    ClickNumType clickType = ClickNone;
    std::string pageName;
    // A dotted path below the page's root, or an element name.
    std::string elementPath;
    int drawOrder = 100;
};

// Copies, in order, of the infos of that page or of every page (empty name).
std::vector<Info> getMarkersForPage(const char* pageName);
void createMarkerElem(unsigned id, UIElement* parent, UIElement* target, int drawOrder,
                      ClickNumType clickType);
void clearMarkers();
void refreshMainMenu();
void updateRoutineQuestsHand();
// False when a marked target consumed the touch; the page then drops it.
bool onInput(InputEvent& touch);

namespace testing {
struct Created {
    unsigned id;
    UIElement* target;
};
// Registers the info with the next id.
unsigned addInfo(Info info);
const std::vector<Created>& created();
int clears();
int refreshes();
int routineUpdates();
int offeredInputs();
// While set, every ended touch offered is consumed by a marked target.
void setConsumesTouches(bool consume);
void reset();
} // namespace testing

} // namespace ui_quests_markers
