// The least of the units' card builders, rarity colours and badge images that
// the summon screens, the enemy lists and the commander cards use: a unit's
// card description, a plain "Card" element tagged with the unit's uid, the
// colours of a rarity grade and the image names of badges and backgrounds.
// Main thread only; the builder returns a new element without a parent, which
// the caller attaches; names are returned by value.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace units_logic::ui::lib {

// What a card shows of a unit.
struct UnitInfo {
    explicit UnitInfo(const gameAPI::Unit* unit);

    uint32_t uid = 0;
    gameAPI::Unit::Name name = gameAPI::Unit::Name::Num;
    gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Num;
    uint32_t level = 0;
};

constexpr glm::vec2 kCardSize{140.0f, 140.0f};

// 0xAARRGGBB of a rarity grade 0..8: 0 common, then grades 1-2, 3-4, 5-6
// and 7-8 share a colour; the second palette is a lighter one. White for any
// other grade.
uint32_t getRarityColor(uint32_t grade, bool secondPalette = false);

// ARGB text colour, dark colour and "#rrggbb" text of a rarity grade 0..8,
// grades paired as above; a pale blue, a dark grey and "#afe6ff" otherwise.
uint32_t getRarityTextColor(uint32_t grade);
uint32_t getRarityDarkColor(uint32_t grade);
std::string getRarityColorHex(uint32_t grade);

// "icon_card_bkg_<tier>": plus tiers show the tier below, tiers from ascended
// up the ascended one, and tier 115 (none) "icon_card_bkg_crude".
std::string getRarityBkgImage(uint32_t tier);
// "badge_<tier below>_plus" for the plus tiers 2, 4, 6 and 8,
// "badge_ascended_plus" from tier 15 on; empty for every other tier.
std::string getPlusBadgeImage(uint32_t tier);

// "Card": a plate in the tier's rarity colour, 140 × 140 × scale, at `pos`,
// tagged with the unit's uid.
UIElement* card(const UnitInfo& info, bool selected, const glm::vec2& pos, float scale);

// ---- Badge images
// "badge_unit_faction_<faction>".
std::string getFactionBadgeImage(gameAPI::Unit::Faction faction);
// "badge_unit_type_<type>".
std::string getTypeBadgeImage(gameAPI::Unit::Type type);
// "icon_att_<attribute>".
std::string getAttributeIcon(gameAPI::Unit::Attribute attribute);
// "icon_ability_<ability>_05x".
std::string getAbilityIcon(gameAPI::AbilityType ability);

// ---- Ability texts
// The main parameter at an ability level: for the critical-hit coefficients
// (types 2 and 25) a whole percentage; otherwise whole when its fraction is
// below 0.1, else with one decimal.
std::string getAbilityLevelValueText(gameAPI::AbilityType ability, unsigned level);
// The named value of the ability's "base_stats", truncated to a whole number.
std::string getAbilityStatText(gameAPI::AbilityType ability, const char* stat);
// The main value of the ability's "medal_levels" entry of a medal tier, by the
// rule of getAbilityLevelValueText; "0" when the entry lacks it.
std::string getAbilityTierValueText(gameAPI::AbilityType ability, const char* tierName);

} // namespace units_logic::ui::lib
