// The equipment's inventory item element and the tier helpers of the
// equipment cards (colours, tint, background and plus badge), which the medal
// cards forward to. Main thread only; the caller owns the element it returns
// and the strings, which are returned by value.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"

#include <cstdint>
#include <memory>
#include <string>

class UIElement;

namespace equip_logic::ui::lib {

constexpr float kInventoryItemSide = 100.0f;

// "EquipItem" tagged with the piece's uid; null for no piece.
UIElement* itemForInventory(std::shared_ptr<gameAPI::Equip> equip);

// ---- Tier helpers, by equipment tier (0 crude .. 110; 111 none)
// ARGB text colour of the tier.
uint32_t getTierColor(gameAPI::Equip::Tier tier);
// ARGB dark colour of the tier, for outlines and backs.
uint32_t getTierBackColor(gameAPI::Equip::Tier tier);
// The text colour as "#rrggbb", for colour tags of texts.
std::string getTierColorHex(gameAPI::Equip::Tier tier);
// ARGB tint of card backs and glows.
uint32_t getTierTint(gameAPI::Equip::Tier tier);
// "icon_equip_card_bkg_<tier>": plus tiers use the tier below, tiers above
// ascended use ascended, no tier uses crude.
std::string getCardBackground(gameAPI::Equip::Tier tier);
// "badge_<tier>_plus" for the plus tiers; `isPlus` tells whether the tier
// has a badge at all (the name is then not to be drawn).
std::string getPlusBadge(gameAPI::Equip::Tier tier, bool& isPlus);

} // namespace equip_logic::ui::lib
