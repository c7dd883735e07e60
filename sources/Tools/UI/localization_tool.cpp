#include "sources/Tools/UI/localization_tool.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Tools/UI/library/neighbour_values.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace localization_tool {
namespace localization_tool_detail {

using gameAPI::Equip;
using gameAPI::Unit;
namespace resource = gameAPI::resource;
using ResType = gameAPI::resource::Type;

std::string upper(const char* name) {
    std::string text = name ? name : "";
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string localized(const std::string& key) {
    return ui_tools::localize(key.c_str());
}

std::string built(const std::string& key, const Params& params) {
    return UIPLocalizable::buildText(key, params);
}

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return {tag, std::move(value), {}, false};
}

std::string formatUnsigned(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%u", value);
    return text;
}

// A configured bonus percent as the hints show it: a negative one as 0.
std::string formatBonus(int percent) {
    return formatUnsigned(static_cast<unsigned>(std::max(0, percent)));
}

std::string formatInt(int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}

// A tier as shown: the tier whose name is read and whether a "+" follows.
struct ShownTier {
    int tier;
    bool plus;
};

ShownTier shownUnitTier(int tier) {
    if (tier == 2 || tier == 4 || tier == 6 || tier == 8)
        return {tier - 1, true};
    if (tier >= 10 && tier <= 14)
        return {9, false};
    if (tier >= 15)
        return {9, true};
    return {tier, false};
}

ShownTier shownEquipTier(int tier) {
    if (tier == 3 || tier == 5 || tier == 7 || tier == 9)
        return {tier - 1, true};
    if (tier > 10)
        return {10, true};
    return {tier, false};
}

std::string tierText(const char* name, bool plus) {
    std::string text = localized("IDS_COMMON_TIER_" + upper(name));
    return plus ? text + "+" : text;
}

std::string unitTierName(int tier) {
    const ShownTier shown = shownUnitTier(tier);
    return tierText(Unit::tierToString(Unit::Tier(shown.tier)), shown.plus);
}

std::string equipTierName(int tier) {
    const ShownTier shown = shownEquipTier(tier);
    return tierText(Equip::tierToString(Equip::Tier(shown.tier)), shown.plus);
}

// The class word of a resource kind, or its own upper-cased name.
std::string resourceName(ResType kind) {
    struct ResourceClass {
        bool (*test)(ResType);
        const char* word;
    };
    static const ResourceClass kClasses[] = {
        {resource::isUnitSummonVolume, "UNIT_SUMMON_VOLUME"},
        {resource::isCommanderSummonVolume, "COMMANDER_SUMMON_VOLUME"},
        {resource::isEquipmentSet, "EQUIPMENT_SET"},
        {resource::isFactionEquipmentSet, "FACTION_EQUIPMENT_SET"},
        {resource::isRandomEquipmentSet, "RANDOM_EQUIPMENT_SET"},
        {resource::isMedalSet, "MEDAL_SET"},
        {resource::isMedalToken, "MEDAL_TOKEN"},
        {resource::isRandomMedalSet, "RANDOM_MEDAL_SET"},
        {resource::isFactionBlueprint, "BLUEPRINT"},
        {resource::isFactionEmblem, "FACTION_EMBLEM"},
        {resource::isFactionEmblemSet, "FACTION_EMBLEM_SET"},
        {resource::isRandomFactionEmblemSet, "RANDOM_FACTION_EMBLEM_SET"},
    };
    for (const ResourceClass& c : kClasses)
        if (c.test(kind))
            return c.word;
    std::string name = resource::typeToString(kind);
    if (resource::isPerMinuteResource(kind)) {
        const size_t suffix = name.rfind("_per_minute");
        if (suffix != std::string::npos)
            name.erase(suffix);
    }
    return upper(name.c_str());
}

bool isMedalKind(ResType kind) {
    return resource::isMedalSet(kind) || resource::isRandomMedalSet(kind) || resource::isMedalToken(kind);
}

bool isEmblemSet(ResType kind) {
    return resource::isFactionEmblemSet(kind) || resource::isRandomFactionEmblemSet(kind);
}

bool isAnyEquipmentSet(ResType kind) {
    return resource::isEquipmentSet(kind) || resource::isFactionEquipmentSet(kind) ||
           resource::isRandomEquipmentSet(kind);
}

// The tier shown for a kind, the tier its colours are the units' of, and
// whether it has one at all.
struct ResourceTier {
    bool has = false;
    std::string name;
    unsigned colorTier = 0;
};

ResourceTier resourceTier(ResType kind, bool forDescription) {
    ResourceTier tier;
    if (resource::isUnitSummonVolume(kind) || resource::isCommanderSummonVolume(kind)) {
        const unsigned unitTier = neighbour_values::getSummonVolumeTier(kind);
        tier = {true, unitTierName(int(unitTier)), unitTier};
    } else if (isMedalKind(kind) || isEmblemSet(kind) || (forDescription && isAnyEquipmentSet(kind))) {
        const unsigned raw = isMedalKind(kind)         ? neighbour_values::getSetTier(kind) + 1
                             : isAnyEquipmentSet(kind) ? neighbour_values::getSetTier(kind)
                                                       : unsigned(neighbour_values::getEmblemTier(kind));
        tier = {true, equipTierName(int(raw)), neighbour_values::getColorTier(Equip::Tier(raw))};
    }
    return tier;
}

// Which kinds the coloured template shows a tier for.
bool templateCovers(ResType kind, bool forDescription) {
    if (forDescription)
        return isAnyEquipmentSet(kind) || resource::isMedalSet(kind) || resource::isRandomMedalSet(kind) ||
               isEmblemSet(kind);
    return resource::isUnitSummonVolume(kind) || resource::isCommanderSummonVolume(kind) ||
           isMedalKind(kind) || isEmblemSet(kind);
}

// Replaces the "colorfull_tier" template by one that shows this kind's tier
// in the host text's font, in the tier's colours.
void registerColoredTierTemplate(ResType kind, bool forDescription) {
    const ResourceTier tier =
        templateCovers(kind, forDescription) ? resourceTier(kind, forDescription) : ResourceTier();
    const uint32_t colour = tier.has ? neighbour_values::getRarityBrightColor(tier.colorTier) : 0xFFFFFFFFu;
    const uint32_t outline = tier.has ? neighbour_values::getRarityDarkColor(tier.colorTier) : 0xFF000000u;
    const std::string text = tier.name;
    const float y = forDescription ? 4.0f : 5.0f;
    ui_lib::addTextTemplate("colorfull_tier", [=](UIPText* host) -> UIElement* {
        ui_lib::text::Info style;
        style.font = ui_lib::text::toFontName(host ? host->getFontName().data() : nullptr);
        style.size = ui_lib::text::toFontSize(host ? host->getFontSize() : 0);
        style.color = colour;
        style.lineAlignment = 0;
        style.shadow = false;
        style.outline = true;
        style.outlineThickness = 1;
        style.outlineColor = outline;
        UIElement* elem = ui_lib::text::create("Text", text.c_str(), {600.0f, -1.0f}, style, {0.0f, y}, true);
        if (elem)
            elem->setZOrder(0);
        return elem;
    });
}

Updater getLocalizedNameCallback(gameAPI::Unit::Attribute attribute) {
    return [attribute](UIElement* elem) {
        if (elem)
            elem->getProp<UIPText>()->setText(getLocalizedName(attribute).c_str());
    };
}

} // namespace localization_tool_detail

using namespace localization_tool_detail;

std::string getLocalizedName(gameAPI::Unit::Name name) {
    return localized("IDS_UNIT_NAME_" + upper(Unit::nameToString(name)));
}

std::string getLocalizedName(gameAPI::Unit::Attribute attribute) {
    return localized(getNameKey(attribute));
}

std::string getLocalizedName(gameAPI::Unit::Tier tier) {
    return unitTierName(int(tier));
}

std::string getLocalizedName(gameAPI::Unit::Faction faction, int kind) {
    const char* prefix = kind == kKindCommander ? "IDS_COMMON_FACTION_COMMANDER_" : "IDS_COMMON_FACTION_";
    return localized(prefix + upper(Unit::factionToString(faction)));
}

std::string getLocalizedName(gameAPI::Unit::Type type, int kind) {
    const char* prefix = kind == kKindCommander ? "IDS_COMMON_UNIT_TYPE_COMMANDER_" : "IDS_COMMON_UNIT_TYPE_";
    return localized(prefix + upper(Unit::typeToString(type)));
}

std::string getResourceTierText(gameAPI::resource::Type kind, bool coloredTier, bool forDescription) {
    if (coloredTier) {
        registerColoredTierTemplate(kind, forDescription);
        return "[templ:colorfull_tier]";
    }
    const ResourceTier tier = resourceTier(kind, forDescription);
    if (!tier.has)
        return std::string();
    return std::string("<clr:") + neighbour_values::getRarityColorTag(tier.colorTier) + ">" + tier.name +
           "</clr>";
}

std::string getLocalizedName(gameAPI::resource::Type kind, bool coloredTier) {
    Params params;
    if (resource::isUnitSummonVolume(kind) || resource::isCommanderSummonVolume(kind) || isMedalKind(kind) ||
        isEmblemSet(kind) || resource::isFactionBlueprint(kind))
        params.push_back(param("&tier", getResourceTierText(kind, coloredTier, false)));
    else if (resource::isFactionEmblem(kind))
        params.push_back(param("&faction", getLocalizedName(neighbour_values::getEmblemFaction(kind), 0)));
    return built("IDS_COMMON_RESOURCE_" + resourceName(kind), params);
}

std::string getLocalizedName(gameAPI::Medal::Type type) {
    return localized("IDS_MEDALS_NAME_" + upper(gameAPI::Medal::typeToString(type)));
}

std::string getLocalizedName(gameAPI::Commander::Name name) {
    return localized("IDS_COMMANDER_NAME_" + upper(gameAPI::Commander::nameToString(name)));
}

std::string getLocalizedName(gameAPI::Country country) {
    return localized("IDS_CAMPAIGN_NAME_" + upper(gameAPI::countryToString(country)));
}

std::string getLocalizedName(gameAPI::QuestEvent::Type type) {
    return localized(getNameKey(type));
}

std::string getLocalizedName(gameAPI::Scientist::Name name) {
    return localized("IDS_SCIENTIST_NAME_" + upper(gameAPI::Scientist::nameToString(name)));
}

std::string getLocalizedName(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType) {
    std::string typeName, slotName;
    getEquipKeys(slot, unitType, typeName, slotName);
    return localized("IDS_EQUIP_NAME_" + slotName + "_" + typeName + "_RARE");
}

std::string getLocalizedName(gameAPI::Equip::Tier tier) {
    return equipTierName(int(tier));
}

std::string getLocalizedName(int allianceMemberType) {
    static const char* const kRanks[3] = {"IDS_ALLIANCES_INFO_MEMBER_TYPE_LEADER",
                                          "IDS_ALLIANCES_INFO_MEMBER_TYPE_VICE_LEADER",
                                          "IDS_ALLIANCES_INFO_MEMBER_TYPE_MEMBER"};
    if (allianceMemberType < 0 || allianceMemberType > 2) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "MemberType"
                                " enum value!!!",
                               "value '%d'", allianceMemberType);
        return "ERROR";
    }
    return localized(kRanks[allianceMemberType]);
}

std::string getLocalizedName(gameAPI::AbilityType type) {
    return localized(getNameKey(type));
}

std::string getLocalizedHint(gameAPI::Unit::Attribute attribute) {
    return localized(getHintKey(attribute));
}

std::string getLocalizedHint(gameAPI::Unit::Faction faction, int kind) {
    const std::string name = upper(Unit::factionToString(faction));
    if (kind != kKindCommander)
        return localized("IDS_HINT_FACTION_" + name);
    return built("IDS_HINT_FACTION_COMMANDER_" + name,
                 {param("&value", formatBonus(gameAPI::Commander::getFactionBonus()))});
}

std::string getLocalizedHint(gameAPI::Unit::Type type, int kind) {
    const std::string name = upper(Unit::typeToString(type));
    if (kind == kKindRole)
        return localized("IDS_HINT_UNIT_TYPE_ROLE_" + name);
    if (kind != kKindCommander)
        return localized("IDS_HINT_UNIT_TYPE_" + name);
    return built("IDS_HINT_UNIT_TYPE_COMMANDER_" + name,
                 {param("&value", formatBonus(gameAPI::Commander::getTypeBonus()))});
}

std::string getLocalizedDesc(gameAPI::resource::Type kind, bool coloredTier) {
    const int k = int(kind);
    Params params;
    if (k == 11 || k == 12)
        params.push_back(param("&amount", formatInt(neighbour_values::getUnitDogTagsForSummon())));
    else if (k == 151 || k == 152)
        params.push_back(param("&amount", formatInt(commanders_logic::api::getDogTagsForSummon())));
    else if (k == 8 || k == 9)
        params.push_back(param("&amount", formatInt(neighbour_values::getTokenGradePoints(kind))));
    else if (resource::isMedalToken(kind))
        params.push_back(param("&amount", formatInt(neighbour_values::getMedalTokenMultiplier(kind))));
    else if (isAnyEquipmentSet(kind) || resource::isRandomMedalSet(kind) || resource::isMedalSet(kind))
        params.push_back(param("&tier", getResourceTierText(kind, coloredTier, true)));
    else if (isEmblemSet(kind))
        params.push_back(param("&amount", formatUnsigned(neighbour_values::getEmblemCount(kind))));
    else if (k == 62)
        params.push_back(param("&count", formatUnsigned(neighbour_values::getAttackTokenLimit())));
    else if (k == 49) {
        params.push_back(
            param("&time", ui_tools::timeToShortString(api_tools::getSecondsToNextDay(), false).data()));
        params.push_back(param("&amount", formatInt(neighbour_values::getFuelDailyLoginLimit())));
    } else if (k >= 146 && k <= 148)
        params.push_back(param("&value", formatUnsigned(neighbour_values::getEventMultiplier(kind))));
    return built("IDS_HINT_RESOURCE_" + resourceName(kind), params);
}

std::string getLocalizedDesc(gameAPI::Medal::Type type) {
    return localized("IDS_MEDALS_HINT_" + upper(gameAPI::Medal::typeToString(type)));
}

std::string getLocalizedDesc(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType) {
    std::string typeName, slotName;
    getEquipKeys(slot, unitType, typeName, slotName);
    return localized("IDS_EQUIP_DESC_" + slotName + "_" + typeName + "_RARE");
}

std::string getLocalizedTierName(unsigned tier) {
    return unitTierName(tier > 1000u ? 1000 : int(tier));
}

std::string getLocalizedMedalTierName(gameAPI::Medal::Tier tier) {
    return equipTierName(int(tier) + 1);
}

std::string getNameKey(gameAPI::Unit::Attribute attribute) {
    return "IDS_COMMON_ATTRIBUTE_" + upper(Unit::attributeToString(attribute));
}

std::string getNameKey(gameAPI::AbilityType type) {
    return "IDS_COMMON_ABILITY_" + upper(gameAPI::AbilityCommon::abilityTypeToString(type));
}

std::string getNameKey(gameAPI::QuestEvent::Type type) {
    return "IDS_QUESTS_" + upper(gameAPI::QuestEvent::typeToString(type));
}

std::string getHintKey(gameAPI::Unit::Attribute attribute) {
    return "IDS_HINT_ATTRIBUTE_" + upper(Unit::attributeToString(attribute));
}

std::string getHintKey(gameAPI::AbilityType type, bool withParams) {
    return "IDS_HINT_ABILITY_" + upper(gameAPI::AbilityCommon::abilityTypeToString(type)) +
           (withParams ? "_WITH_PARAMS" : "");
}

std::string getHintKey(const gameAPI::Unit::AuraType& aura, bool withParams) {
    return "IDS_HINT_" + upper(Unit::auraToString(aura).data()) + (withParams ? "_WITH_PARAMS" : "");
}

void getEquipKeys(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType, std::string& typeName,
                  std::string& slotName) {
    typeName = upper(Unit::typeToString(unitType));
    slotName = upper(Unit::equipSlotToString(slot));
}

std::string getLocalizedName(const gameAPI::Equip::Info& item, bool factionView) {
    const int faction = int(item.faction);
    if (factionView && faction >= 0 && faction <= 3)
        return built("IDS_COMMON_FACTION_FOR_EQUIPMENT", {param("&name", getLocalizedName(item.faction, 0))});
    return getLocalizedName(item.slot, item.type);
}

std::string getLocalizedDesc(const gameAPI::Equip::Info& item, bool factionView) {
    Unit::Attribute attribute = Unit::Attribute::Num;
    const float bonus = Equip::getFactionBonusAttribute(item, item.grade, item.faction, attribute);
    if (!factionView || attribute == Unit::Attribute::Num || !(bonus > 0.0f))
        return getLocalizedDesc(item.slot, item.type);
    const std::string faction = getLocalizedName(item.faction, 0);
    char percent[24];
    std::snprintf(percent, sizeof(percent), "%d%%", int(bonus * 100.0f));
    const char* active =
        item.isModifiedWithEmblem ? "IDS_HINT_FACTION_BONUS_ACTIVE" : "IDS_HINT_FACTION_BONUS_INACTIVE";
    return built("IDS_HINT_FACTION_FOR_EQUIPMENT",
                 {param("&faction", faction), param("&faction2", faction), param("&bonus", localized(active)),
                  param("&value", percent), param("&name", getLocalizedName(attribute))});
}

std::string getLocalizedHintWithParams(gameAPI::AbilityType type, const Params& params, bool withParams) {
    return built(getHintKey(type, withParams), params);
}

std::string getLocalizedHintWithParams(gameAPI::AbilityType type) {
    return getLocalizedHintWithParams(type, {}, false);
}

std::string getLocalizedHintWithParams(const gameAPI::Unit::AuraType& aura, const Params& params,
                                       bool withParams) {
    return built(getHintKey(aura, withParams), params);
}

std::string getLocalizedHintWithParams(const gameAPI::Unit::AuraType& aura) {
    return getLocalizedHintWithParams(aura, {}, false);
}

const char* getLanguageNameKey(int language) {
    switch (language) {
    case 1:
        return "IDS_LANGUAGE_RUSSIAN";
    case 2:
        return "IDS_LANGUAGE_GERMAN";
    case 3:
        return "IDS_LANGUAGE_FRENCH";
    case 4:
        return "IDS_LANGUAGE_ITALIAN";
    case 5:
        return "IDS_LANGUAGE_SPANISH";
    case 6:
        return "IDS_LANGUAGE_PORTUGUESE";
    case 12:
        return "IDS_LANGUAGE_CZECH";
    case 13:
        return "IDS_LANGUAGE_IRAN";
    case 14:
        return "IDS_LANGUAGE_POLISH";
    case 15:
        return "IDS_LANGUAGE_THAILAND";
    case 16:
        return "IDS_LANGUAGE_DUTCH";
    case 17:
        return "IDS_LANGUAGE_TURKISH";
    default:
        return "IDS_LANGUAGE_ENGLISH";
    }
}

Updater getLocalizedNameCallback(gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Type unitType) {
    return [slot, unitType](UIElement* elem) {
        if (elem)
            elem->getProp<UIPText>()->setText(getLocalizedName(slot, unitType).c_str());
    };
}

Updater getLocalizedNameCallback(gameAPI::Unit::Attribute attribute) {
    return [attribute](UIElement* elem) {
        if (elem)
            elem->getProp<UIPText>()->setText(getLocalizedName(attribute).c_str());
    };
}

template <> Updater getLocalizedDescCallback<gameAPI::Unit::AuraType>(gameAPI::Unit::AuraType aura) {
    return [aura](UIElement* elem) {
        if (elem)
            elem->getProp<UIPText>()->setText(localized(getHintKey(aura, false)).c_str());
    };
}

} // namespace localization_tool
