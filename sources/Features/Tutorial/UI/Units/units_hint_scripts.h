// The units popups' part of the first hint lessons after the war base: the
// inventory, its card of a unit that can go up a level, the unit info's
// upgrade button, and the action that lets that button go. Main thread only;
// the page manager owns the popups.
#pragma once

namespace tutorial_logic::ui::units_hints {

// Installs the look-ups "hintA.inventory", "hintA.inventoryCard" and
// "hintA.upgradeButton" and the action "hintA.releaseUpgradeButton"; again
// replaces them.
void install();

} // namespace tutorial_logic::ui::units_hints
