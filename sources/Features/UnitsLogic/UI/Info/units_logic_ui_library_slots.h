// The units UI library's slots of what a unit wears: four equipment and two
// medal slots, each showing its item's card or what the empty slot offers,
// and opening the item's popups. Main thread only; builders return a new
// element without a parent, placed where asked, which the caller attaches.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

class UIElement;

namespace units_logic::ui::lib {

// "Slot_<n>". Interactive slots open the worn piece's popup or the picker;
// passive ones only show a worn piece, read-only.
UIElement* _equipSlot(const gameAPI::Unit* unit, gameAPI::Unit::EquipSlot slot, bool interactive,
                      const glm::vec2& pos);
// "MedalSlot_<n>"; closed below the tier that opens medals, with a padlock
// and a hint naming that tier when interactive.
UIElement* _medalSlot(const gameAPI::Unit* unit, gameAPI::Unit::MedalSlot slot, bool interactive,
                      const glm::vec2& pos);
// "Slots": equipment slots 3, 1, 0, 2 in two columns above the two medal slots.
UIElement* unitSlots(const gameAPI::Unit* unit, bool interactive, const glm::vec2& pos);

} // namespace units_logic::ui::lib
