// What the UI toolkit's texts read of equipment: the units' tier whose
// colours an equipment tier shows in, and the one attribute a piece's faction
// raises. Main thread only (the faction bonus reads the stats config); plain
// values.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"

namespace equip_logic::api {

// Tier − 1; crude 115, a tier no unit has, so it shows the last colours.
unsigned getColorTier(gameAPI::Equip::Tier tier);

struct FactionBonus {
    gameAPI::Unit::Attribute attribute = gameAPI::Unit::Attribute::Num;
    float value = 0.0f;
};
// The bonus of the piece's faction at its tier and grade; Num for none.
FactionBonus getFactionBonus(const gameAPI::Equip::Info& item);

} // namespace equip_logic::api
