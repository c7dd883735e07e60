// What the battle lessons' scripts find and do on the tutorial's battle pages
// and victory debriefing, registered by name for the scripts:
//   look-ups "battle.page", "battle.startButton", "kru.tankCard",
//   "kru.infantryCard", "kru.autoSelect", "kru.commandersTab",
//   "kru.commanderCard.bomber", "kru.orderCard.bomber",
//   "kru.orderCard.healing", "victory.continue";
//   actions "battle.disableSlots", "battle.pause", "battle.unpause",
//   "battle.releaseFakeButton", "battle.circle", "kru.dragArtillery".
// Main thread only; the pages belong to the page manager.
#pragma once

#include <optional>
#include <span>

namespace tutorial_logic::ui::battle_scripts {

// One of the player's slots as the artillery lesson sees it: its number
// (from 1) and whether an artillery unit stands in it.
struct SlotFacts {
    int number = 0;
    bool artillery = false;
};
// The slot the lesson drags artillery from and the one it drags it to.
struct ArtilleryDrag {
    int source = 0;
    int target = 0;
};
// The source: an artillery slot but 6 and 7, slot 3 once it qualifies, else
// the last; the target: slot 6 or 7 without artillery, 7 once it qualifies,
// else the last. None unless both exist.
std::optional<ArtilleryDrag> chooseArtilleryDrag(std::span<const SlotFacts> slots);

// Registers the names above; later calls register the same again.
void registerNames();

} // namespace tutorial_logic::ui::battle_scripts
