#include "sources/CommonApi/Units/AbilityCommon.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace gameAPI::AbilityCommon {
namespace {

constexpr unsigned kAbilitiesStatsConfig = 3;
constexpr unsigned kCommanderOrdersConfig = 15;

// Property numbers of a descriptor's map.
enum Property : int {
    TargetType = 0,
    IsPositive = 1,
    IsGroupAction = 2,
    TargetFaction = 3,
    ActionTimeMs = 4,
    HasAfterEffect = 5,
    TargetSelection = 6,
    TypeOfActionProp = 7,
    HitMode = 8,
};

using Properties = std::initializer_list<std::pair<Property, int>>;

struct Row {
    const char* name;
    const char* mainParameter;
};

constexpr Row kRows[] = {
#define VANTOR_ABILITY_ROW(enumerator, name, parameter) {name, parameter},
    VANTOR_ABILITY_TYPES(VANTOR_ABILITY_ROW)
#undef VANTOR_ABILITY_ROW
};
static_assert(std::size(kRows) == static_cast<size_t>(AbilityType::Num));

constexpr int kTank = 1, kInfantry = 0, kArtillery = 2;
constexpr int kUssr = 0, kAmerica = 1, kUnitedKingdom = 2, kGermany = 3;

// The properties that differ from the defaults, by type.
const Properties kProperties[] = {
    {},
    {},
    {},
    {},
    {{TypeOfActionProp, 2}, {HitMode, 0}},
    {{HitMode, 1}},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {{HitMode, 1}},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {{HasAfterEffect, 1}, {TypeOfActionProp, 2}, {HitMode, 0}},
    {},
    {},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {},
    {{TypeOfActionProp, 0}, {HitMode, 1}},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    {},
    {},
    {},
    {{TypeOfActionProp, 1}, {HitMode, 0}},
    // Commander orders.
    {{TargetType, kTank},
     {ActionTimeMs, 2000},
     {HasAfterEffect, 1},
     {TargetSelection, 0},
     {TypeOfActionProp, 4}},
    {{TargetType, kInfantry},
     {ActionTimeMs, 2000},
     {HasAfterEffect, 1},
     {TargetSelection, 0},
     {TypeOfActionProp, 4}},
    {{TargetType, kArtillery},
     {ActionTimeMs, 2000},
     {HasAfterEffect, 1},
     {TargetSelection, 0},
     {TypeOfActionProp, 4}},
    {{IsGroupAction, 1}, {ActionTimeMs, 1500}, {TypeOfActionProp, 5}},
    {{TargetType, kArtillery},
     {IsPositive, 1},
     {IsGroupAction, 1},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{TargetType, kInfantry},
     {IsPositive, 1},
     {IsGroupAction, 1},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{TargetType, kTank}, {IsPositive, 1}, {IsGroupAction, 1}, {ActionTimeMs, 2000}, {TypeOfActionProp, 6}},
    {{IsPositive, 1}, {IsGroupAction, 1}, {ActionTimeMs, 1200}, {TypeOfActionProp, 6}},
    {{TargetType, kArtillery},
     {IsPositive, 1},
     {IsGroupAction, 1},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{TargetType, kInfantry},
     {IsPositive, 1},
     {IsGroupAction, 1},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{TargetType, kTank}, {IsPositive, 1}, {IsGroupAction, 1}, {ActionTimeMs, 2000}, {TypeOfActionProp, 6}},
    {{IsPositive, 1},
     {IsGroupAction, 1},
     {TargetFaction, kUnitedKingdom},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{IsPositive, 1},
     {IsGroupAction, 1},
     {TargetFaction, kGermany},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{IsPositive, 1},
     {IsGroupAction, 1},
     {TargetFaction, kAmerica},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{IsPositive, 1},
     {IsGroupAction, 1},
     {TargetFaction, kUssr},
     {ActionTimeMs, 2000},
     {TypeOfActionProp, 6}},
    {{TargetType, kArtillery}, {ActionTimeMs, 1000}, {TargetSelection, 0}, {TypeOfActionProp, 4}},
    {{TargetType, kInfantry}, {ActionTimeMs, 1000}, {TargetSelection, 0}, {TypeOfActionProp, 4}},
    {{TargetType, kTank}, {ActionTimeMs, 1000}, {TargetSelection, 0}, {TypeOfActionProp, 4}},
    {{TargetType, kArtillery}, {ActionTimeMs, 1000}, {TargetSelection, 0}, {TypeOfActionProp, 4}},
    {{TargetType, kInfantry}, {ActionTimeMs, 1000}, {TargetSelection, 0}, {TypeOfActionProp, 4}},
    {{TargetType, kTank}, {ActionTimeMs, 1000}, {TargetSelection, 0}, {TypeOfActionProp, 4}},
    {{IsGroupAction, 1}, {ActionTimeMs, 1000}, {TypeOfActionProp, 6}},
    {{ActionTimeMs, 2000}, {TargetSelection, 1}, {TypeOfActionProp, 4}},
    {{IsPositive, 1}, {IsGroupAction, 1}, {ActionTimeMs, 1200}, {TypeOfActionProp, 6}},
    {{IsPositive, 1}, {IsGroupAction, 1}, {ActionTimeMs, 1250}, {TypeOfActionProp, 6}},
    {{IsGroupAction, 1}, {ActionTimeMs, 2500}, {TypeOfActionProp, 5}},
    {{IsGroupAction, 1}, {ActionTimeMs, 2000}, {TypeOfActionProp, 6}},
    {{IsGroupAction, 1}, {ActionTimeMs, 1350}},
    {{IsGroupAction, 1}, {TypeOfActionProp, 6}},
    {{IsGroupAction, 1}, {TypeOfActionProp, 6}},
    {{IsGroupAction, 1}, {TypeOfActionProp, 6}},
    {},
    {{IsGroupAction, 1}, {TypeOfActionProp, 6}},
    {{IsGroupAction, 1}, {TypeOfActionProp, 6}},
};
static_assert(std::size(kProperties) == static_cast<size_t>(AbilityType::Num));

Descriptor makeDescriptor(const Row& row, Properties properties) {
    Descriptor descriptor;
    descriptor.name = String(row.name);
    descriptor.mainParameter = String(row.mainParameter);
    for (const auto& [property, value] : properties) {
        switch (property) {
        case TargetType:
            descriptor.targetType = static_cast<Unit::Type>(value);
            break;
        case IsPositive:
            descriptor.isPositive = value != 0;
            break;
        case IsGroupAction:
            descriptor.isGroupAction = value != 0;
            break;
        case TargetFaction:
            descriptor.targetFaction = static_cast<Unit::Faction>(value);
            break;
        case ActionTimeMs:
            descriptor.actionTime = static_cast<float>(value) * 0.001f;
            break;
        case HasAfterEffect:
            descriptor.hasAfterEffect = value != 0;
            break;
        case TargetSelection:
            descriptor.targetSelection = value;
            break;
        case TypeOfActionProp:
            descriptor.typeOfAction = static_cast<TypeOfAction>(value);
            break;
        case HitMode:
            descriptor.hitMode = value;
            break;
        }
    }
    return descriptor;
}

// One per type, then the empty descriptor for invalid types.
const std::array<Descriptor, static_cast<size_t>(AbilityType::Num) + 1> ABILITY_TYPES = [] {
    std::array<Descriptor, static_cast<size_t>(AbilityType::Num) + 1> built;
    for (size_t i = 0; i < std::size(kRows); ++i)
        built[i] = makeDescriptor(kRows[i], kProperties[i]);
    return built;
}();

bool isValidType(AbilityType type) {
    return VANTOR_CHECK_ENUM(AbilityType, type, AbilityType::Num);
}

plist::Elem elemOf(plist::Elem parent, const char* key) {
    return parent.isValid() ? parent.getElem(key) : plist::Elem();
}

float floatAt(plist::Elem elem, const char* key) {
    if (!TOLMAR_SOFT_ASSERT(elem.isValid()))
        return 0;
    return elem.getElem(key).getFloat(0);
}

bool hasText(const char* text) {
    return text && *text;
}

} // namespace

const char* abilityTypeToString(AbilityType type) {
    return isValidType(type) ? kRows[static_cast<size_t>(type)].name : "";
}

AbilityType abilityTypeFromString(const char* text) {
    for (size_t i = 0; text && i < std::size(kRows); ++i)
        if (std::strcmp(kRows[i].name, text) == 0)
            return static_cast<AbilityType>(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid AbilityType name!", "%s", text ? text : "null");
    return AbilityType::Num;
}

AbilityType abilityTypeFromProto(int value) {
    return isValidType(static_cast<AbilityType>(value - 1)) ? static_cast<AbilityType>(value - 1)
                                                            : AbilityType::Num;
}

const Descriptor& getDescriptor(AbilityType type) {
    return ABILITY_TYPES[isValidType(type) ? static_cast<size_t>(type)
                                           : static_cast<size_t>(AbilityType::Num)];
}

const String& getMainParamName(AbilityType type) {
    return getDescriptor(type).mainParameter;
}
Unit::Type getTargetType(AbilityType type) {
    return getDescriptor(type).targetType;
}
bool isPositive(AbilityType type) {
    return getDescriptor(type).isPositive;
}
bool isGroupAction(AbilityType type) {
    return getDescriptor(type).isGroupAction;
}
Unit::Faction getTargetFaction(AbilityType type) {
    return getDescriptor(type).targetFaction;
}
float getActionTime(AbilityType type) {
    return getDescriptor(type).actionTime;
}
bool hasAfterEffect(AbilityType type) {
    return getDescriptor(type).hasAfterEffect;
}
int getTargetSelection(AbilityType type) {
    return getDescriptor(type).targetSelection;
}
TypeOfAction getTypeOfAction(AbilityType type) {
    return getDescriptor(type).typeOfAction;
}
int getHitMode(AbilityType type) {
    return getDescriptor(type).hitMode;
}

bool isOrder(AbilityType type) {
    return type >= AbilityType::PhosphorousBombTanks && type <= AbilityType::VyxAbilityPierceArmor;
}

plist::Elem getConfigElem(AbilityType type) {
    if (!isValidType(type))
        return {};
    const char* name = abilityTypeToString(type);
    if (isOrder(type))
        return elemOf(elemOf(config::get(kCommanderOrdersConfig), "abilities"), name);
    return elemOf(config::get(kAbilitiesStatsConfig), name);
}

plist::Elem getLevelElem(AbilityType type, unsigned level) {
    const plist::Elem elem = getConfigElem(type);
    if (level == 0)
        return elemOf(elem, "base_stats");
    const plist::Elem levels = elemOf(elem, "levels");
    return levels.isValid() ? levels.getElemAt(level) : plist::Elem();
}

uint32_t getMaxLevel(AbilityType type) {
    if (!isValidType(type))
        return 0;
    const plist::Elem levelsElem = elemOf(getConfigElem(type), "levels");
    if (!VANTOR_CHECK(levelsElem.isValid()))
        return 0;
    const unsigned count = levelsElem.getNumElems();
    return count > 0 ? count - 1 : 0;
}

plist::Elem getSpecialLevelElem(AbilityType type, const char* abilitySpecialLevel,
                                const char* abilityMedalLevel) {
    if (!isValidType(type))
        return {};
    const plist::Elem elem = elemOf(config::get(kAbilitiesStatsConfig), abilityTypeToString(type));
    if (hasText(abilitySpecialLevel))
        return elemOf(elemOf(elem, "special_levels"), abilitySpecialLevel);
    if (hasText(abilityMedalLevel))
        return elemOf(elemOf(elem, "medal_levels"), abilityMedalLevel);
    VANTOR_CHECK((abilitySpecialLevel && *abilitySpecialLevel) || (abilityMedalLevel && *abilityMedalLevel));
    return {};
}

float getMainParamValue(AbilityType type, unsigned level) {
    if (!isValidType(type))
        return 0;
    return floatAt(getLevelElem(type, level), getMainParamName(type).data());
}

float getMainParamValueBySpecial(AbilityType type, const char* abilitySpecialLevel,
                                 const char* abilityMedalLevel) {
    if (!isValidType(type))
        return 0;
    return floatAt(getSpecialLevelElem(type, abilitySpecialLevel, abilityMedalLevel),
                   getMainParamName(type).data());
}

float getBaseStat(AbilityType type, const char* parameterName) {
    if (!isValidType(type))
        return 0;
    return floatAt(elemOf(getConfigElem(type), "base_stats"), parameterName);
}

const std::vector<AbilityType>& getTestAbilities() {
    static const std::vector<AbilityType> abilities = {
        AbilityType::Morale,       AbilityType::Demoralization,  AbilityType::Propaganda,
        AbilityType::PierceArmor,  AbilityType::DamageWeapon,    AbilityType::Contusion,
        AbilityType::Repair,       AbilityType::InjuryCommander, AbilityType::Stun,
        AbilityType::DamageSight,  AbilityType::Assist,          AbilityType::Disorientation,
        AbilityType::DoubleAttack, AbilityType::IncendiaryShell, AbilityType::AirStrike,
        AbilityType::PoisonCloud,
    };
    return abilities;
}

} // namespace gameAPI::AbilityCommon

namespace gameAPI {

const std::vector<AbilityType>& getHeroAbilityTypes() {
    static const std::vector<AbilityType> types = [] {
        std::vector<AbilityType> list;
        for (const int number : {5, 6, 8, 10, 11, 15, 17, 18, 19, 22, 25, 26, 9, 20, 4, 12})
            list.push_back(AbilityType(number));
        return list;
    }();
    return types;
}

} // namespace gameAPI
