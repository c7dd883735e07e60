// Quest markers, the hands pointing at what a quest wants tapped: the quests
// register infos (page and target), every page puts a hand on the targets of
// its infos when it updates its markers, a tap on a marked target goes
// through, a tap elsewhere drops them all. Main thread only; the module keeps
// copies of the infos and the hand elements belong to their page's tree.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct InputEvent;
class UIElement;

namespace ui_quests_markers {

// Started by the UI library's set-up and released by its shut-down.
void init();
void release();

enum ClickNumType : int { ClickNone = 0, ClickOnce = 1 };

struct ObjectKey {
    uint32_t first = 0;
    uint32_t reserved = 0;
    uint64_t second = 0;
};

struct Info {
    uint32_t id = 0;
    // 2 and 6 by object uid, 5 one per page, 7 by the key's first field,
    // the others by element path.
    int kind = 0;
    ClickNumType clickType = ClickNone;
    std::string pageName;
    // A dotted path below the page's root, or an element name.
    std::string elementPath;
    uint32_t objectUid = 0;
    ObjectKey objectKey;
    int drawOrder = 100;
};

void addMarker(const char* pageName, const char* elementPath, int clickType, int kind, int drawOrder);
void addMarker(const char* pageName, const char* elementPath, int kind, int drawOrder);
void addMarkerForUid(const char* pageName, uint32_t objectUid, int kind);
void addMarkerForObject(const char* pageName, const ObjectKey& key, int drawOrder);

// Copies, in order, of the infos of that page or of every page (empty name).
std::vector<Info> getMarkersForPage(const char* pageName);
// Puts a hand on the target under `parent` (the page's root); the info goes.
void createMarkerElem(unsigned id, UIElement* parent, UIElement* target, int drawOrder,
                      ClickNumType clickType);
// Removes every hand; the infos stay.
void clearMarkers();
// Removes every hand and every info.
void reset();
bool isEmpty();
// The hand element pointing at `target`, or null.
UIElement* findHand(UIElement* target);
// Hands pointing at `from` point at `to` from now on.
void retarget(UIElement* from, UIElement* to);
// False when a marked target took the touch; the page then drops it.
bool onInput(InputEvent& touch);
void refreshMainMenu();
void updateRoutineQuestsHand();
bool isRoutineQuestsHandShown();

// Installed by the main menu: whether it is the active page, and its refresh
// of its markers, which with the flag set shows its routine-quests hand.
struct MainMenuHooks {
    std::function<bool()> isActive;
    std::function<void(bool routineQuestsHand)> refresh;
};
void setMainMenuHooks(MainMenuHooks hooks);

// The tapping hand a marker shows at a point of its page (the screen quarter
// of the point 0..3, 4 outside it, and its draw order), an element without a
// parent holding "Hand": the tutorial's, installed with its lesson hooks.
// Without it a marker shows no hand.
using HandBuilder = std::function<UIElement*(const glm::vec2& point, int direction, int drawOrder)>;
void setHandBuilder(HandBuilder builder);

} // namespace ui_quests_markers
