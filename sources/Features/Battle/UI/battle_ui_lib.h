// The shared pieces of the battle UI: the name and description texts of auras
// and abilities, the square hold-state button with its spinning glow, the
// bottom inset of the battle HUD and a dark overlay with a circular hole.
// Main thread only; no state of its own, everything made is the caller's tree's.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIElement;

namespace battle::ui::lib {

// Writes a text into its element's text prop; may run any number of times.
using TextUpdater = std::function<void(UIElement*)>;

// "<name> <level text>" of "IDS_BATTLE_<AURA>_NAME" and of "IDS_COMMON_ABILITY_<ABILITY>".
TextUpdater getAuraName(gameAPI::Unit::AuraType aura, unsigned level);
TextUpdater getAbilityName(gameAPI::AbilityType ability, unsigned level);
// "IDS_HINT_ABILITY_<ABILITY>" with "&duration", the whole seconds of its "duration_sec".
TextUpdater getAbilityDesc(gameAPI::AbilityType ability);

// A toggle of the battle HUD, not attached: each tap flips its selected state,
// refreshes the glow, then runs the callback.
UIElement* createHoldStateButton(const char* name, const char* icon, const glm::vec2& pos,
                                 std::function<void()> callback);
// The spinning "FX" glow while the button is selected; null does nothing.
void updateHoldStateButton(UIElement* button);

// A value truncated to an unsigned integer: NaN and below 0 give 0, beyond the
// range its largest value.
uint32_t toUnsignedSaturated(float value);
// A sum that stops at the largest value.
uint32_t addSaturated(uint32_t a, uint32_t b);

// Added to or taken from the y of HUD rows at the bottom edge.
float getBottomInset();

// A full-screen dark overlay, attached to the parent, with a clear circle of
// `size` centred at the screen centre plus `offset`; destroys `previous` first.
UIElement* addOverlayWithCircle(const glm::vec2& offset, const glm::vec2& size, UIElement* parent,
                                UIElement* previous, float alpha);

} // namespace battle::ui::lib
