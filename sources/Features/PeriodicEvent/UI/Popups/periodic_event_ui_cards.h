// The periodic event's element builders shared by its popups: the two-layer
// health bar, the unit card with its health bar and the gain card. Main
// thread only; each builder returns a new element without a parent, which
// the caller attaches and owns.
#pragma once

#include "sources/CommonApi/Gains/Gain.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <glm/vec2.hpp>

class UIElement;

namespace periodic_event::ui::lib {

// A thin bar of colour 1 filled to `backValue` percent, holding "Bar", a thin
// bar of colour 0 filled to `value`: the back layer previews, "Bar" is now.
UIElement* healthBar(const char* name, const glm::vec2& pos, int value, int backValue);
// An "Empty" holding the unit's card and a health bar under it; grey at 0 health.
UIElement* unitCard(const units_logic::ui::lib::UnitInfo& info, double health, float scale);
UIElement* unitCard(const gameAPI::Unit& unit, double health, float scale);
// The strongest of the event's units of that kind (the first found on equal
// power), or the empty record when the player has none.
units_logic::ui::lib::UnitInfo strongestUnit(gameAPI::Unit::Name name);
// The gain's card; a unit gain previews `strongestUnit` of its kind.
UIElement* gain(const gameAPI::Gain& gain, const glm::vec2& pos);

} // namespace periodic_event::ui::lib
