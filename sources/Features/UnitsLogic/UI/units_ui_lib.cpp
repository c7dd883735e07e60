#include "sources/Features/UnitsLogic/UI/units_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>
#include <iterator>

namespace units_logic::ui::lib {
namespace {

// Common, rare, epic, legendary, heroic.
constexpr uint32_t kRarityColors[] = {0xFFB4B4B4u, 0xFF3C8CFFu, 0xFFB040FFu, 0xFFFF9C00u, 0xFFFF4040u};
constexpr uint32_t kRarityColorsLight[] = {0xFFDCDCDCu, 0xFF8CBEFFu, 0xFFD59CFFu, 0xFFFFC870u, 0xFFFF9090u};
constexpr uint32_t kWhite = 0xFFFFFFFFu;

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

std::string getFactionBadgeImage(gameAPI::Unit::Faction faction) {
    return std::string("badge_unit_faction_") + gameAPI::Unit::factionToString(faction);
}

std::string getTypeBadgeImage(gameAPI::Unit::Type type) {
    return std::string("badge_unit_type_") + gameAPI::Unit::typeToString(type);
}

std::string getAttributeIcon(gameAPI::Unit::Attribute attribute) {
    return std::string("icon_att_") + gameAPI::Unit::attributeToString(attribute);
}

std::string getAbilityIcon(gameAPI::AbilityType ability) {
    return std::string("icon_ability_") + gameAPI::AbilityCommon::abilityTypeToString(ability) + "_05x";
}

std::string getAbilityStatText(gameAPI::AbilityType ability, const char* tierName, const char* stat) {
    const plist::Elem entry =
        gameAPI::AbilityCommon::getConfigElem(ability).getElem("medal_levels").getElem(tierName);
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(entry.getElem(stat).getFloat(0)));
    return text;
}

std::string getAbilityTierValueText(gameAPI::AbilityType ability, const char* tierName) {
    return getAbilityStatText(ability, tierName, gameAPI::AbilityCommon::getMainParamName(ability).data());
}

} // namespace units_logic::ui::lib
