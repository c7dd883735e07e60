#include "sources/Tools/UI/library/neighbour_values.h"

#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <string>
#include <string_view>

namespace neighbour_values {
namespace {

using units_logic::ui::lib::TierColors;

constexpr unsigned kColoredTiers = 9;

// The units UI library's colours of a tier: its bright text colour, its dark
// outline and the text's colour tag.
TierColors realTierColors(unsigned tier) {
    return {units_logic::ui::lib::getRarityBrightColor(tier), units_logic::ui::lib::getRarityDarkColor(tier),
            units_logic::ui::lib::getRarityColorTag(tier)};
}

struct Values {
    TierColors tierColors[kColoredTiers] = {
        realTierColors(0), realTierColors(1), realTierColors(2), realTierColors(3), realTierColors(4),
        realTierColors(5), realTierColors(6), realTierColors(7), realTierColors(8),
    };
    TierColors otherTier = realTierColors(kColoredTiers);
    int commanderDogTags = 60;
    unsigned commanderFactionBonus = 0;
    unsigned commanderTypeBonus = 0;
};

Values gValues;

} // namespace

namespace testing {

void setTierColors(unsigned tier, const TierColors& colors) {
    if (tier < kColoredTiers)
        gValues.tierColors[tier] = colors;
}
void setCommanderDogTags(int count) {
    gValues.commanderDogTags = count;
}
void setCommanderBonuses(unsigned factionBonus, unsigned typeBonus) {
    gValues.commanderFactionBonus = factionBonus;
    gValues.commanderTypeBonus = typeBonus;
}
void reset() {
    gValues = Values();
}

} // namespace testing
} // namespace neighbour_values

using neighbour_values::gValues;

const units_logic::ui::lib::TierColors& units_logic::ui::lib::getTierColors(unsigned tier) {
    return tier < neighbour_values::kColoredTiers ? gValues.tierColors[tier] : gValues.otherTier;
}

int commanders_logic::api::getDogTagsForSummon() {
    return gValues.commanderDogTags;
}
unsigned commanders_logic::api::getFactionBonus() {
    return gValues.commanderFactionBonus;
}
unsigned commanders_logic::api::getTypeBonus() {
    return gValues.commanderTypeBonus;
}
