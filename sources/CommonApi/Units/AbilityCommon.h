// Ability types of units and commander orders: their names, fixed behaviour
// descriptors and where their numbers sit in the remote configs. Main thread
// only; descriptors and texts returned live for the process, config elements
// until their config is replaced.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/Unit.h"

#include <vector>

// (enumerator, name text, main parameter) of every type in value order.
#define VANTOR_ABILITY_TYPES(X)                                                                              \
    X(CombatExperience, "combat_experience", "bonus_dmg_%_from_caster_dps_for_1%_enemy_hp_missing")          \
    X(BattleRage, "battle_rage", "bonus_dmg_%_from_caster_dps_for_each_last_hit")                            \
    X(PreciseShot, "precise_shot", "crit_coef")                                                              \
    X(MedicalHelp, "medical_help", "heal_%_from_caster_max_hp")                                              \
    X(AirStrike, "air_strike", "bomb_dmg_%_from_caster_dps")                                                 \
    X(Morale, "morale", "bonus_dmg_%_from_dps_per_second")                                                   \
    X(Demoralization, "demoralization", "income_dmg_%_increase")                                             \
    X(LastOrder, "last_order", "bomb_dmg_%_from_caster_dps")                                                 \
    X(Propaganda, "propaganda", "proc_chance_%")                                                             \
    X(DoubleAttack, "double_attack", "proc_chance_%")                                                        \
    X(PierceArmor, "pierce_armor", "armor_reduction_amount")                                                 \
    X(DamageWeapon, "damage_weapon", "dps_reduction_%")                                                      \
    X(PoisonCloud, "poison_cloud", "dmg_%_from_caster_dps_per_second")                                       \
    X(Ricochet, "ricochet", "proc_chance_%")                                                                 \
    X(PureDamage, "pure_damage", "proc_chance_%")                                                            \
    X(Contusion, "contusion", "fire_rate_reduction_%")                                                       \
    X(TankLanding, "tank_landing", "proc_chance_%")                                                          \
    X(Repair, "repair", "heal_%_from_max_hp")                                                                \
    X(InjuryCommander, "injury_commander", "duration_sec")                                                   \
    X(Stun, "stun", "duration_sec")                                                                          \
    X(IncendiaryShell, "incendiary_shell", "dmg_%_from_dps_per_second")                                      \
    X(ThroughShot, "through_shot", "")                                                                       \
    X(DamageSight, "damage_sight", "accuracy_reduction_amount")                                              \
    X(Finishing, "finishing", "instant_kill_hp_threshold_%_from_enemy_max_hp")                               \
    X(Barricade, "barricade", "barricade_hp_%_from_caster_max_hp")                                           \
    X(Assist, "assist", "crit_coef")                                                                         \
    X(Disorientation, "disorientation", "fire_rate_reduction_%")                                             \
    X(PhosphorousBombTanks, "phosphorous_bomb_tanks", "damage")                                              \
    X(PhosphorousBombInfantry, "phosphorous_bomb_infantry", "damage")                                        \
    X(PhosphorousBombArtillery, "phosphorous_bomb_artillery", "damage")                                      \
    X(Bomber, "bomber", "damage")                                                                            \
    X(InspirationArtillery, "inspiration_artillery", "heal")                                                 \
    X(InspirationInfantry, "inspiration_infantry", "heal")                                                   \
    X(InspirationTanks, "inspiration_tanks", "heal")                                                         \
    X(Restoration, "restoration", "heal")                                                                    \
    X(FrenzyArtillery, "frenzy_artillery", "damage_increase")                                                \
    X(FrenzyInfantry, "frenzy_infantry", "damage_increase")                                                  \
    X(FrenzyTanks, "frenzy_tanks", "damage_increase")                                                        \
    X(BattleExcellenceGb, "battle_excellence_gb", "damage_increase")                                         \
    X(BattleExcellenceGermany, "battle_excellence_germany", "damage_increase")                               \
    X(BattleExcellenceUsa, "battle_excellence_usa", "damage_increase")                                       \
    X(BattleExcellenceUssr, "battle_excellence_ussr", "damage_increase")                                     \
    X(StunningBlowArtillery, "stunning_blow_artillery", "damage")                                            \
    X(StunningBlowInfantry, "stunning_blow_infantry", "damage")                                              \
    X(StunningBlowTanks, "stunning_blow_tanks", "damage")                                                    \
    X(AimedFireArtillery, "aimed_fire_artillery", "damage")                                                  \
    X(AimedFireInfantry, "aimed_fire_infantry", "damage")                                                    \
    X(AimedFireTanks, "aimed_fire_tanks", "damage")                                                          \
    X(MortarRound, "mortar_round", "damage")                                                                 \
    X(DeadlyStrike, "deadly_strike", "damage")                                                               \
    X(Sharpshooting, "sharpshooting", "crit_chance")                                                         \
    X(Fortify, "fortify", "dodge_and_armor_bonus")                                                           \
    X(SupressiveFire, "supressive_fire", "damage")                                                           \
    X(RadioInterference, "radio_interference", "damage")                                                     \
    X(MinesDeployment, "mines_deployment", "damage")                                                         \
    X(VyxAbilityRocketStrike, "vyx_ability_rocket_strike", "dmg")                                            \
    X(VyxAbilityHeal, "vyx_ability_heal", "hps")                                                             \
    X(VyxAbilityMorale, "vyx_ability_morale", "crit_chance_modifier")                                        \
    X(VyxAbilityBarricade, "vyx_ability_barricade", "barricade_hp")                                          \
    X(VyxAbilityPropaganda, "vyx_ability_propaganda", "duration")                                            \
    X(VyxAbilityPierceArmor, "vyx_ability_pierce_armor", "armor_reduction")

namespace gameAPI {

// 0..26 unit abilities, 27..60 commander orders.
enum class AbilityType : int {
#define VANTOR_ABILITY_ENUMERATOR(enumerator, name, parameter) enumerator,
    VANTOR_ABILITY_TYPES(VANTOR_ABILITY_ENUMERATOR)
#undef VANTOR_ABILITY_ENUMERATOR
        Num,
};

// The 16 hero ability types, in list order; each side of a battle has them.
const std::vector<AbilityType>& getHeroAbilityTypes();

namespace AbilityCommon {

enum class TypeOfAction : int {
    Type0 = 0,
    Type1 = 1,
    Type2 = 2,
    OnStartAbilityDebug = 3,
    Type4 = 4,
    Type5 = 5,
    Type6 = 6,
};

struct Descriptor {
    String name;
    String mainParameter;
    Unit::Type targetType = Unit::Type::Num;
    bool isPositive = false;
    bool isGroupAction = false;
    Unit::Faction targetFaction = Unit::Faction::Num;
    float actionTime = 0;
    bool hasAfterEffect = false;
    int targetSelection = 2;
    TypeOfAction typeOfAction = TypeOfAction::OnStartAbilityDebug;
    int hitMode = 2;
};

// Empty after the type report for an invalid type.
const char* abilityTypeToString(AbilityType type);
// Num after a report for a text naming no type (a null text logs "null").
AbilityType abilityTypeFromString(const char* text);
// Protocol value - 1; Num after the type report.
AbilityType abilityTypeFromProto(int value);

// The empty descriptor after the type report for an invalid type.
const Descriptor& getDescriptor(AbilityType type);
const String& getMainParamName(AbilityType type);
Unit::Type getTargetType(AbilityType type);
bool isPositive(AbilityType type);
bool isGroupAction(AbilityType type);
Unit::Faction getTargetFaction(AbilityType type);
float getActionTime(AbilityType type);
bool hasAfterEffect(AbilityType type);
int getTargetSelection(AbilityType type);
TypeOfAction getTypeOfAction(AbilityType type);
int getHitMode(AbilityType type);

bool isOrder(AbilityType type);

// The type's element in "abilities_stats" or, for orders, in the
// "commander_orders" "abilities"; invalid when absent.
plist::Elem getConfigElem(AbilityType type);
// "base_stats" for level 0, else entry `level` of "levels".
plist::Elem getLevelElem(AbilityType type, unsigned level);
uint32_t getMaxLevel(AbilityType type);
// The special level's entry when its text is not empty, else the medal level's.
plist::Elem getSpecialLevelElem(AbilityType type, const char* abilitySpecialLevel,
                                const char* abilityMedalLevel);
float getMainParamValue(AbilityType type, unsigned level);
float getMainParamValueBySpecial(AbilityType type, const char* abilitySpecialLevel,
                                 const char* abilityMedalLevel);
float getBaseStat(AbilityType type, const char* parameterName);

const std::vector<AbilityType>& getTestAbilities();

} // namespace AbilityCommon
} // namespace gameAPI
