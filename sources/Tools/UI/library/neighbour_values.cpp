#include "sources/Tools/UI/library/neighbour_values.h"

#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <map>
#include <string>
#include <string_view>

namespace neighbour_values {
namespace {

using gameAPI::resource::Type;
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
    int attackTokenIncrementLimit = 0;
    std::map<Type, int> multipliers;
};

Values gValues;

template <class Map, class Value> Value valueOr(const Map& map, Type kind, Value fallback) {
    const auto found = map.find(kind);
    return found == map.end() ? fallback : found->second;
}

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
void setAttackTokenIncrementLimit(int limit) {
    gValues.attackTokenIncrementLimit = limit;
}
void setMultiplier(Type kind, int multiplier) {
    gValues.multipliers[kind] = multiplier;
}
void reset() {
    gValues = Values();
}

} // namespace testing
} // namespace neighbour_values

using neighbour_values::gValues;
using neighbour_values::valueOr;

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

int rating_arena::api::getAttackTokenIncrementLimit() {
    return gValues.attackTokenIncrementLimit;
}

int periodic_event::api::getMultiplier(gameAPI::resource::Type kind) {
    return valueOr(gValues.multipliers, kind, 1);
}
