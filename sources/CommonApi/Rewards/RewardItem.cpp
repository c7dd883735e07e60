#include "sources/CommonApi/Rewards/RewardItem.h"

#include "TolmarEngine/native/common/config_key_report.h"

#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace gameAPI {
namespace reward_item {

// A reward of a fixed count names no range.
plist::Elem rangeOf(const plist::Elem& info) {
    const config::OptionalKeys optional;
    return info.getElem("range_count");
}

using Type = RewardItem::Type;

// The config names by type; the last three are recognised but never read.
constexpr const char* kTypeNames[] = {"resource",
                                      "unit",
                                      "equipment",
                                      "medal",
                                      "war_base_builder",
                                      "commander",
                                      "hq_level",
                                      "video",
                                      "military_operation_slide"};
static_assert(std::size(kTypeNames) == static_cast<size_t>(Type::Num));

constexpr uint64_t kMaxAmount = std::numeric_limits<uint64_t>::max();
constexpr uint32_t kMaxCount = std::numeric_limits<uint32_t>::max();

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    return a > kMaxAmount - b ? kMaxAmount : a + b;
}

uint32_t saturatingAdd32(uint32_t a, uint64_t b) {
    return b >= kMaxCount - a ? kMaxCount : static_cast<uint32_t>(a + b);
}

// The two kinds that exist on the client only.
bool checkTravels(Type type) {
    if (type == Type::Video)
        return VANTOR_CHECK(type != Type::Video);
    if (type == Type::MilitaryOperationSlide)
        return VANTOR_CHECK(type != Type::MilitaryOperationSlide);
    return true;
}

} // namespace reward_item

RewardItem::RewardItem(Type type) : mType(type) {
    TOLMAR_SOFT_ASSERT(type == Type::WarBaseBuilder);
}

RewardItem::Type RewardItem::typeFromProto(int value) {
    if (value >= 1 && value <= 7)
        return static_cast<Type>(value - 1);
    if (value == 8)
        reward_item::checkTravels(Type::Video);
    else if (value == 9)
        reward_item::checkTravels(Type::MilitaryOperationSlide);
    else
        VANTOR_CHECK_ENUM(Type, value, 0);
    return Type::Num;
}

int RewardItem::typeToProto(Type type) {
    if (!reward_item::checkTravels(type))
        return 0;
    return VANTOR_ENUM_TO_PROTO(Type, type, Type::Num);
}

RewardItem::Type RewardItem::typeFromString(const char* text) {
    if (text && *text)
        for (size_t i = 0; i < std::size(reward_item::kTypeNames); ++i)
            if (std::strcmp(reward_item::kTypeNames[i], text) == 0)
                return static_cast<Type>(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Type"
                            " name!",
                           "%s", text ? text : "null");
    return Type::Num;
}

bool RewardItem::load(const proto_vantor::rewards::RewardItem& message) {
    *this = RewardItem();
    mType = typeFromProto(message.reward_item_type());
    if (!VANTOR_CHECK_ENUM(Type, mType, Type::Num))
        return false;
    mIsPriority = message.priority() == 1;
    switch (mType) {
    case Type::Resource:
        mResource.type = resource::typeFromProto(message.resource_info().resource_type());
        mResource.amount = message.resource_info().amount();
        break;
    case Type::Unit:
        mUnit = {Unit::nameFromProto(message.unit_info().unit_type()),
                 Unit::tierFromProto(message.unit_info().unit_tier()), 1};
        break;
    case Type::Equipment:
        mEquip.load(message.equipment_info().equipment_info());
        mIsRandomFaction = message.equipment_info().is_random_faction();
        mCount = 1;
        break;
    case Type::Medal:
        mMedal.load(message.medal_info());
        mCount = 1;
        break;
    case Type::Commander:
        mCommander = {Commander::nameFromProto(message.commander_info().type()),
                      Commander::tierFromProto(message.commander_info().tier()), 1};
        break;
    case Type::HqLevel:
        mHqLevel = message.hq_level_info().hq_level();
        break;
    default:
        break;
    }
    return isValid();
}

RewardItem RewardItem::fromPlist(const plist::Elem& elem) {
    RewardItem item;
    if (!VANTOR_CHECK(elem.isValid()))
        return item;
    const Type type = typeFromString(elem.getElem("reward_type").getString(nullptr));
    plist::Elem info;
    switch (type) {
    case Type::Resource: {
        info = elem.getElem("resource_info");
        // A negative count grants nothing rather than wrapping to a huge amount.
        const int count = std::max(0, info.getElem("count").getInt(0));
        if (count != 0 || reward_item::rangeOf(info).isValid()) {
            item.mType = Type::Resource;
            item.mResource = {resource::typeFromString(info.getElem("resource_type").getString(nullptr)),
                              static_cast<uint64_t>(count)};
        }
        break;
    }
    case Type::Unit:
        info = elem.getElem("unit_info");
        if (!info.isValid())
            info = elem.getElem("hero_info");
        item = RewardItem(UnitInfo{Unit::nameFromString(info.getElem("unit_type").getString(nullptr)),
                                   Unit::tierFromString(info.getElem("unit_tier").getString(nullptr)), 1});
        break;
    case Type::Equipment: {
        info = elem.getElem("equipment_info");
        Equip::Info equip;
        Equip::parseTypeAndSlot(info.getElem("equip_type").getString(nullptr), equip.type, equip.slot);
        equip.tier = Equip::tierFromString(info.getElem("equip_tier").getString(nullptr));
        equip.faction = Unit::factionFromString(info.getElem("faction").getString(""));
        equip.grade = static_cast<uint32_t>(info.getElem("equip_grade").getInt(0));
        item = RewardItem(equip, 1, false);
        break;
    }
    case Type::Medal: {
        info = elem.getElem("medal_info");
        Medal::Info medal;
        medal.type = Medal::typeFromString(info.getElem("medal_type").getString(nullptr));
        medal.tier = Medal::tierFromString(info.getElem("medal_tier").getString(nullptr));
        medal.grade = static_cast<uint32_t>(info.getElem("madel_grade").getInt(0));
        item = RewardItem(medal, 1, false);
        break;
    }
    case Type::WarBaseBuilder:
        item = RewardItem(Type::WarBaseBuilder);
        break;
    case Type::Commander:
        info = elem.getElem("commander_info");
        item =
            RewardItem(CommanderInfo{Commander::nameFromString(info.getElem("type").getString(nullptr)),
                                     Commander::tierFromString(info.getElem("tier").getString(nullptr)), 1});
        break;
    default:
        break;
    }
    const plist::Elem range = reward_item::rangeOf(info);
    if (range.isValid()) {
        const PossibleRange result{range.getElem("min_count").getInt(0),
                                   range.getElem("max_count").getInt(0)};
        if (VANTOR_CHECK(result.isValid()))
            item.mPossibleRange = result;
    }
    return item;
}

bool RewardItem::isValid() const {
    switch (mType) {
    case Type::Resource:
        return mResource.type < resource::Type::Num && mResource.type >= resource::Type(0) &&
               (mResource.amount != 0 || mPossibleRange.isValid());
    case Type::Unit:
        return mUnit.name < Unit::Name::Num && mUnit.name >= Unit::Name(0) && mUnit.tier < Unit::Tier::Num &&
               mUnit.tier >= Unit::Tier::Common && mUnit.count != 0;
    case Type::Equipment:
        return Unit::isValidType(mEquip.type) && mEquip.slot >= Unit::EquipSlot::Head &&
               mEquip.slot < Unit::EquipSlot::Num && mEquip.tier < Equip::Tier::Num &&
               mEquip.tier >= Equip::Tier(0);
    case Type::Medal:
        return mMedal.isValid();
    case Type::Commander:
        return mCommander.name < Commander::Name::Num && mCommander.name >= Commander::Name(0) &&
               mCommander.tier < Commander::Tier::Num && mCommander.tier >= Commander::Tier::Common &&
               mCommander.count != 0;
    case Type::HqLevel:
        return mHqLevel != 0;
    case Type::WarBaseBuilder:
    case Type::Video:
    case Type::MilitaryOperationSlide:
        return true;
    default:
        return false;
    }
}

bool RewardItem::isSameItem(const RewardItem& other) const {
    if (mType != other.mType)
        return false;
    switch (mType) {
    case Type::Resource:
        return mResource.type == other.mResource.type;
    case Type::Equipment:
        return mEquip == other.mEquip;
    case Type::Medal:
        return mMedal == other.mMedal;
    default:
        return false;
    }
}

uint64_t RewardItem::getCount() const {
    switch (mType) {
    case Type::Resource:
        return mResource.amount;
    case Type::Unit:
        return mUnit.count;
    case Type::Commander:
        return mCommander.count;
    case Type::Equipment:
    case Type::Medal:
    case Type::MilitaryOperationSlide:
        return mCount;
    case Type::WarBaseBuilder:
    case Type::Video:
        return 1;
    case Type::HqLevel:
        return mHqLevel;
    default:
        return 0;
    }
}

void RewardItem::addCount(uint64_t n) {
    if (mType == Type::Resource)
        mResource.amount = reward_item::saturatingAdd(mResource.amount, n);
    else if (mType == Type::Equipment || mType == Type::Medal)
        mCount = reward_item::saturatingAdd32(mCount, n);
    else
        TOLMAR_SOFT_ASSERT(mType == Type::Resource || mType == Type::Equipment || mType == Type::Medal);
}

void RewardItem::resolvePerMinuteResource() {
    if (mType != Type::Resource || !resource::isPerMinuteResource(mResource.type))
        return;
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    if (!warBase)
        return;
    const resource::Type base = resource::getPerMinuteBase(mResource.type);
    const unsigned __int128 produced =
        static_cast<unsigned __int128>(warBase->getNominalProductionPerHour(static_cast<int>(base))) *
        mResource.amount / 60;
    mResource = {base, produced > reward_item::kMaxAmount ? reward_item::kMaxAmount
                                                          : static_cast<uint64_t>(produced)};
}

bool RewardItem::operator==(const RewardItem& other) const {
    if (mType != other.mType || mIsNew != other.mIsNew || mIsPriority != other.mIsPriority ||
        !(mPossibleRange == other.mPossibleRange))
        return false;
    switch (mType) {
    case Type::Resource:
        return mResource == other.mResource;
    case Type::Unit:
        return mUnit == other.mUnit;
    case Type::Equipment:
        return mEquip == other.mEquip && mEquip.grade == other.mEquip.grade && mCount == other.mCount &&
               mIsRandomFaction == other.mIsRandomFaction;
    case Type::Medal:
        return mMedal == other.mMedal && mMedal.grade == other.mMedal.grade && mCount == other.mCount;
    case Type::Commander:
        return mCommander == other.mCommander;
    case Type::HqLevel:
        return mHqLevel == other.mHqLevel;
    case Type::MilitaryOperationSlide:
        return mCount == other.mCount;
    default:
        return true;
    }
}

} // namespace gameAPI
