// The cards the promotion chain's popups show of an owned unit or commander,
// chosen by the tab it belongs to. Main thread only; each builder returns a
// new element without a parent, or null when the uid names nothing owned.
#pragma once

#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <cstdint>

class UIElement;

namespace units_logic::ui::promote {

// The owned unit's or commander's tier; -1 when it is gone or the tab is
// neither.
int currentTier(lib::UCTabTypes type, uint32_t uid);
// "UnitCard" or "CommanderCard", at (0, 0).
const char* cardName(lib::UCTabTypes type);
// The card at the object's own tier.
UIElement* ownedCard(lib::UCTabTypes type, uint32_t uid, bool showLevel, float scale);
// The card of the object's kind and level at `tier`.
UIElement* cardAtTier(lib::UCTabTypes type, uint32_t uid, int tier, bool showLevel, float scale);
// The tier a rise from `tier` leads to: the next one, or 115 (none) from 114 up.
int nextTier(int tier);

} // namespace units_logic::ui::promote
