// The config-driven numbers of units: the unit-system state initSystem reads
// (faction bonus, level coefficients as a prefix-product table, special
// levels, highest tiers, special units), attribute values, ability slots and
// levels, roles, formations and medal unlocks.
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/Units/league_bonus.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gameAPI {
namespace unit_stats {

constexpr unsigned kSimplifiedOnboardingConfig = 52;
constexpr unsigned kTutorialConfig = 55;
constexpr unsigned kUnitsConfig = 56;
constexpr unsigned kUnitsFormationsConfig = 60;
constexpr unsigned kUnitsMedalsConfig = 62;
constexpr unsigned kUnitsStatsConfig = 65;
constexpr unsigned kUnitsSummonConfig = 66;

constexpr const char* kRoleNames[] = {"damage", "range", "movespeed", "debuff", "survive"};
static_assert(std::size(kRoleNames) == static_cast<size_t>(Unit::Role::Num));

// What initSystem reads from the configs.
struct System {
    double factionBonus = 0;
    std::vector<uint32_t> specialLevels;
    // levelCoefs[l] is the product of the coefficients of levels 2..l, in
    // ascending order, so each entry has the bits the level-by-level product has.
    std::vector<double> levelCoefs = std::vector<double>(Unit::MAX_COEF_LEVEL + 1, 1.0);
    std::array<Unit::Tier, static_cast<size_t>(Unit::Name::Num)> maxTiers{};
    std::array<bool, static_cast<size_t>(Unit::Name::Num)> specialUnits{};
};

void fillDefaultMaxTiers(System& system);

System& sys() {
    static System system = [] {
        System built;
        fillDefaultMaxTiers(built);
        return built;
    }();
    return system;
}

// Before the configs are started (a unit system set up without them) every
// value takes its default.
plist::Elem configRoot(unsigned index) {
    return config::getNum() > 0 ? plist::Elem(config::get(index)) : plist::Elem();
}

double percentCoef(const plist::Elem& coefs, const char* key) {
    return 1.0 + static_cast<double>(coefs.getElem(key).getFloat(0)) / 100.0;
}

void fillLevelCoefs(System& system) {
    const plist::Elem coefs = configRoot(kUnitsStatsConfig).getElem("level_power_coefs");
    const double common = percentCoef(coefs, "common");
    const double after320 = percentCoef(coefs, "common_after_320_lvl");
    const double special = percentCoef(coefs, "special");
    std::vector<bool> isSpecial(Unit::MAX_COEF_LEVEL + 1, false);
    for (uint32_t level : system.specialLevels)
        if (level <= Unit::MAX_COEF_LEVEL)
            isSpecial[level] = true;
    double product = 1.0;
    for (uint32_t level = 2; level <= Unit::MAX_COEF_LEVEL; ++level) {
        product *= isSpecial[level] ? special : level > 320 ? after320 : common;
        system.levelCoefs[level] = product;
    }
}

void fillDefaultMaxTiers(System& system) {
    using Name = Unit::Name;
    system.maxTiers.fill(static_cast<Unit::Tier>(14)); // "ascended_5"
    for (Name name :
         {Name::FlamethrowerSquad, Name::T95, Name::B4, Name::M103, Name::E100, Name::Fv215, Name::Fv217,
          Name::LewisSoldiers, Name::Maus, Name::PtrdSoldiers, Name::T100, Name::Wyllis, Name::Ferdinand})
        system.maxTiers[static_cast<size_t>(name)] = static_cast<Unit::Tier>(114); // "ascended_plus_99"
    for (Name name : {Name::Stg44Soldiers, Name::Lefh18, Name::MachineGunners, Name::CromwellIii, Name::M3Lee,
                      Name::M30, Name::Zis3, Name::Puma, Name::MkIiiValentine, Name::Qf25,
                      Name::SpringfieldM1903a4, Name::SoldiersPpsh})
        system.maxTiers[static_cast<size_t>(name)] = Unit::Tier::LegendaryPlus;
    for (Name name : {Name::ArmoredTroops, Name::AssaultSoldiers, Name::Paratroopers, Name::UssrInfantry,
                      Name::FiatM13, Name::T26})
        system.maxTiers[static_cast<size_t>(name)] = Unit::Tier::Common;
}

void fillMaxTiers(System& system) {
    using Name = Unit::Name;
    fillDefaultMaxTiers(system);
    for (const plist::Element* entry : configRoot(kUnitsSummonConfig).getElem("units_max_tier")) {
        const Name name = Unit::nameFromString(entry->getName());
        if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
            return;
        system.maxTiers[static_cast<size_t>(name)] =
            Unit::tierFromString(plist::Elem(const_cast<plist::Element*>(entry)).getString(""));
    }
}

void fillSpecialUnits(System& system) {
    system.specialUnits.fill(false);
    for (const plist::Element* entry : configRoot(kUnitsConfig).getElem("special_units")) {
        const Unit::Name name =
            Unit::nameFromString(plist::Elem(const_cast<plist::Element*>(entry)).getString(""));
        if (!VANTOR_CHECK_ENUM(Name, name, Unit::Name::Num))
            return;
        system.specialUnits[static_cast<size_t>(name)] = true;
    }
}

bool isNotUnitStat(Unit::Attribute attribute) {
    using A = Unit::Attribute;
    return attribute == A::Luck || attribute == A::DebuffTime || attribute == A::DPSCoefGB ||
           attribute == A::DPSCoefGermany || attribute == A::DPSCoefUSA || attribute == A::DPSCoefUSSR;
}

float defaultValue(Unit::Attribute attribute) {
    using A = Unit::Attribute;
    if (attribute == A::FireRate || attribute == A::FireRate2)
        return 1;
    if (attribute == A::DistMin || attribute == A::DistMax || attribute == A::BulletSpeed)
        return 10000;
    return 0;
}

// The slot's text of the kind's "abilities"; empty (with a report) for a
// slot outside 1..3.
String slotText(Unit::Name name, uint32_t slot) {
    if (slot < 1) {
        VANTOR_REPORT_LESS("slot", "1", static_cast<int>(slot));
        return {};
    }
    if (slot > Unit::ABILITIES_SLOTS_COUNT) {
        VANTOR_REPORT_GREATER("slot", "ABILITIES_SLOTS_COUNT", static_cast<int>(slot));
        return {};
    }
    return Unit::getBaseStatsElem(name).getElem("abilities").getElemAt(slot - 1).getString("");
}

bool checkAbilitySlot(uint32_t slot) {
    if (slot < 1) {
        VANTOR_REPORT_LESS("slot", "1", static_cast<int>(slot));
        return false;
    }
    if (slot > Unit::ABILITY_SLOTS) {
        VANTOR_REPORT_GREATER("slot", "ABILITY_SLOTS", static_cast<int>(slot));
        return false;
    }
    return true;
}

bool contains(const String& text, const char* part) {
    return std::strstr(text.data(), part) != nullptr;
}

String auraKey(const Unit::AuraType& aura, const char* suffix) {
    String text = Unit::auraToString(aura);
    text.toUpper();
    String key("IDS_BATTLE_");
    key.append(text);
    key.append(suffix);
    return key;
}

} // namespace unit_stats

void Unit::_initStatsSystem() {
    using namespace unit_stats;
    System& system = sys();
    system.factionBonus = configRoot(kUnitsStatsConfig).getElem("faction_bonus").getFloat(0);
    system.specialLevels.clear();
    for (const plist::Element* entry : configRoot(kUnitsConfig).getElem("special_levels"))
        system.specialLevels.push_back(
            static_cast<uint32_t>(plist::Elem(const_cast<plist::Element*>(entry)).getInt(0)));
    fillLevelCoefs(system);
    fillMaxTiers(system);
    fillSpecialUnits(system);
    // Cached powers were computed with the old coefficients.
    power_calc::clearCaches();
}

const char* Unit::roleToString(Role role) {
    if (!VANTOR_CHECK_ENUM(Role, role, Role::Num))
        return "";
    return unit_stats::kRoleNames[static_cast<int>(role)];
}

bool Unit::isMainAttribute(Attribute attribute) {
    return attribute == Attribute::Hp || attribute == Attribute::Dps || attribute == Attribute::DpsSecondary;
}

plist::Elem Unit::getStatsElem(Name name, const String& statsSuffix) {
    using namespace unit_stats;
    if (!statsSuffix.empty()) {
        String key(nameToString(name));
        key.append(statsSuffix);
        // The tutorial overrides only the kinds it names.
        const plist::Elem tutorial = [&key] {
            const config::OptionalKeys optional;
            return configRoot(kTutorialConfig).getElem("stats").getElem(key.data());
        }();
        if (tutorial.isValid())
            return tutorial;
    }
    const plist::Elem rootElem = configRoot(kUnitsStatsConfig).getElem("stats").getElem(nameToString(name));
    if (!VANTOR_CHECK(rootElem.isValid()))
        return {};
    return rootElem;
}

plist::Elem Unit::getBaseStatsElem(Name name) {
    if (name == Name::Headquarters)
        return {};
    return getStatsElem(name, String());
}

double Unit::getAttributeValue(Name name, uint32_t level, Tier tier, Attribute attribute,
                               const String& statsSuffix, plist::Elem statsElem, double extraMultiplier) {
    using namespace unit_stats;
    const plist::Elem element = statsElem.isValid()    ? statsElem
                                : !statsSuffix.empty() ? getStatsElem(name, statsSuffix)
                                                       : getBaseStatsElem(name);
    if (!VANTOR_CHECK_ENUM(Attribute, attribute, Attribute::Num) || isNotUnitStat(attribute)) {
        TOLMAR_SOFT_ASSERT(!"Wrong attribute.");
        return 0;
    }
    const double value = element.getElem(attributeToString(attribute)).getFloat(defaultValue(attribute));
    if (!isMainAttribute(attribute))
        return value;
    const double scaled = value * getLevelCoef(level) * getTierCoef(tier);
    return scaled + scaled * extraMultiplier;
}

Unit::AppliedBonuses Unit::_appliedBonuses() const {
    AppliedBonuses applied;
    if (mIsOwnerUnit) {
        applied.ownerResearches = ParameterResearches::getCurrentShared();
        applied.researches = applied.ownerResearches.get();
        applied.leagueBonus = single_arena::api::getLeaguePowerBonus();
    } else if ((applied.record = mBonuses.lock())) {
        applied.researches = &applied.record->researches;
        applied.leagueBonus = applied.record->leagueBonus;
        applied.paramsMultiplier = applied.record->paramsMultipliers;
    }
    if (!applied.researches)
        applied.researches = &ParameterResearches::getEmpty();
    return applied;
}

std::shared_ptr<UnitBonuses> Unit::freezeBonuses() {
    const AppliedBonuses applied = _appliedBonuses();
    auto record = UnitBonuses::create();
    record->researches = *applied.researches;
    record->leagueBonus = applied.leagueBonus;
    record->paramsMultipliers = applied.paramsMultiplier;
    if (applied.record)
        record->researchShare = applied.record->researchShare;
    mIsOwnerUnit = false;
    mBonuses = record;
    mPowerStamp = 0;
    return record;
}

double Unit::getAttribute(Attribute attribute, uint32_t level, bool raw) const {
    if (!VANTOR_CHECK_ENUM(Attribute, attribute, Attribute::Num))
        return 0;
    if (level == 0)
        level = mLevel;
    double value = getAttributeValue(mName, level, mTier, attribute, mStatsSuffix, {}, 0);
    if (attribute == Attribute::HpRestore)
        value = value * getAttribute(Attribute::Hp, level, raw) * 0.01;
    if (raw)
        return value;
    const AppliedBonuses applied = _appliedBonuses();
    VANTOR_CHECK_ENUM(Name, mName, Name::Num);
    const Type type = getTypeByName(mName);
    const Faction faction = getFactionByName(mName);
    const ParameterResearch& research = applied.researches->get({attribute, type, faction});
    if (research.isValid())
        value += research.getGain();
    if (isMainAttribute(attribute))
        value += value * applied.paramsMultiplier;
    for (int slot = 0; slot < static_cast<int>(EquipSlot::Num); ++slot)
        if (const std::shared_ptr<Equip> equip = getEquip(static_cast<EquipSlot>(slot)))
            value += equip->getAttributeValue(attribute, true);
    for (int slot = 0; slot < static_cast<int>(MedalSlot::Num); ++slot)
        if (const std::shared_ptr<Medal> medal = getMedal(static_cast<MedalSlot>(slot)))
            value += medal->getAttributeValue(attribute);
    if (!isMainAttribute(attribute))
        return value;
    return value + value * applied.leagueBonus * 0.01;
}

double Unit::getLevelCoef(uint32_t level) {
    const std::vector<double>& coefs = unit_stats::sys().levelCoefs;
    if (level > MAX_COEF_LEVEL) {
        TOLMAR_SOFT_ASSERT_MSG(!"level"
                                " greater than "
                                "MAX_COEF_LEVEL",
                               "value '%u'", level);
        return coefs[MAX_COEF_LEVEL];
    }
    return coefs[level];
}

double Unit::getTierCoef(Tier tier) {
    const int percent = unit_stats::configRoot(unit_stats::kUnitsStatsConfig)
                            .getElem("tier_power_coefs")
                            .getElem(tierToString(tier))
                            .getInt(0);
    return 1.0 + static_cast<double>(percent) / 100.0;
}

double Unit::getFactionBonus(Faction attacker, Faction target) {
    if (!VANTOR_CHECK_ENUM(Faction, attacker, Faction::Num) ||
        !VANTOR_CHECK_ENUM(Faction, target, Faction::Num))
        return 1;
    Faction countered = Faction::Num;
    switch (attacker) {
    case Faction::Ussr:
        countered = Faction::Germany;
        break;
    case Faction::America:
        countered = Faction::Ussr;
        break;
    case Faction::UnitedKingdom:
        countered = Faction::America;
        break;
    case Faction::Germany:
        countered = Faction::UnitedKingdom;
        break;
    case Faction::Random:
        countered = Faction::Ussr;
        break;
    default:
        break;
    }
    return target == countered ? 1.0 + unit_stats::sys().factionBonus / 100.0 : 1.0;
}

bool Unit::isAuraAbility(Name name, uint32_t slot) {
    return unit_stats::contains(unit_stats::slotText(name, slot), "aura_");
}

Unit::AuraType Unit::getAuraType(Name name, uint32_t slot) {
    const String text = unit_stats::slotText(name, slot);
    if (text.empty() || !unit_stats::contains(text, "aura_"))
        return {};
    AuraType aura;
    aura.isAdd = unit_stats::contains(text, "aura_add_");
    const bool prefixed = aura.isAdd || unit_stats::contains(text, "aura_dec_");
    aura.attributeType =
        attributeFromString(prefixed ? text.data() + std::min(9u, text.length()) : text.data());
    return aura;
}

AbilityType Unit::getAbilityType(Name name, uint32_t slot) {
    const String text = unit_stats::slotText(name, slot);
    if (text.empty() || unit_stats::contains(text, "aura"))
        return AbilityType::Num;
    return AbilityCommon::abilityTypeFromString(text.data());
}

uint32_t Unit::getAbilityLevel(uint32_t unitLevel, uint32_t slot) {
    if (!unit_stats::checkAbilitySlot(slot))
        return 0;
    const std::vector<uint32_t>& levels = unit_stats::sys().specialLevels;
    const auto firstAbove =
        std::find_if(levels.begin(), levels.end(), [&](uint32_t level) { return level > unitLevel; });
    const uint64_t reached = static_cast<uint64_t>(firstAbove - levels.begin());
    const uint64_t counted = reached + 3 - slot;
    if (counted >= 15) {
        VANTOR_REPORT_GREATER("level", "ABILITY_LEVELS",
                              static_cast<int>(std::min<uint64_t>(counted / 3, INT32_MAX)));
        return ABILITY_LEVELS;
    }
    return static_cast<uint32_t>(counted / 3);
}

uint32_t Unit::getAbilityUnlockLevel(uint32_t abilityLevel, uint32_t slot) {
    if (!unit_stats::checkAbilitySlot(slot))
        return 0;
    if (abilityLevel < 1) {
        VANTOR_REPORT_LESS("abilityLevel", "1", static_cast<int>(abilityLevel));
        return 0;
    }
    if (abilityLevel > ABILITY_LEVELS) {
        VANTOR_REPORT_GREATER("abilityLevel", "ABILITY_LEVELS", static_cast<int>(abilityLevel));
        return 0;
    }
    const std::vector<uint32_t>& levels = unit_stats::sys().specialLevels;
    const size_t index = (abilityLevel - 1) * 3 + slot - 1;
    if (index >= levels.size()) {
        TOLMAR_SOFT_ASSERT_MSG(!"Error cant reach this ability level!", "Ability level: '%u', slot: '%u'",
                               abilityLevel, slot);
        return 0;
    }
    return levels[index];
}

String Unit::getAuraNameKey(const AuraType& aura) {
    return unit_stats::auraKey(aura, "_NAME");
}

String Unit::getAuraDescKey(const AuraType& aura) {
    return unit_stats::auraKey(aura, "_DESC");
}

double Unit::getRoleValue(Name name, Role role) {
    if (!VANTOR_CHECK_ENUM(Name, name, Name::Num) || !VANTOR_CHECK_ENUM(Role, role, Role::Num))
        return 0;
    const plist::Elem roles =
        unit_stats::configRoot(unit_stats::kSimplifiedOnboardingConfig).getElem("units_roles");
    // A kind without roles of its own takes the default ones.
    plist::Elem element = [&roles, name] {
        const config::OptionalKeys optional;
        return roles.getElem(nameToString(name));
    }();
    if (!element.isValid())
        element = roles.getElem("_default");
    return element.getElem(roleToString(role)).getFloat(0) * 0.01;
}

std::vector<std::pair<float, float>> Unit::getFormationPositions(Name name) {
    std::vector<std::pair<float, float>> positions;
    if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
        return positions;
    for (const plist::Element* entry :
         unit_stats::configRoot(unit_stats::kUnitsFormationsConfig).getElem(nameToString(name))) {
        const plist::Elem point(const_cast<plist::Element*>(entry));
        positions.emplace_back(point.getElem("x").getFloat(0), point.getElem("y").getFloat(0));
    }
    return positions;
}

bool Unit::isSpecialUnit(Name name) {
    if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
        return false;
    return unit_stats::sys().specialUnits[static_cast<size_t>(name)];
}

Unit::Tier Unit::getMaxTier(Name name) {
    if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
        return Tier::Num;
    return unit_stats::sys().maxTiers[static_cast<size_t>(name)];
}

Unit::Tier Unit::getMedalsUnlockTier() {
    return tierFromString(
        unit_stats::configRoot(unit_stats::kUnitsMedalsConfig).getElem("unlock_unit_tier").getString(""));
}

bool Unit::canHaveMedals() const {
    return getMaxTier(mName) >= getMedalsUnlockTier();
}

bool Unit::isMedalsUnlocked() const {
    return mTier >= getMedalsUnlockTier();
}

} // namespace gameAPI
