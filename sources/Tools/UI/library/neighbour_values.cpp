#include "sources/Tools/UI/library/neighbour_values.h"

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <algorithm>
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
};

Values gValues;
int (*gDogTagsForSummonRead)() = nullptr;
constexpr int kDefaultDogTagsForSummon = 60;

unsigned nonNegative(int value) {
    return static_cast<unsigned>(std::max(0, value));
}

} // namespace

namespace testing {

void setTierColors(unsigned tier, const TierColors& colors) {
    if (tier < kColoredTiers)
        gValues.tierColors[tier] = colors;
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
    return neighbour_values::gDogTagsForSummonRead ? neighbour_values::gDogTagsForSummonRead()
                                                   : neighbour_values::kDefaultDogTagsForSummon;
}
void commanders_logic::api::setDogTagsForSummonRead(int (*read)()) {
    neighbour_values::gDogTagsForSummonRead = read;
}
unsigned commanders_logic::api::getFactionBonus() {
    return neighbour_values::nonNegative(gameAPI::Commander::getFactionBonus());
}
unsigned commanders_logic::api::getTypeBonus() {
    return neighbour_values::nonNegative(gameAPI::Commander::getTypeBonus());
}
