// The KRU battle page's part of the hint lessons after the war base: the
// check that artillery stands in the front slots, the hint that drags it
// back, the check of the player's new arrangement, and the page actions the
// hints' rows name. Main thread only; the page manager owns the page.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <glm/vec2.hpp>

#include <optional>

namespace tutorial_logic::ui {
class KRUBattlePage_Tutorial;
}

namespace tutorial_logic::ui::kru_hints {

// Slot numbers (from 1) of the player's team.
struct ArtilleryInFront {
    int artillerySlot = 0;
    int otherSlot = 0;
};
// The first slot numbered 1 or 2 holding artillery and the first numbered
// above 2 holding a unit that is not artillery; none without both.
std::optional<ArtilleryInFront> findArtilleryInFront();

// Where the drag hint's hand goes on the screen: from the front artillery's
// slot to the other slot found, else from slot 1 to slot 7; a missing slot
// element counts as the view's centre.
struct DragPath {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
};
DragPath dragHintPath(const KRUBattlePage_Tutorial& page);

// On the active KRU tutorial page: a hand drags the front artillery back
// (slot 1 to slot 7 when none is found), a tap anywhere runs (lesson, 5).
// False without the page.
bool showDragHint(api::GlobalStepType lesson);

// The lesson the hint lessons 16 and 19 lead to.
api::GlobalStepType nextLesson(api::GlobalStepType hint);

// Installs the arrangement check and the actions "kru.releaseHint",
// "kru.artilleryDialog", "kru.dragHint" and "kru.dragHintEnd"; again
// replaces them.
void install();

} // namespace tutorial_logic::ui::kru_hints
