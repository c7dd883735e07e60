// The equipment's inventory item element and the tier helpers of the
// equipment cards (colours, tint, background and plus badge), which the medal
// cards forward to. Main thread only; the caller owns the element it returns
// and the strings, which are returned by value.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"

#include <glm/vec2.hpp>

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
// The names other screens use for the same colours: the tier's name text,
// its outline and its glow.
inline uint32_t getTierTextColor(gameAPI::Equip::Tier tier) {
    return getTierColor(tier);
}
inline uint32_t getTierOutlineColor(gameAPI::Equip::Tier tier) {
    return getTierBackColor(tier);
}
inline uint32_t getTierGlowColor(gameAPI::Equip::Tier tier) {
    return getTierTint(tier);
}

// ---- Cards and the modification's views
constexpr float kCardSide = 256.0f;

// The view record of a piece: unit type, slot, faction, tier, whether it is
// modified with an emblem, and grade.
struct EquipInfo : gameAPI::Equip::Info {
    EquipInfo() = default;
    // A null piece gives the empty record.
    explicit EquipInfo(const gameAPI::Equip* equip);
};

// "EquipCard", a button kCardSide × scale at `pos` on the tier's background,
// with "Emblem" when modified, "Selected" when selected and "Count" for a
// count of 2 or more.
UIElement* card(const EquipInfo& info, bool selected, float scale, const glm::vec2& pos, int count);
// "CardItem": the card with its name under it.
UIElement* promoteCardItem(EquipInfo info, const glm::vec2& pos);
// "Comparison": a row of power ("icon_power", "IDS_COMMON_EQUIP_POWER") and
// one per attribute the piece has ("icon_att_%s"), each with the value before
// and after modification ("Before", "After"), 27 apart. This least version
// lists every row whatever `maxHeight`.
UIElement* modifyComparison(const EquipInfo& info, const glm::vec2& pos, float maxHeight);
// "Empty": the card item (z 0) and the comparison at (0, 188) (z 100).
UIElement* modifyResultItem(const EquipInfo& info, const glm::vec2& pos);

} // namespace equip_logic::ui::lib
