#include "sources/CommonApi/Equip/Equip.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/upgrade_config.h"
#include "sources/Context/Protocol/Proto/inventory.pb.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace gameAPI {
namespace {

constexpr unsigned kEquipmentConfig = 57;
constexpr unsigned kEquipmentStatsConfig = 58;
constexpr int kLastEquipTier = static_cast<int>(Equip::Tier::Num) - 1;

struct EquipSystem {
    uint32_t nextUID = 0;
};
EquipSystem gEquipSystem;

const std::array<std::string, 111>& equipTierNames() {
    static const std::array<std::string, 111> names = [] {
        std::array<std::string, 111> built{"crude",  "common",      "rare",      "rare_plus",
                                           "epic",   "epic_plus",   "legendary", "legendary_plus",
                                           "heroic", "heroic_plus", "ascended",  "ascended_plus"};
        for (int n = 1; n <= 99; ++n)
            built[11 + n] = "ascended_plus_" + std::to_string(n);
        return built;
    }();
    return names;
}

upgrade_config::MaxTierMemo& maxTierMemo() {
    static upgrade_config::MaxTierMemo memo(kEquipmentConfig, kLastEquipTier, [](int tier) {
        return Equip::cfg_getTierPoints(static_cast<Equip::Tier>(tier));
    });
    return memo;
}

bool isPlayableFaction(Unit::Faction faction) {
    return faction >= Unit::Faction::Ussr && faction <= Unit::Faction::Germany;
}

// The checks every reader of a description makes, in order; the first failure decides.
bool checkInfoFields(const Equip::Info& info) {
    return VANTOR_CHECK_ENUM(Unit::Type, info.type, Unit::Type::Num) &&
           VANTOR_CHECK_ENUM(Unit::EquipSlot, info.slot, Unit::EquipSlot::Num) &&
           VANTOR_CHECK_ENUM(Equip::Tier, info.tier, Equip::Tier::Num) &&
           VANTOR_CHECK_ENUM(Unit::Faction, info.faction, 7);
}

// Type and slot of a protocol equip type; both reports for a value outside 1..12.
void readTypeAndSlot(int equipType, Equip::Info& info) {
    info.type = Equip::typeFromProto(equipType);
    info.slot = Equip::slotFromProto(equipType);
}

} // namespace

bool Equip::Info::load(const proto_vantor::EquipmentInfo& message) {
    readTypeAndSlot(message.equip_type(), *this);
    tier = tierFromProto(message.tier());
    faction = factionFromProto(message.faction());
    isModifiedWithEmblem = message.is_modified_with_emblem();
    grade = message.grade();
    return checkInfoFields(*this);
}

bool Equip::Info::save(proto_vantor::EquipmentInfo* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    message->set_equip_type(typeToProto(type, slot));
    message->set_tier(
        static_cast<proto_vantor::EquipmentTier>(VANTOR_ENUM_TO_PROTO(Equip::Tier, tier, Tier::Num)));
    message->set_grade(grade);
    message->set_faction(faction == Unit::Faction::Num ? proto_vantor::Faction{}
                                                       : Unit::factionToProto(faction));
    return true;
}

bool Equip::Info::loadFromPlist(const plist::Elem& dict) {
    readTypeAndSlot(dict.getElem("equip_type").getInt(0), *this);
    tier = tierFromString(dict.getElem("tier").getString(nullptr));
    faction = Unit::factionFromString(dict.getElem("faction").getString(""));
    isModifiedWithEmblem = false;
    grade = static_cast<uint32_t>(dict.getElem("grade").getInt(0));
    return VANTOR_CHECK_NOT_ABOVE(grade, cfg_getMaxGrade(tier)) && checkInfoFields(*this);
}

bool Equip::Info::operator==(const Info& other) const {
    return type == other.type && slot == other.slot && tier == other.tier && faction == other.faction &&
           isModifiedWithEmblem == other.isModifiedWithEmblem;
}

bool Equip::checkGivenUID(uint32_t uid) {
    return VANTOR_CHECK_NOT_BELOW(uid, UID_MIN) && VANTOR_CHECK_NOT_ABOVE(uid, UID_MAX);
}

bool Equip::hasNoUID() const {
    return VANTOR_CHECK_NOT_ABOVE(mUID, UID_INVALID);
}

bool Equip::init(const Info& info) {
    if (!VANTOR_CHECK_ENUM(Unit::Type, info.type, Unit::Type::Num) ||
        !VANTOR_CHECK_ENUM(Unit::EquipSlot, info.slot, Unit::EquipSlot::Num) ||
        !VANTOR_CHECK_ENUM(Tier, info.tier, Tier::Num))
        return false;
    if (gEquipSystem.nextUID == 0)
        TOLMAR_SOFT_ASSERT(!"Equip system is not initialized!");
    const uint32_t uid = gEquipSystem.nextUID;
    if (!VANTOR_CHECK_NOT_BELOW(uid, UID_MIN))
        return false;
    ++gEquipSystem.nextUID;
    if (!VANTOR_CHECK_NOT_ABOVE(uid, UID_MAX))
        return false;
    mInfo = info;
    mUID = uid;
    mCount = 1;
    mGradePoints = 0;
    mOnUnitUID = 0;
    return true;
}

bool Equip::init(const plist::Elem& dict, uint32_t onUnitUID, uint32_t uid) {
    if (!hasNoUID() || !checkGivenUID(uid) || !mInfo.loadFromPlist(dict))
        return false;
    mUID = uid;
    mCount = 1;
    mGradePoints = 0;
    mOnUnitUID = onUnitUID;
    return true;
}

bool Equip::init(Unit::Type type, Unit::EquipSlot slot, Tier tier, uint32_t grade, Unit::Faction faction,
                 uint32_t onUnitUID, uint32_t uid) {
    if (!hasNoUID() || !checkGivenUID(uid))
        return false;
    mInfo.type = type;
    mInfo.slot = slot;
    mInfo.tier = tier;
    mInfo.faction = faction;
    mInfo.grade = grade;
    if (!VANTOR_CHECK_NOT_ABOVE(mInfo.grade, cfg_getMaxGrade(getTier())))
        return false;
    mUID = uid;
    mCount = 1;
    mGradePoints = 0;
    mOnUnitUID = onUnitUID;
    return true;
}

bool Equip::load(const proto_vantor::Equipment& equipment) {
    if (!hasNoUID())
        return false;
    if (!VANTOR_CHECK_NOT_BELOW(equipment.equipment_id(), UID_MIN) ||
        !VANTOR_CHECK_NOT_ABOVE(equipment.equipment_id(), UID_MAX))
        return false;
    if (!mInfo.load(equipment.equipment_info()))
        return false;
    mUID = equipment.equipment_id();
    mCount = equipment.count() == 0 ? 1 : equipment.count();
    mGradePoints = equipment.grade_points();
    mOnUnitUID = equipment.on_unit_id();
    return true;
}

bool Equip::save(proto_vantor::Equipment* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    message->set_count(mCount);
    message->set_equipment_id(mUID);
    message->set_grade_points(mGradePoints);
    message->set_on_unit_id(mOnUnitUID);
    return mInfo.save(message->mutable_equipment_info());
}

float Equip::getAttributeValue(Unit::Attribute attribute, bool withFactionBonuses) const {
    const Unit::Faction faction = mInfo.isModifiedWithEmblem ? mInfo.faction : Unit::Faction::Num;
    return getAttributeValue(mInfo.type, mInfo.slot, mInfo.tier, mInfo.grade, attribute, faction, false,
                             withFactionBonuses);
}

bool Equip::isStackable() const {
    return mInfo.grade == 0 && mGradePoints == 0 && mOnUnitUID == 0;
}

bool Equip::isStackOf(const Info& info) const {
    return isStackable() && mInfo == info;
}

bool Equip::canStackWith(const std::shared_ptr<Equip>& other) const {
    if (!other || other->mUID == mUID)
        return false;
    return isStackable() && other->isStackable() && mInfo == other->mInfo;
}

void Equip::initSystem(uint32_t baseUid) {
    gEquipSystem.nextUID = baseUid;
    maxTierMemo().drop();
}

uint32_t Equip::getNextUID() {
    return gEquipSystem.nextUID;
}

const char* Equip::tierToString(Tier tier) {
    return VANTOR_CHECK_ENUM(Tier, tier, Tier::Num) ? equipTierNames()[static_cast<size_t>(tier)].c_str()
                                                    : "";
}

Equip::Tier Equip::tierFromString(const char* text) {
    return static_cast<Tier>(upgrade_config::tierIndexOf(equipTierNames(), text));
}

Unit::Type Equip::typeFromProto(int value) {
    if (value < 1 || value > 12) {
        TOLMAR_SOFT_ASSERT(!"Invalid equip proto type!");
        return Unit::Type::Num;
    }
    return static_cast<Unit::Type>((value - 1) / 4);
}

Unit::EquipSlot Equip::slotFromProto(int value) {
    if (value < 1 || value > 12) {
        TOLMAR_SOFT_ASSERT(!"Invalid equip proto slot!");
        return Unit::EquipSlot::Num;
    }
    return static_cast<Unit::EquipSlot>((value - 1) % 4);
}

proto_vantor::EquipType Equip::typeToProto(Unit::Type type, Unit::EquipSlot slot) {
    if (!VANTOR_CHECK_ENUM(Unit::Type, type, Unit::Type::Num) ||
        !VANTOR_CHECK_ENUM(Unit::EquipSlot, slot, Unit::EquipSlot::Num))
        return proto_vantor::NOT_FOR_SLOT;
    return static_cast<proto_vantor::EquipType>(static_cast<int>(type) * 4 + static_cast<int>(slot) + 1);
}

Equip::Tier Equip::tierFromProto(int value) {
    return VANTOR_CHECK_ENUM(Equip::Tier, value - 1, Tier::Num) ? static_cast<Tier>(value - 1) : Tier::Num;
}

Unit::Faction Equip::factionFromProto(int value) {
    return value == 0 ? Unit::Faction::Num : Unit::factionFromProto(value);
}

bool Equip::parseTypeAndSlot(const char* text, Unit::Type& type, Unit::EquipSlot& slot) {
    const char* cut = text ? std::strchr(text, '_') : nullptr;
    if (!cut)
        return false;
    const std::string typeText(text, cut);
    type = Unit::typeFromString(typeText.c_str());
    if (!VANTOR_CHECK_ENUM(Unit::Type, type, Unit::Type::Num))
        return false;
    slot = Unit::equipSlotFromString(cut + 1);
    return VANTOR_CHECK_ENUM(Unit::EquipSlot, slot, Unit::EquipSlot::Num);
}

uint32_t Equip::cfg_getMaxGrade(Tier tier) {
    return upgrade_config::maxGradeOf(upgrade_config::pointsArraySize(kEquipmentConfig, tierToString(tier)));
}

Equip::Tier Equip::cfg_getMaxTier(Tier tier) {
    if (!VANTOR_CHECK_ENUM(Tier, tier, Tier::Num))
        return Tier::Num;
    return static_cast<Tier>(maxTierMemo().get(static_cast<int>(tier)));
}

namespace {

uint32_t equipTierCost(const char* section, Equip::Tier equipTier) {
    const int tier = static_cast<int>(equipTier);
    const int maxTier = kLastEquipTier;
    if (!VANTOR_CHECK(tier < maxTier))
        return 0;
    return upgrade_config::costEntry(kEquipmentConfig, section, Equip::tierToString(Equip::Tier(tier + 1)),
                                     0);
}

// Entry g + 1 of the tier's array; nothing after the grade check failed.
std::optional<uint32_t> equipGradeCost(const char* section, Equip::Tier tier, uint32_t grade) {
    const uint32_t maxGrade = Equip::cfg_getMaxGrade(tier);
    if (!VANTOR_CHECK(grade < maxGrade))
        return std::nullopt;
    return upgrade_config::costEntry(kEquipmentConfig, section, Equip::tierToString(tier), grade + 1);
}

} // namespace

uint32_t Equip::cfg_getTierPoints(Tier tier) {
    return equipTierCost("points_for_upgrade", tier);
}

uint32_t Equip::cfg_getTierMoney(Tier tier) {
    return equipTierCost("money_for_upgrade", tier);
}

uint32_t Equip::cfg_getGradePoints(Tier tier, uint32_t grade) {
    return upgrade_config::gradePointsOf(equipGradeCost("points_for_upgrade", tier, grade));
}

uint32_t Equip::cfg_getGradeMoney(Tier tier, uint32_t grade) {
    return equipGradeCost("money_for_upgrade", tier, grade).value_or(0);
}

float Equip::getFactionBonus() {
    const plist::Elem elem = plist::Elem(config::get(kEquipmentStatsConfig)).getElem("faction_bonus");
    if (!VANTOR_CHECK(elem.isValid()))
        return 0;
    const int bonusValue = elem.getInt(0);
    if (!VANTOR_CHECK_NOT_BELOW(bonusValue, 0) || !VANTOR_CHECK_NOT_ABOVE(bonusValue, 1000))
        return 0;
    return static_cast<float>(bonusValue) * 0.01f;
}

plist::Elem Equip::getLevelInfo(Unit::Type type, Unit::EquipSlot slot, Tier tier, uint32_t grade) {
    if (!VANTOR_CHECK_ENUM(Unit::Type, type, Unit::Type::Num) ||
        !VANTOR_CHECK_ENUM(Unit::EquipSlot, slot, Unit::EquipSlot::Num) ||
        !VANTOR_CHECK_ENUM(Tier, tier, Tier::Num))
        return {};
    const uint32_t maxGrade = cfg_getMaxGrade(tier);
    if (!VANTOR_CHECK_NOT_ABOVE(grade, maxGrade))
        return {};
    const std::string key = std::string(Unit::typeToString(type)) + "_" + Unit::equipSlotToString(slot);
    const plist::Elem tiers = plist::Elem(config::get(kEquipmentStatsConfig))
                                  .getElem("equipment")
                                  .getElem(key.c_str())
                                  .getElem(tierToString(tier));
    const plist::Elem levelInfo = tiers.isValid() ? tiers.getElemAt(grade) : plist::Elem();
    if (!VANTOR_CHECK(levelInfo.isValid()))
        return {};
    return levelInfo;
}

float Equip::getAttributeValue(Unit::Type type, Unit::EquipSlot slot, Tier tier, uint32_t grade,
                               Unit::Attribute attribute, Unit::Faction faction, bool factionPartOnly,
                               bool withFactionBonuses) {
    const plist::Elem levelInfo = getLevelInfo(type, slot, tier, grade);
    const char* key = Unit::attributeToString(attribute);
    float value = 0;
    if (!factionPartOnly)
        value = levelInfo.getElem(key).getFloat(0);
    if (isPlayableFaction(faction)) {
        if (attribute == Unit::Attribute::Hp || attribute == Unit::Attribute::Dps ||
            attribute == Unit::Attribute::DpsSecondary)
            value = std::fmaf(value, getFactionBonus(), value);
        // A level info may hold faction bonuses, and those of a few attributes.
        const config::OptionalKeys optional;
        if (factionPartOnly || withFactionBonuses)
            value += levelInfo.getElem("faction_bonuses")
                         .getElem(Unit::factionToString(faction))
                         .getElem(key)
                         .getFloat(0);
    }
    return value;
}

float Equip::getFactionBonusAttribute(const Info& info, uint32_t grade, Unit::Faction faction,
                                      Unit::Attribute& attribute) {
    const plist::Elem levelInfo = getLevelInfo(info.type, info.slot, info.tier, grade);
    // The check below reports a piece without bonuses.
    const plist::Elem factionElem = [&levelInfo, faction] {
        const config::OptionalKeys optional;
        return levelInfo.getElem("faction_bonuses").getElem(Unit::factionToString(faction));
    }();
    if (!VANTOR_CHECK(factionElem.isValid() && factionElem.getNumElems() > 0))
        return 0;
    const plist::Elem first = factionElem.getElemAt(0);
    attribute = Unit::attributeFromString(first.getName());
    return first.getFloat(0);
}

} // namespace gameAPI
