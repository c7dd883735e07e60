// What the UI toolkit's texts read of equipment and medals: the units' tier
// whose colours an equipment tier shows in, the tokens' worth and the tiers
// of sets and tokens. Main thread only (the values read the configs); plain
// values.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Resources/resource.h"

#include <functional>

namespace equip_logic::api {

// Tier − 1; crude 115, a tier no unit has, so it shows the last colours.
unsigned getColorTier(gameAPI::Equip::Tier tier);

// Grade points of an equipment upgrade token (at least 1).
int getTokenGradePoints(gameAPI::resource::Type token);
// The medal token's multiplier (default 1).
int getMedalTokenMultiplier(gameAPI::resource::Type token);
// The medal tier of a medal set, random medal set or medal token, and the
// equipment tier of an equipment set, as tier indices.
unsigned getResourceTier(gameAPI::resource::Type kind);

// The medal feature's answers for its kinds, installed by its registration;
// without them medal kinds read tier 0 and multiplier 1.
struct MedalReads {
    std::function<unsigned(gameAPI::resource::Type)> tier;
    std::function<int(gameAPI::resource::Type)> tokenMultiplier;
};
void setMedalReads(MedalReads reads);

} // namespace equip_logic::api
