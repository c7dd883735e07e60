// The values the toolkit's texts read from the game's logics and their UI
// libraries (tier colours, commander summon counts and bonuses) behind their
// owners' getter names. Main thread only; plain values.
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
// Dog tags a commander summon of kind 1 or 3 needs: the commander summon
// logic's count once the commanders group installed it, else the config's
// default 60.
int getDogTagsForSummon();
// The commander summon logic links this library, so it hands its count in
// at registration (null takes it back).
void setDogTagsForSummonRead(int (*read)());
// The commanders' configured "faction_bonus" and "type_bonus" (the commander
// model's), a negative value as 0.
unsigned getFactionBonus();
unsigned getTypeBonus();
} // namespace commanders_logic::api

namespace neighbour_values::testing {
void setTierColors(unsigned tier, const units_logic::ui::lib::TierColors& colors);
// Every value back to its default.
void reset();
} // namespace neighbour_values::testing
