#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;
using Attribute = Unit::Attribute;

constexpr unsigned kNoTier = static_cast<unsigned>(Unit::Tier::Num);
constexpr unsigned kAscended = static_cast<unsigned>(Unit::Tier::Ascended);
constexpr unsigned kAscendedPlus = static_cast<unsigned>(Unit::Tier::AscendedPlus);

// One row per colour column: tier 0, 1-2, 3-4, 5-6, 7-8, any other tier.
struct RarityColors {
    uint32_t color;
    uint32_t light;
    uint32_t bright;
    uint32_t dark;
    uint32_t rgb;
    const char* tag;
};
constexpr RarityColors kRarity[] = {
    {0xff00b068u, 0xff57d86fu, 0xff00e45bu, 0xff1a5b34u, 0x6c993cu, "00e45b"},
    {0xff0ed3ffu, 0xff60c7e8u, 0xff45c4ffu, 0xff16485fu, 0x6c8f99u, "45c4ff"},
    {0xfff095ffu, 0xffff6cdbu, 0xfffe6bffu, 0xff582558u, 0x977fa3u, "fe6bff"},
    {0xfff8c837u, 0xffffdb5cu, 0xffffd308u, 0xff55480du, 0xb4864fu, "ffd308"},
    {0xffb93d3du, 0xfffc6e6eu, 0xffff3636u, 0xff551d1du, 0xd26868u, "ff3636"},
    {0xffffffffu, 0xffffffffu, 0xffafe6ffu, 0xff2d3032u, 0x8d8d8du, "afe6ff"},
};

const RarityColors& rarity(unsigned tier) {
    return kRarity[tier > 8 ? std::size(kRarity) - 1 : (tier + 1) / 2];
}

// Each name function fills a string of its own; `fill` keeps the printf
// format out of the callers and never takes a localized text as a format.
template <typename Tag> const char* fill(const String& text) {
    static String value;
    value = text;
    return value.data();
}

const char* tierName(unsigned tier) {
    return Unit::tierToString(static_cast<Unit::Tier>(tier));
}

bool isFine(Attribute attribute) {
    return attribute == Attribute::FireRate || attribute == Attribute::FireRate2 ||
           attribute == Attribute::CritChance;
}

// Rounding half away from zero to `decimals`, in printf's %.Nf.
String rounded(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    return String("%.*f", decimals, std::round(value * factor) / factor);
}

String largeText(double value) {
    if (value >= 10000000.0)
        return String("%dM", battle::api::clampedTrunc<int>(value / 1000000.0));
    return String("%dK", battle::api::clampedTrunc<int>(value / 1000.0));
}

double kindAttribute(const UnitInfo& info, Attribute attribute, unsigned level) {
    return Unit::getAttributeValue(info.name, level, info.tier, attribute, String(), plist::Elem(), 0.0);
}

bool isPercentCoefficient(gameAPI::AbilityType ability) {
    return ability == gameAPI::AbilityType::PreciseShot || ability == gameAPI::AbilityType::Assist;
}

Unit::Name validName(Unit::Name name) {
    return static_cast<unsigned>(name) < static_cast<unsigned>(Unit::Name::Num) ? name : Unit::Name(0);
}

} // namespace

const glm::vec2 CARD_SIZE{240.0f, 358.0f};

UnitInfo::UnitInfo(const Unit* _unit) {
    if (!TOLMAR_SOFT_ASSERT(_unit && "WTF!? _unit is nullptr!")) {
        name = Unit::Name(0);
        tier = Unit::Tier::Common;
        level = 1;
        return;
    }
    name = _unit->getName();
    tier = _unit->getTier();
    level = _unit->getLevel();
    unit = std::make_shared<Unit>(*_unit);
}

UnitInfo::UnitInfo(const gameAPI::RewardItem::UnitInfo& reward)
    : name(reward.name), tier(reward.tier), level(1) {}

UnitInfo::UnitInfo(Unit::Name name_, Unit::Tier tier_, unsigned int level_) : name(validName(name_)) {
    tier = static_cast<unsigned>(tier_) < kNoTier ? tier_ : Unit::Tier::Common;
    level = std::min(level_, Unit::cfg_MaxLevel(tier));
}

UnitInfo::UnitInfo(Unit::Name name_, bool highestTier)
    : name(validName(name_)), tier(Unit::Tier::Common), level(1) {
    if (highestTier) {
        tier = Unit::getMaxTier(name);
        level = Unit::cfg_MaxLevel(tier);
    }
}

uint32_t getRarityColor(unsigned int tier, bool lightPalette) {
    return lightPalette ? rarity(tier).light : rarity(tier).color;
}

uint32_t getRarityBrightColor(unsigned int tier) {
    return rarity(tier).bright;
}

uint32_t getRarityDarkColor(unsigned int tier) {
    return rarity(tier).dark;
}

uint32_t getRarityRGB(unsigned int tier) {
    return rarity(tier).rgb;
}

const char* getRarityColorTag(unsigned int tier) {
    struct Tag;
    return fill<Tag>(String("#%s", rarity(tier).tag));
}

const char* getCardBkgImage(unsigned int tier) {
    struct Tag;
    if (tier >= kNoTier)
        return fill<Tag>(String("icon_card_bkg_crude"));
    const bool lowPlus = tier == 2 || tier == 4 || tier == 6 || tier == 8;
    const unsigned base = tier >= kAscended ? kAscended : lowPlus ? tier - 1 : tier;
    return fill<Tag>(String("icon_card_bkg_%s", tierName(base)));
}

const char* getPlusBadgeImage(unsigned int tier) {
    struct Tag;
    const bool lowPlus = tier == 2 || tier == 4 || tier == 6 || tier == 8;
    if (lowPlus)
        return fill<Tag>(String("badge_%s_plus", tierName(tier - 1)));
    if (tier >= kAscendedPlus && tier < kNoTier)
        return fill<Tag>(String("badge_%s_plus", tierName(kAscended)));
    return nullptr;
}

const char* getFactionBadgeImage(Unit::Faction faction) {
    struct Tag;
    return fill<Tag>(String("badge_unit_faction_%s", Unit::factionToString(faction)));
}

const char* getTypeBadgeImage(Unit::Type type) {
    struct Tag;
    return fill<Tag>(String("badge_unit_type_%s", Unit::typeToString(type)));
}

const char* getAttributeIcon(Attribute attribute) {
    struct Tag;
    return fill<Tag>(String("icon_att_%s", Unit::attributeToString(attribute)));
}

const char* getAuraIcon(const Unit::AuraType& aura, float& scale) {
    struct Tag;
    scale = 2.0f;
    const String icon("icon_%s", Unit::auraToString(aura).data());
    return fill<Tag>(String("%s_05x", icon.data()));
}

const char* getAbilityIcon(gameAPI::AbilityType ability) {
    struct Tag;
    const String icon("icon_ability_%s", gameAPI::AbilityCommon::abilityTypeToString(ability));
    return fill<Tag>(String("%s_05x", icon.data()));
}

const char* getAbilityIcon(gameAPI::AbilityType ability, float& scale) {
    scale = 2.0f;
    return getAbilityIcon(ability);
}

const char* getEquipSlotElemName(int slot) {
    struct Tag;
    return fill<Tag>(String("Slot_%d", slot));
}

const char* getMedalSlotElemName(int slot) {
    struct Tag;
    return fill<Tag>(String("MedalSlot_%d", slot));
}

std::string getUnitKey(Unit::Name name) {
    const char* key = Unit::nameToString(name);
    return *key ? std::string("unit_") + key : std::string();
}

Unit::Type getIRIType(Unit::Name name) {
    const std::string key = Unit::nameToString(name);
    if (key == "bmw_r75" || key == "renault_chenillette" || key == "wyllis")
        return Unit::Type::Tank;
    if (key == "m10")
        return Unit::Type::Artillery;
    return Unit::getTypeByName(name);
}

std::string getIRIKey(Unit::Name name) {
    return String("iri_%s", Unit::typeToString(getIRIType(name))).data();
}

std::string getIRIMedalKey() {
    return "iri_medal";
}

std::string getIRICommanderKey() {
    return "iri_commander";
}

std::string getIRIScientistsKey() {
    return "iri_scientists";
}

float getAttributeValue(const UnitInfo& info, Attribute attribute, unsigned int level) {
    if (level == 0)
        level = info.level;
    if (info.unit)
        return float(info.unit->getAttribute(attribute, level, false));
    double value = kindAttribute(info, attribute, level);
    // hp_restore is a percentage of hp.
    if (attribute == Attribute::HpRestore)
        value *= kindAttribute(info, Attribute::Hp, level) * 0.01;
    return float(value);
}

std::string attributeValueText(Attribute attribute, double value) {
    String text;
    if (value >= 10000.0)
        text = largeText(value);
    else if (isFine(attribute))
        text = String("%.1f", value);
    else if (attribute == Attribute::CritCoef)
        text = String("%s%%", rounded(value * 100.0, 1).data());
    else
        text = String("%d", battle::api::clampedTrunc<int>(value));
    if (attribute == Attribute::CritChance)
        text.append("%");
    return text.data();
}

std::string attributeGainText(Attribute attribute, double gain) {
    if (std::fabs(gain) < 0.01 || std::isnan(gain))
        return {};
    const bool fine = gain < 10000.0 && isFine(attribute);
    if (attribute == Attribute::HpRestore && gain < 10000.0)
        return rounded(gain, 2).data();
    if (attribute == Attribute::CritCoef)
        return String("%s%%", rounded(gain * 100.0, 1).data()).data();
    String text;
    if (gain >= 10000.0)
        text = largeText(gain);
    else if (fine || gain < 1.0)
        text = rounded(gain, 1);
    else
        text = String("%d", battle::api::clampedTrunc<int>(gain));
    if (attribute == Attribute::CritChance)
        text.append("%");
    return text.data();
}

const char* getAttributeText(const UnitInfo& info, Attribute attribute, unsigned int level) {
    struct Tag;
    return fill<Tag>(String(attributeValueText(attribute, getAttributeValue(info, attribute, level))));
}

const char* getAttributeDiffText(const UnitInfo& info, unsigned int newLevel, Attribute attribute,
                                 unsigned int oldLevel) {
    struct Tag;
    const double gain = kindAttribute(info, attribute, newLevel) -
                        kindAttribute(info, attribute, oldLevel ? oldLevel : info.level);
    return fill<Tag>(String(attributeGainText(attribute, gain)));
}

String formatAbilityValue(gameAPI::AbilityType type, float value) {
    if (isPercentCoefficient(type))
        return String("%d", battle::api::clampedTrunc<int>(double(value) * 100.0));
    const int whole = battle::api::clampedTrunc<int>(value);
    if (std::fabs(value - float(whole)) < 0.1f)
        return String("%d", whole);
    return String("%.1f", double(value));
}

std::string getAbilityLevelValueText(gameAPI::AbilityType ability, unsigned level) {
    return formatAbilityValue(ability, gameAPI::AbilityCommon::getMainParamValue(ability, level)).data();
}

std::string getAbilityStatText(gameAPI::AbilityType ability, const char* stat) {
    return std::to_string(battle::api::clampedTrunc<int>(gameAPI::AbilityCommon::getBaseStat(ability, stat)));
}

std::string getAbilityTierValueText(gameAPI::AbilityType ability, const char* tierName) {
    const plist::Elem entry =
        gameAPI::AbilityCommon::getConfigElem(ability).getElem("medal_levels").getElem(tierName);
    return formatAbilityValue(
               ability, entry.getElem(gameAPI::AbilityCommon::getMainParamName(ability).data()).getFloat(0))
        .data();
}

} // namespace units_logic::ui::lib
