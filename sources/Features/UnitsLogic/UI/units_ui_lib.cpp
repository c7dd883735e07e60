#include "sources/Features/UnitsLogic/UI/units_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace units_logic::ui::lib {
namespace {

// Common, rare, epic, legendary, heroic.
constexpr uint32_t kRarityColors[] = {0xFF00B068u, 0xFF0ED3FFu, 0xFFF095FFu, 0xFFF8C837u, 0xFFB93D3Du};
constexpr uint32_t kRarityColorsLight[] = {0xFF57D86Fu, 0xFF60C7E8u, 0xFFFF6CDBu, 0xFFFFDB5Cu, 0xFFFC6E6Eu};
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Per pair of grades: 0, 1-2, 3-4, 5-6, 7-8, then any other grade.
constexpr uint32_t kRarityTextColors[] = {0xFF00E45Bu, 0xFF45C4FFu, 0xFFFE6BFFu,
                                          0xFFFFD308u, 0xFFFF3636u, 0xFFAFE6FFu};
constexpr uint32_t kRarityDarkColors[] = {0xFF1A5B34u, 0xFF16485Fu, 0xFF582558u,
                                          0xFF55480Du, 0xFF551D1Du, 0xFF2D3032u};

constexpr uint32_t kAscended = 9;
constexpr uint32_t kAscendedPlus = 15;
constexpr uint32_t kNoTier = static_cast<uint32_t>(gameAPI::Unit::Tier::Num);

size_t gradePair(uint32_t grade) {
    return grade > 8 ? 5 : (grade + 1) / 2;
}

bool isLowPlusTier(uint32_t tier) {
    return tier == 2 || tier == 4 || tier == 6 || tier == 8;
}

const char* tierName(uint32_t tier) {
    return gameAPI::Unit::tierToString(static_cast<gameAPI::Unit::Tier>(tier));
}

// Toward zero, held within the int range; NaN reads as 0.
long truncated(float value) {
    if (std::isnan(value))
        return 0;
    return static_cast<long>(std::clamp(value, float(INT_MIN), float(INT_MAX)));
}

bool isPercentCoefficient(gameAPI::AbilityType ability) {
    return ability == gameAPI::AbilityType::PreciseShot || ability == gameAPI::AbilityType::Assist;
}

std::string abilityValueText(gameAPI::AbilityType ability, float value) {
    if (isPercentCoefficient(ability))
        return std::to_string(truncated(value * 100.0f));
    const long whole = truncated(value);
    if (std::fabs(value - float(whole)) < 0.1f)
        return std::to_string(whole);
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", double(value));
    return text;
}

} // namespace

UnitInfo::UnitInfo(const gameAPI::Unit* unit) {
    if (!unit)
        return;
    uid = unit->getUID();
    name = unit->getName();
    tier = unit->getTier();
    level = unit->getLevel();
}

uint32_t getRarityColor(uint32_t grade, bool secondPalette) {
    if (grade > 8)
        return kWhite;
    const size_t index = (grade + 1) / 2;
    static_assert(std::size(kRarityColors) == 5 && std::size(kRarityColorsLight) == 5);
    return secondPalette ? kRarityColorsLight[index] : kRarityColors[index];
}

uint32_t getRarityTextColor(uint32_t grade) {
    return kRarityTextColors[gradePair(grade)];
}

uint32_t getRarityDarkColor(uint32_t grade) {
    return kRarityDarkColors[gradePair(grade)];
}

std::string getRarityColorHex(uint32_t grade) {
    char text[8];
    std::snprintf(text, sizeof(text), "#%06x", getRarityTextColor(grade) & 0xFFFFFFu);
    return text;
}

std::string getRarityBkgImage(uint32_t tier) {
    if (tier >= kNoTier)
        return "icon_card_bkg_crude";
    const uint32_t shown = tier >= kAscended ? kAscended : isLowPlusTier(tier) ? tier - 1 : tier;
    return std::string("icon_card_bkg_") + tierName(shown);
}

std::string getPlusBadgeImage(uint32_t tier) {
    if (isLowPlusTier(tier))
        return std::string("badge_") + tierName(tier - 1) + "_plus";
    if (tier >= kAscendedPlus && tier < kNoTier)
        return "badge_ascended_plus";
    return {};
}

std::string getFactionBadgeImage(gameAPI::Unit::Faction faction) {
    return std::string("badge_unit_faction_") + gameAPI::Unit::factionToString(faction);
}

std::string getTypeBadgeImage(gameAPI::Unit::Type type) {
    return std::string("badge_unit_type_") + gameAPI::Unit::typeToString(type);
}

UIElement* card(const UnitInfo& info, bool selected, const glm::vec2& pos, float scale) {
    UIElement* card =
        ui_tools::createElem("Card", 2, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    card->setSize(kCardSize * scale);
    UIPImage* image = card->getProp<UIPImage>();
    image->setMaterial("_white_4x4_", false);
    const int tier = static_cast<int>(info.tier);
    image->setColor(getRarityColor(
        tier >= 0 && tier < static_cast<int>(gameAPI::Unit::Tier::Num) ? static_cast<uint32_t>(tier) : 0u,
        selected));
    card->setPos(pos, true);
    card->setTag(static_cast<int>(info.uid));
    return card;
}

std::string getAttributeIcon(gameAPI::Unit::Attribute attribute) {
    return std::string("icon_att_") + gameAPI::Unit::attributeToString(attribute);
}

std::string getAbilityIcon(gameAPI::AbilityType ability) {
    return std::string("icon_ability_") + gameAPI::AbilityCommon::abilityTypeToString(ability) + "_05x";
}

std::string getAbilityLevelValueText(gameAPI::AbilityType ability, unsigned level) {
    return abilityValueText(ability, gameAPI::AbilityCommon::getMainParamValue(ability, level));
}

std::string getAbilityStatText(gameAPI::AbilityType ability, const char* stat) {
    return std::to_string(truncated(gameAPI::AbilityCommon::getBaseStat(ability, stat)));
}

std::string getAbilityTierValueText(gameAPI::AbilityType ability, const char* tierName) {
    const plist::Elem entry =
        gameAPI::AbilityCommon::getConfigElem(ability).getElem("medal_levels").getElem(tierName);
    return abilityValueText(
        ability, entry.getElem(gameAPI::AbilityCommon::getMainParamName(ability).data()).getFloat(0));
}

} // namespace units_logic::ui::lib
