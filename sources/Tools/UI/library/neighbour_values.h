// The values the toolkit's texts read from the game's logics and their UI
// libraries (tier colours, summon counts and limits), each a
// settable value behind its owner's getter name. Main thread only; plain
// values.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <string>

namespace units_logic::ui::lib {

struct TierColors {
    uint32_t text = 0xFFFFFFFFu;
    uint32_t outline = 0xFF000000u;
    std::string hex = "#ffffff"; // a number sign and six hexadecimal digits
};

// Unit tiers 0..8; any other tier gives the default colours.
const TierColors& getTierColors(unsigned tier);

} // namespace units_logic::ui::lib

namespace commanders_logic::api {
// Dog tags a commander summon of kind 1 or 3 needs.
int getDogTagsForSummon();
// The commanders' configured "faction_bonus" and "type_bonus".
unsigned getFactionBonus();
unsigned getTypeBonus();
} // namespace commanders_logic::api

namespace neighbour_values::testing {
void setTierColors(unsigned tier, const units_logic::ui::lib::TierColors& colors);
void setCommanderDogTags(int count);
void setCommanderBonuses(unsigned factionBonus, unsigned typeBonus);
// Every value back to its default.
void reset();
} // namespace neighbour_values::testing
