#include "sources/CommonApi/Units/Unit.h"

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/card_identity_impl.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/range_report.h"
#include "sources/Context/Protocol/Proto/units.pb.h"

#include <algorithm>
#include <string>

namespace gameAPI {

template class CardIdentity<unit_card::Name, unit_card::Tier, unit_card::kReportTexts>;

namespace {

struct NameRow {
    const char* text;
    Unit::Type type;
    Unit::Faction faction;
};

constexpr NameRow kNames[] = {
#define VANTOR_UNIT_ROW(enumerator, name, type, faction) {name, Unit::Type::type, Unit::Faction::faction},
    VANTOR_UNIT_NAMES(VANTOR_UNIT_ROW)
#undef VANTOR_UNIT_ROW
};
static_assert(std::size(kNames) == static_cast<size_t>(Unit::Name::Num));

constexpr int kFightingKinds = 73;

constexpr const char* kTypeNames[] = {"infantry", "tank", "artillery"};
constexpr const char* kFactionNames[] = {"ussr", "america", "united_kingdom", "germany", "none", "random"};
constexpr const char* kEquipSlotNames[] = {"head", "body", "track", "weapon"};
constexpr const char* kAttributeNames[] = {
    "hp",
    "dps",
    "dps_secondary",
    "armor",
    "crit_chance",
    "crit_coef",
    "hp_restore",
    "dodge",
    "accuracy",
    "fire_rate",
    "fire_rate_2",
    "speed",
    "dist_min",
    "dist_max",
    "attack_distance_secondary",
    "bullet_speed",
    "acc_time",
    "dec_time",
    "luck",
    "debuff_time",
    "DPSCoefGB",
    "DPSCoefGermany",
    "DPSCoefUSA",
    "DPSCoefUSSR",
    "dodge_infantry",
    "dodge_vehicle",
    "accuracy_infantry",
    "accuracy_vehicle",
};
static_assert(std::size(kAttributeNames) == static_cast<size_t>(Unit::Attribute::Num));

// Protocol auras 1..12.
constexpr Unit::AuraType kProtoAuras[] = {
    {Unit::Attribute::HpRestore, true},  {Unit::Attribute::Armor, true},
    {Unit::Attribute::CritChance, true}, {Unit::Attribute::Dps, true},
    {Unit::Attribute::Dodge, true},      {Unit::Attribute::Luck, true},
    {Unit::Attribute::HpRestore, false}, {Unit::Attribute::Armor, false},
    {Unit::Attribute::Dps, false},       {Unit::Attribute::Dodge, false},
    {Unit::Attribute::Luck, false},      {Unit::Attribute::DebuffTime, false},
};

constexpr std::array<Unit::Faction, 4> kSummonFactions = {
    Unit::Faction::UnitedKingdom, Unit::Faction::America, Unit::Faction::Ussr, Unit::Faction::Germany};

const std::array<std::string, 115>& tierNames() {
    static const std::array<std::string, 115> names = [] {
        std::array<std::string, 115> built{"common",      "rare",      "rare_plus",      "epic",
                                           "epic_plus",   "legendary", "legendary_plus", "heroic",
                                           "heroic_plus", "ascended"};
        for (int n = 1; n <= 5; ++n)
            built[9 + n] = "ascended_" + std::to_string(n);
        built[15] = "ascended_plus";
        for (int n = 1; n <= 99; ++n)
            built[15 + n] = "ascended_plus_" + std::to_string(n);
        return built;
    }();
    return names;
}

using card_identity_detail::indexOf;

} // namespace

// The report of a name that matches no value; a null text reads as "null".
#define UNIT_UNKNOWN_NAME(Enum, text)                                                                        \
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid " #Enum " name!", "%s", (text) ? (text) : "null")

// Conversions from text.
#define UNIT_FROM_TEXT(Enum, text, table)                                                                    \
    [&] {                                                                                                    \
        const int found = indexOf(text, static_cast<int>(std::size(table)), [](int i) { return table[i]; }); \
        if (found == static_cast<int>(std::size(table)))                                                     \
            UNIT_UNKNOWN_NAME(Enum, text);                                                                   \
        return static_cast<Unit::Enum>(found);                                                               \
    }()

// A protocol number as a game value: value - 1, or Num after a report.
#define UNIT_FROM_PROTO(Enum, value)                                                                         \
    (VANTOR_CHECK_ENUM(Enum, (value)-1, Enum::Num) ? static_cast<Enum>((value)-1) : Enum::Num)

const char* Unit::nameToString(Name name) {
    return VANTOR_CHECK_ENUM(Name, name, Name::Num) ? kNames[static_cast<int>(name)].text : "";
}

Unit::Name Unit::nameFromString(const char* text) {
    const int found = indexOf(text, static_cast<int>(Name::Num), [](int i) { return kNames[i].text; });
    if (found == static_cast<int>(Name::Num))
        UNIT_UNKNOWN_NAME(Name, text);
    return static_cast<Name>(found);
}

const char* Unit::tierToString(Tier tier) {
    return VANTOR_CHECK_ENUM(Tier, tier, Tier::Num) ? tierNames()[static_cast<size_t>(tier)].c_str() : "";
}

Unit::Tier Unit::tierFromString(const char* text) {
    const int found =
        indexOf(text, static_cast<int>(Tier::Num), [](int i) { return tierNames()[i].c_str(); });
    if (found == static_cast<int>(Tier::Num))
        UNIT_UNKNOWN_NAME(Tier, text);
    return static_cast<Tier>(found);
}

const char* Unit::typeToString(Type type) {
    return VANTOR_CHECK_ENUM(Type, type, Type::Num) ? kTypeNames[static_cast<int>(type)] : "";
}

Unit::Type Unit::typeFromString(const char* text) {
    return UNIT_FROM_TEXT(Type, text, kTypeNames);
}

const char* Unit::factionToString(Faction faction) {
    return VANTOR_CHECK_ENUM(Faction, faction, Faction::Num) ? kFactionNames[static_cast<int>(faction)] : "";
}

Unit::Faction Unit::factionFromString(const char* text) {
    if (text && !*text)
        return Faction::Num;
    return UNIT_FROM_TEXT(Faction, text, kFactionNames);
}

const char* Unit::equipSlotToString(EquipSlot slot) {
    return VANTOR_CHECK_ENUM(EquipSlot, slot, EquipSlot::Num) ? kEquipSlotNames[static_cast<int>(slot)] : "";
}

Unit::EquipSlot Unit::equipSlotFromString(const char* text) {
    return UNIT_FROM_TEXT(EquipSlot, text, kEquipSlotNames);
}

const char* Unit::attributeToString(Attribute attribute) {
    return VANTOR_CHECK_ENUM(Attribute, attribute, Attribute::Num)
               ? kAttributeNames[static_cast<int>(attribute)]
               : "";
}

Unit::Attribute Unit::attributeFromString(const char* text) {
    return UNIT_FROM_TEXT(Attribute, text, kAttributeNames);
}

String Unit::auraToString(const AuraType& aura) {
    const char* attribute = attributeToString(aura.attributeType);
    if (!*attribute)
        return String();
    return String("%s%s", aura.isAdd ? "aura_add_" : "aura_dec_", attribute);
}

Unit::Name Unit::nameFromProto(int value) {
    return UNIT_FROM_PROTO(Name, value);
}
proto_vantor::UnitType Unit::nameToProto(Name name) {
    return static_cast<proto_vantor::UnitType>(VANTOR_ENUM_TO_PROTO(Name, name, Name::Num));
}
Unit::Tier Unit::tierFromProto(int value) {
    return UNIT_FROM_PROTO(Tier, value);
}
proto_vantor::UnitTier Unit::tierToProto(Tier tier) {
    return static_cast<proto_vantor::UnitTier>(VANTOR_ENUM_TO_PROTO(Tier, tier, Tier::Num));
}
Unit::Type Unit::typeFromProto(int value) {
    return UNIT_FROM_PROTO(Type, value);
}
proto_vantor::UnitClass Unit::typeToProto(Type type) {
    return static_cast<proto_vantor::UnitClass>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}
Unit::Faction Unit::factionFromProto(int value) {
    return UNIT_FROM_PROTO(Faction, value);
}
proto_vantor::Faction Unit::factionToProto(Faction faction) {
    return static_cast<proto_vantor::Faction>(VANTOR_ENUM_TO_PROTO(Faction, faction, Faction::Num));
}
Unit::Attribute Unit::attributeFromProto(int value) {
    return UNIT_FROM_PROTO(Attribute, value);
}
proto_vantor::Parameter Unit::attributeToProto(Attribute attribute) {
    return static_cast<proto_vantor::Parameter>(VANTOR_ENUM_TO_PROTO(Attribute, attribute, Attribute::Num));
}

Unit::AuraType Unit::auraFromProto(int value) {
    if (value >= 1 && value <= static_cast<int>(std::size(kProtoAuras)))
        return kProtoAuras[value - 1];
    VANTOR_CHECK_ENUM(Attribute, Attribute::Num, Attribute::Num);
    return AuraType{};
}

Unit::Type Unit::getTypeByName(Name name) {
    return name >= Name::T34 && name < Name::Num ? kNames[static_cast<int>(name)].type : Type::Num;
}

Unit::Faction Unit::getFactionByName(Name name) {
    return name >= Name::T34 && name < Name::Num ? kNames[static_cast<int>(name)].faction : Faction::Num;
}

const std::vector<Unit::Name>& Unit::getNamesByType(Type type) {
    static const std::array<std::vector<Name>, 3> lists = [] {
        std::array<std::vector<Name>, 3> built;
        for (int i = 0; i < kFightingKinds; ++i)
            built[static_cast<size_t>(kNames[i].type)].push_back(static_cast<Name>(i));
        return built;
    }();
    static const std::vector<Name> none;
    return isValidType(type) ? lists[static_cast<size_t>(type)] : none;
}

void Unit::initSystem(uint32_t baseUid) {
    restartUIDs(baseUid);
    _initStatsSystem();
}

const std::array<Unit::Faction, 4>& Unit::getSummonFactions() {
    return kSummonFactions;
}

Unit::Faction Unit::getNextSummonFaction(Faction faction) {
    auto at = std::find(kSummonFactions.begin(), kSummonFactions.end(), faction);
    if (at == kSummonFactions.end() || ++at == kSummonFactions.end())
        return kSummonFactions.front();
    return *at;
}

bool Unit::initWithUID(Name name, Tier tier, uint32_t level, uint32_t uid, const Inventory* usedInventory) {
    if (!checkFresh() || !VANTOR_CHECK_ENUM(Name, name, Name::Num) ||
        !VANTOR_CHECK_ENUM(Tier, tier, Tier::Num) || !checkNewUID(uid))
        return false;
    setIdentity(name, uid, tier, level, false);
    if (!TOLMAR_SOFT_ASSERT(usedInventory != nullptr))
        return true;
    linkWorn(*usedInventory);
    return true;
}

bool Unit::load(const proto_vantor::Unit& info, const Inventory* usedInventory, bool raiseCounters) {
    if (!checkFresh())
        return false;
    const Name name = nameFromProto(info.unit_info().unit_type());
    const Tier tier = tierFromProto(info.unit_info().unit_tier());
    if (name == Name::Num || !checkNewUID(info.unit_id()) || tier == Tier::Num)
        return false;
    setIdentity(name, info.unit_id(), tier, info.unit_info().level(), info.is_locked());
    if (usedInventory)
        linkWorn(*usedInventory);
    else
        TOLMAR_SOFT_ASSERT(info.dressed_equipment_ids_size() == 0 || usedInventory != nullptr);
    if (raiseCounters)
        raiseUIDsPast(mUID);
    return true;
}

void Unit::linkWorn(const Inventory& inventory) {
    const uint32_t uid = mUID;
    mPowerStamp = 0;
    for (const auto& equip : inventory.getEquips()) {
        if (equip->getOnUnitId() != uid)
            continue;
        if (!VANTOR_CHECK_ENUM(EquipSlot, equip->getSlot(), EquipSlot::Num))
            continue;
        const size_t slotIndex = static_cast<size_t>(equip->getSlot());
        TOLMAR_SOFT_ASSERT(mEquipment[slotIndex].lock() == nullptr);
        mEquipment[slotIndex] = equip;
    }
    for (const auto& medal : inventory.getMedals()) {
        if (medal->getOnUnitId() != uid)
            continue;
        const size_t slotIndex = static_cast<size_t>(medal->getSlot());
        TOLMAR_SOFT_ASSERT(mMedals[slotIndex].lock() == nullptr);
        mMedals[slotIndex] = medal;
    }
}

bool Unit::save(proto_vantor::Unit* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    message->set_unit_id(mUID);
    proto_vantor::UnitInfo* info = message->mutable_unit_info();
    info->set_unit_type(nameToProto(mName));
    info->set_unit_tier(tierToProto(mTier));
    info->set_level(mLevel);
    message->clear_dressed_equipment_ids();
    for (const auto& equip : mEquipment)
        if (const auto held = equip.lock())
            message->add_dressed_equipment_ids(held->getUID());
    for (const auto& medal : mMedals)
        if (const auto held = medal.lock())
            message->add_dressed_equipment_ids(held->getUID());
    message->set_is_locked(mIsLocked);
    return true;
}

bool Unit::setTier(Tier tier) {
    if (!CardIdentity::setTier(tier))
        return false;
    mPowerStamp = 0;
    return true;
}

bool Unit::setLevel(uint32_t newLevel) {
    if (!CardIdentity::setLevel(newLevel))
        return false;
    mPowerStamp = 0;
    return true;
}

bool Unit::setEquip(EquipSlot slot, std::weak_ptr<Equip> equip) {
    if (!hasValidUID() || !VANTOR_CHECK_ENUM(EquipSlot, slot, EquipSlot::Num))
        return false;
    mEquipment[static_cast<size_t>(slot)] = std::move(equip);
    mPowerStamp = 0;
    return true;
}

bool Unit::setMedal(MedalSlot slot, std::weak_ptr<Medal> medal) {
    if (!hasValidUID() || !VANTOR_CHECK_ENUM(MedalSlot, slot, MedalSlot::Num))
        return false;
    mMedals[static_cast<size_t>(slot)] = std::move(medal);
    mPowerStamp = 0;
    return true;
}

bool Unit::markAsOwnerUnit() {
    if (!hasValidUID())
        return false;
    mIsOwnerUnit = true;
    mPowerStamp = 0;
    return true;
}

void Unit::boostLevel(uint32_t minLevel) {
    if (mLevel >= minLevel)
        return;
    mLevel = std::min(minLevel, cfg_MaxLevel(mTier));
    mIsLevelBoosted = true;
    mPowerStamp = 0;
}

std::shared_ptr<Equip> Unit::getEquip(EquipSlot slot) const {
    if (!VANTOR_CHECK_ENUM(EquipSlot, slot, EquipSlot::Num))
        return nullptr;
    return mEquipment[static_cast<size_t>(slot)].lock();
}

std::shared_ptr<Medal> Unit::getMedal(MedalSlot slot) const {
    if (!VANTOR_CHECK_ENUM(MedalSlot, slot, MedalSlot::Num))
        return nullptr;
    return mMedals[static_cast<size_t>(slot)].lock();
}

uint32_t Unit::getEquipUid(EquipSlot slot) const {
    const auto equip = getEquip(slot);
    return equip ? equip->getUID() : 0;
}

uint32_t Unit::getMedalUid(MedalSlot slot) const {
    const auto medal = getMedal(slot);
    return medal ? medal->getUID() : 0;
}

} // namespace gameAPI
