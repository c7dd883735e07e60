// The unit model: one unit's kind, uid, tier, level, lock and the equipment
// and medals it wears, the unit enumerations with their names and protocol
// numbers, and the process-wide uid counters. Main thread only; a unit is a
// plain value and only refers (weakly) to what it wears.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/card_identity.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// (enumerator, name, Type, Faction) of every kind in value order.
#define VANTOR_UNIT_NAMES(X)                                                                                 \
    X(T34, "t_34", Tank, Ussr)                                                                               \
    X(ArmoredTroops, "armored_troops", Infantry, Germany)                                                    \
    X(Panther, "panther", Tank, Germany)                                                                     \
    X(BisonIi, "bison_ii", Artillery, Germany)                                                               \
    X(Stg44Soldiers, "stg_44_soldiers", Infantry, Germany)                                                   \
    X(PanzerIv, "panzer_iv", Tank, Germany)                                                                  \
    X(Lefh18, "lefh_18", Artillery, Germany)                                                                 \
    X(MachineGunners, "machine_gunners", Infantry, UnitedKingdom)                                            \
    X(CromwellIii, "cromwell_iii", Tank, UnitedKingdom)                                                      \
    X(Sexton25pdrSp, "sexton_25pdr_sp", Artillery, UnitedKingdom)                                            \
    X(AssaultSoldiers, "assault_soldiers", Infantry, UnitedKingdom)                                          \
    X(Centurion, "centurion", Tank, UnitedKingdom)                                                           \
    X(Mk1Bishop, "mk_1_bishop", Artillery, UnitedKingdom)                                                    \
    X(ShotgunSquad, "shotgun_squad", Infantry, America)                                                      \
    X(M4Sherman, "m4_sherman", Tank, America)                                                                \
    X(M7Priest, "m7_priest", Artillery, America)                                                             \
    X(Paratroopers, "paratroopers", Infantry, America)                                                       \
    X(M3Lee, "m3_lee", Tank, America)                                                                        \
    X(M30, "m_30", Artillery, America)                                                                       \
    X(UssrInfantry, "ussr_infantry", Infantry, Ussr)                                                         \
    X(Kv1, "kv_1", Tank, Ussr)                                                                               \
    X(Su76, "su_76", Artillery, Ussr)                                                                        \
    X(Snipers, "snipers", Infantry, Ussr)                                                                    \
    X(Js2, "js_2", Tank, Ussr)                                                                               \
    X(Zis3, "zis_3", Artillery, Ussr)                                                                        \
    X(AntiTankRifleman, "anti_tank_rifleman", Infantry, Germany)                                             \
    X(BmwR75, "bmw_r75", Infantry, Germany)                                                                  \
    X(Panzerfaust, "panzerfaust", Infantry, Germany)                                                         \
    X(Puma, "puma", Tank, Germany)                                                                           \
    X(FiatM13, "fiat_m13", Tank, Germany)                                                                    \
    X(Tiger, "tiger", Tank, Germany)                                                                         \
    X(Sturmtiger1000, "sturmtiger_1000", Artillery, Germany)                                                 \
    X(Pak40, "pak_40", Artillery, Germany)                                                                   \
    X(MarderI, "marder_i", Artillery, Germany)                                                               \
    X(EliteSnipers, "elite_snipers", Infantry, UnitedKingdom)                                                \
    X(Commandos, "commandos", Infantry, UnitedKingdom)                                                       \
    X(RenaultChenillette, "renault_chenillette", Infantry, UnitedKingdom)                                    \
    X(CometI, "comet_i", Tank, UnitedKingdom)                                                                \
    X(MkIiiValentine, "mk_iii_valentine", Tank, UnitedKingdom)                                               \
    X(MkIvChurchill, "mk_iv_churchill", Tank, UnitedKingdom)                                                 \
    X(M12GunMotorCarriage, "m_12_gun_motor_carriage", Artillery, UnitedKingdom)                              \
    X(Qf25, "qf_25", Artillery, UnitedKingdom)                                                               \
    X(Bl8Howitzer, "bl_8_howitzer", Artillery, UnitedKingdom)                                                \
    X(MarineTroops, "marine_troops", Infantry, America)                                                      \
    X(RocketLaunchers, "rocket_launchers", Infantry, America)                                                \
    X(SpringfieldM1903a4, "springfield_m1903a4", Infantry, America)                                          \
    X(M10, "m10", Tank, America)                                                                             \
    X(M26, "m26", Tank, America)                                                                             \
    X(M24, "m24", Tank, America)                                                                             \
    X(M40, "m40", Artillery, America)                                                                        \
    X(T8Gun, "t8_gun", Artillery, America)                                                                   \
    X(M4Calliope, "m4_calliope", Artillery, America)                                                         \
    X(SoldiersPpsh, "soldiers_ppsh", Infantry, Ussr)                                                         \
    X(SoldiersMaximM1910, "soldiers_maxim_m1910", Infantry, Ussr)                                            \
    X(SoldiersDp28, "soldiers_dp28", Infantry, Ussr)                                                         \
    X(T26, "t_26", Tank, Ussr)                                                                               \
    X(Bt5, "bt_5", Tank, Ussr)                                                                               \
    X(Su85, "su_85", Artillery, Ussr)                                                                        \
    X(Katyusha, "katyusha", Artillery, Ussr)                                                                 \
    X(Su152, "su_152", Artillery, Ussr)                                                                      \
    X(FlamethrowerSquad, "flamethrower_squad", Infantry, Germany)                                            \
    X(T95, "t95", Artillery, America)                                                                        \
    X(B4, "b_4", Artillery, Ussr)                                                                            \
    X(M103, "m103", Tank, America)                                                                           \
    X(E100, "e_100", Tank, Germany)                                                                          \
    X(Fv215, "fv_215", Tank, UnitedKingdom)                                                                  \
    X(Fv217, "fv_217", Artillery, UnitedKingdom)                                                             \
    X(LewisSoldiers, "lewis_soldiers", Infantry, UnitedKingdom)                                              \
    X(Maus, "maus", Tank, Germany)                                                                           \
    X(PtrdSoldiers, "ptrd_soldiers", Infantry, Ussr)                                                         \
    X(T100, "t_100", Tank, Ussr)                                                                             \
    X(Wyllis, "wyllis", Infantry, America)                                                                   \
    X(Ferdinand, "ferdinand", Artillery, Germany)                                                            \
    X(NumUnitsUnused, "num_units_unused", Artillery, None)                                                   \
    X(Barricade, "barricade", Artillery, None)                                                               \
    X(HqSniper, "hq_sniper", Artillery, None)                                                                \
    X(HqMachinegun, "hq_machinegun", Artillery, None)                                                        \
    X(Headquarters, "headquarters", Num, None)

namespace proto_vantor {
enum Faction : int;
enum Parameter : int;
class Unit;
enum UnitClass : int;
enum UnitTier : int;
enum UnitType : int;
} // namespace proto_vantor

namespace gameAPI {

class Equip;
class Medal;
class Inventory;
class UnitBonuses;
class ParameterResearches;
enum class AbilityType : int;

// The unit kinds and tiers stand outside Unit so that the identity it shares
// with a commander can name them; callers write Unit::Name and Unit::Tier.
namespace unit_card {

// 0..72 fight; 73..77 are battle objects that share the unit machinery.
enum class Name : int {
#define VANTOR_UNIT_ENUMERATOR(enumerator, name, type, faction) enumerator,
    VANTOR_UNIT_NAMES(VANTOR_UNIT_ENUMERATOR)
#undef VANTOR_UNIT_ENUMERATOR
        Num,
};

// 0 "common" .. 8 "heroic_plus", 9 "ascended", 10..14 "ascended_1".."5",
// 15 "ascended_plus", 16..114 "ascended_plus_1".."99".
enum class Tier : int {
    Common = 0,
    Rare = 1,
    RarePlus = 2,
    Epic = 3,
    EpicPlus = 4,
    Legendary = 5,
    LegendaryPlus = 6,
    Heroic = 7,
    HeroicPlus = 8,
    Ascended = 9,
    AscendedPlus = 15,
    Num = 115,
};

inline constexpr CardReportTexts kReportTexts{"mUID", "cfg_MaxLevel((Tier)mTier.getValue())"};

} // namespace unit_card

class Unit : public CardIdentity<unit_card::Name, unit_card::Tier, unit_card::kReportTexts> {
public:
    // Ability slots are numbered 1..3; each grows to ability level 4.
    static constexpr uint32_t ABILITIES_SLOTS_COUNT = 3;
    static constexpr uint32_t ABILITY_SLOTS = 3;
    static constexpr uint32_t ABILITY_LEVELS = 4;
    // The highest level a unit reaches (the last tier's maximum): the level
    // coefficient of any higher level is this level's.
    static constexpr uint32_t MAX_COEF_LEVEL = 2320;

    enum class Type : int {
        Infantry = 0,
        Tank = 1,
        Artillery = 2,
        Num = 3,
    };

    // Only the first four are playable.
    enum class Faction : int {
        Ussr = 0,
        America = 1,
        UnitedKingdom = 2,
        Germany = 3,
        None = 4,
        Random = 5,
        Num = 6,
    };

    enum class EquipSlot : int {
        Head = 0,
        Body = 1,
        Track = 2,
        Weapon = 3,
        Num = 4,
    };

    // Slot 0 holds a defence medal, slot 1 an attack medal; no names.
    enum class MedalSlot : int {
        Defence = 0,
        Attack = 1,
        Num = 2,
    };

    // The researchable and boostable parameters.
    enum class Attribute : int {
        Hp,
        Dps,
        DpsSecondary,
        Armor,
        CritChance,
        CritCoef,
        HpRestore,
        Dodge,
        Accuracy,
        FireRate,
        FireRate2,
        Speed,
        DistMin,
        DistMax,
        AttackDistanceSecondary,
        BulletSpeed,
        AccTime,
        DecTime,
        Luck,
        DebuffTime,
        DPSCoefGB,
        DPSCoefGermany,
        DPSCoefUSA,
        DPSCoefUSSR,
        DodgeInfantry,
        DodgeVehicle,
        AccuracyInfantry,
        AccuracyVehicle,
        Num,
    };

    enum class Role : int {
        Damage = 0,
        Range = 1,
        Movespeed = 2,
        Debuff = 3,
        Survive = 4,
        Num = 5,
    };

    // An aura raises (isAdd) or lowers an attribute.
    struct AuraType {
        Attribute attributeType = Attribute::Num;
        bool isAdd = false;

        bool operator==(const AuraType&) const = default;
    };

    // A fresh unit: no kind, no uid, no tier, level 0, nothing worn.
    Unit() = default;

    // The same with a given uid; links the pieces of `usedInventory` worn by it.
    bool initWithUID(Name name, Tier tier, uint32_t level, uint32_t uid, const Inventory* usedInventory);
    // Reads a protocol unit and links what `usedInventory` says it wears;
    // `raiseCounters` moves both uid counters past its uid.
    bool load(const proto_vantor::Unit& message, const Inventory* usedInventory, bool raiseCounters);
    // Equipment uids in slot order, then medal uids.
    bool save(proto_vantor::Unit* message) const;

    bool isValid() const { return mName < Name::Num; }
    bool isLevelBoosted() const { return mIsLevelBoosted; }
    bool isOwnerUnit() const { return mIsOwnerUnit; }
    const String& getStatsSuffix() const { return mStatsSuffix; }
    std::shared_ptr<UnitBonuses> getBonuses() const { return mBonuses.lock(); }
    const std::array<std::weak_ptr<Medal>, 2>& getMedals() const { return mMedals; }

    // These need a valid uid; without one they report and answer false.
    bool setTier(Tier tier);
    bool setLevel(uint32_t newLevel);
    bool setEquip(EquipSlot slot, std::weak_ptr<Equip> equip);
    bool setMedal(MedalSlot slot, std::weak_ptr<Medal> medal);
    bool markAsOwnerUnit();
    void setUID(uint32_t uid) { mUID = uid; }
    void setStatsSuffix(const String& suffix) {
        mStatsSuffix = suffix;
        mPowerStamp = 0;
    }
    void setBonuses(std::weak_ptr<UnitBonuses> bonuses) {
        mBonuses = std::move(bonuses);
        mPowerStamp = 0;
    }
    // A record of the bonuses the unit reads now, which the unit reads from
    // then on in place of the owner's researches and league: a copy that
    // another thread may read while the owner's change. The caller keeps the
    // record alive for as long as the unit is read.
    std::shared_ptr<UnitBonuses> freezeBonuses();

    // Raises the level to `minLevel` (at most the tier's maximum).
    void boostLevel(uint32_t minLevel);

    // The worn object, empty when the slot is empty or its object is gone.
    std::shared_ptr<Equip> getEquip(EquipSlot slot) const;
    std::shared_ptr<Medal> getMedal(MedalSlot slot) const;
    uint32_t getEquipUid(EquipSlot slot) const;
    uint32_t getMedalUid(MedalSlot slot) const;

    // Names: to-text gives "" after a report for an invalid value; from-text
    // gives Num after a report for an unknown, empty or null text.
    static const char* nameToString(Name name);
    static Name nameFromString(const char* text);
    static const char* tierToString(Tier tier);
    static Tier tierFromString(const char* text);
    static const char* typeToString(Type type);
    static Type typeFromString(const char* text);
    static const char* factionToString(Faction faction);
    // An empty text gives Num without a report.
    static Faction factionFromString(const char* text);
    static const char* equipSlotToString(EquipSlot slot);
    static EquipSlot equipSlotFromString(const char* text);
    static const char* attributeToString(Attribute attribute);
    static Attribute attributeFromString(const char* text);
    // "aura_add_<attribute>" or "aura_dec_<attribute>".
    static String auraToString(const AuraType& aura);

    // Protocol numbers are the game value + 1, 0 being "not set". From the
    // protocol, a value that does not fit gives Num after a report; to it, an
    // invalid value gives 0 after a report.
    static Name nameFromProto(int value);
    static proto_vantor::UnitType nameToProto(Name name);
    static Tier tierFromProto(int value);
    static proto_vantor::UnitTier tierToProto(Tier tier);
    static Type typeFromProto(int value);
    static proto_vantor::UnitClass typeToProto(Type type);
    static Faction factionFromProto(int value);
    static proto_vantor::Faction factionToProto(Faction faction);
    static Attribute attributeFromProto(int value);
    static proto_vantor::Parameter attributeToProto(Attribute attribute);
    // Protocol auras 1..12; any other gives attribute Num after a report.
    static AuraType auraFromProto(int value);

    // Num for an invalid name.
    static Type getTypeByName(Name name);
    static Faction getFactionByName(Name name);
    // The fighting kinds (0..72) of a type, ascending.
    static const std::vector<Name>& getNamesByType(Type type);
    static bool isValidType(Type type) { return type >= Type::Infantry && type < Type::Num; }

    // Restarts both uid counters at `baseUid` (0 leaves the system
    // uninitialised) and reads the unit configs: faction bonus, level
    // coefficients, special levels, highest tiers and special units.
    static void initSystem(uint32_t baseUid);

    // united_kingdom, america, ussr, germany.
    static const std::array<Faction, 4>& getSummonFactions();
    // The next in summon order, cyclically; the first for a faction that is
    // not playable.
    static Faction getNextSummonFaction(Faction faction);

    // --- Stats and abilities, from the unit configs ---

    static const char* roleToString(Role role);
    // hp, dps and dps_secondary: the attributes levels, tiers, leagues and
    // multipliers scale.
    static bool isMainAttribute(Attribute attribute);
    // Tutorial stats for a non-empty suffix when they exist, else the kind's
    // stats; invalid (with a report) when missing.
    static plist::Elem getStatsElem(Name name, const String& statsSuffix);
    // Invalid without a report for the headquarters.
    static plist::Elem getBaseStatsElem(Name name);
    // The attribute of a kind from `statsElem` (or the kind's stats when it is
    // invalid); main attributes scaled by the level and tier coefficients and
    // by 1 + extraMultiplier.
    static double getAttributeValue(Name name, uint32_t level, Tier tier, Attribute attribute,
                                    const String& statsSuffix, plist::Elem statsElem, double extraMultiplier);
    // This unit's attribute at `level` (0: its own) with researches, bonuses,
    // what it wears and the league bonus; only the kind's value when raw.
    double getAttribute(Attribute attribute, uint32_t level, bool raw) const;
    // The product of the per-level coefficients from level 2 up to `level`;
    // levels above MAX_COEF_LEVEL use its coefficient, with a report.
    static double getLevelCoef(uint32_t level);
    static double getTierCoef(Tier tier);
    // The attacker's damage multiplier against the target's faction.
    static double getFactionBonus(Faction attacker, Faction target);

    static bool isAuraAbility(Name name, uint32_t slot);
    static AuraType getAuraType(Name name, uint32_t slot);
    static AbilityType getAbilityType(Name name, uint32_t slot);
    // The ability level (0..4) of a slot at a unit level, and back.
    static uint32_t getAbilityLevel(uint32_t unitLevel, uint32_t slot);
    static uint32_t getAbilityUnlockLevel(uint32_t abilityLevel, uint32_t slot);
    static String getAuraNameKey(const AuraType& aura);
    static String getAuraDescKey(const AuraType& aura);

    // 0..1.
    static double getRoleValue(Name name, Role role);
    // The (x, y) positions of the kind's soldiers.
    static std::vector<std::pair<float, float>> getFormationPositions(Name name);
    static bool isSpecialUnit(Name name);
    static Tier getMaxTier(Name name);
    static Tier getMedalsUnlockTier();
    bool canHaveMedals() const;
    bool isMedalsUnlocked() const;

    // --- Power ---

    static uint32_t calcPower(Name name, Tier tier, uint32_t level, const ParameterResearches& researches,
                              const String& statsSuffix, float leagueBonus, float paramsMultiplier);
    // Power at `level` (0: its own) and `tier` (Num: its own) with what it
    // wears; sums saturate. An owner unit keeps its own power until it or
    // what the power reads changes.
    uint32_t getPower(uint32_t level = 0, Tier tier = Tier::Num) const;

private:
    // What applies to this unit: the owner's researches and league bonus, or
    // those of its bonuses record, held while in use.
    struct AppliedBonuses {
        std::shared_ptr<UnitBonuses> record;
        std::shared_ptr<ParameterResearches> ownerResearches;
        const ParameterResearches* researches = nullptr;
        float leagueBonus = 0;
        float paramsMultiplier = 0;
    };
    AppliedBonuses _appliedBonuses() const;
    static void _initStatsSystem();
    void linkWorn(const Inventory& inventory);
    uint32_t _computePower(uint32_t level, Tier tier) const;

    std::array<std::weak_ptr<Equip>, 4> mEquipment;
    std::array<std::weak_ptr<Medal>, 2> mMedals;
    String mStatsSuffix;
    bool mIsOwnerUnit = false;
    std::weak_ptr<UnitBonuses> mBonuses;
    bool mIsLevelBoosted = false;
    // The kept power and the power revision it was computed at; 0: none
    // kept.
    mutable uint32_t mPower = 0;
    mutable uint64_t mPowerStamp = 0;
};

} // namespace gameAPI
