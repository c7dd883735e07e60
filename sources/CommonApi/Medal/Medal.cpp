#include "sources/CommonApi/Medal/Medal.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/upgrade_config.h"
#include "sources/Context/Protocol/Proto/inventory.pb.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace gameAPI {
namespace {

constexpr unsigned kMedalsConfig = 62;
constexpr unsigned kMedalsStatsConfig = 63;
constexpr int kLastMedalTier = static_cast<int>(Medal::Tier::Num) - 1;
constexpr size_t kNumMedalTypes = static_cast<size_t>(Medal::Type::Num);

struct MedalClass {
    Unit::Type unitType;
    Unit::Faction faction;
    bool isAttack;
};

using UT = Unit::Type;
using UF = Unit::Faction;
constexpr MedalClass kMedalClasses[] = {
    {UT::Artillery, UF::America, false}, {UT::Artillery, UF::UnitedKingdom, false},
    {UT::Artillery, UF::Ussr, true},     {UT::Artillery, UF::Germany, true},
    {UT::Tank, UF::America, false},      {UT::Tank, UF::Germany, false},
    {UT::Tank, UF::UnitedKingdom, true}, {UT::Tank, UF::Ussr, true},
    {UT::Infantry, UF::Ussr, false},     {UT::Infantry, UF::UnitedKingdom, false},
    {UT::Infantry, UF::America, true},   {UT::Infantry, UF::Germany, true},
    {UT::Tank, UF::Ussr, false},         {UT::Tank, UF::UnitedKingdom, false},
    {UT::Tank, UF::Germany, true},       {UT::Tank, UF::America, true},
    {UT::Infantry, UF::Germany, false},  {UT::Infantry, UF::UnitedKingdom, true},
    {UT::Artillery, UF::Ussr, false},    {UT::Artillery, UF::America, true},
    {UT::Artillery, UF::Germany, false}, {UT::Artillery, UF::UnitedKingdom, true},
    {UT::Infantry, UF::Ussr, true},      {UT::Infantry, UF::America, false},
};
static_assert(std::size(kMedalClasses) == kNumMedalTypes);

// Protocol tiers 1..10 in game tiers, and back.
constexpr int kTierFromProto[] = {0, 1, 3, 5, 7, 2, 4, 6, 8, 9};
constexpr int kTierToProto[] = {1, 2, 6, 3, 7, 4, 8, 5, 9, 10};

struct MedalSystem {
    uint32_t nextUID = 0;
    Medal::Tier maxExistingTier = Medal::Tier(kLastMedalTier);
};
MedalSystem gMedalSystem;

const std::array<std::string, kNumMedalTypes>& medalTypeNames() {
    static const std::array<std::string, kNumMedalTypes> names = [] {
        std::array<std::string, kNumMedalTypes> built;
        const auto* descriptor = proto_vantor::MedalType_descriptor();
        for (size_t i = 0; i < built.size(); ++i) {
            const auto* value = descriptor->FindValueByNumber(static_cast<int>(i) + 1);
            if (!TOLMAR_SOFT_ASSERT(value != nullptr))
                continue;
            for (char c : value->name())
                built[i] += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return built;
    }();
    return names;
}

const std::array<std::string, 110>& medalTierNames() {
    static const std::array<std::string, 110> names = [] {
        std::array<std::string, 110> built{"common",      "rare",      "rare_plus",      "epic",
                                           "epic_plus",   "legendary", "legendary_plus", "heroic",
                                           "heroic_plus", "ascended",  "ascended_plus"};
        for (int n = 1; n <= 99; ++n)
            built[10 + n] = "ascended_plus_" + std::to_string(n);
        return built;
    }();
    return names;
}

upgrade_config::MaxTierMemo& medalMaxTierMemo() {
    static upgrade_config::MaxTierMemo memo(kMedalsConfig, kLastMedalTier, [](int tier) {
        return Medal::cfg_getTierPoints(static_cast<Medal::Tier>(tier));
    });
    return memo;
}

bool checkMedalInfo(const Medal::Info& info) {
    return VANTOR_CHECK_ENUM(Type, info.type, Medal::Type::Num) &&
           VANTOR_CHECK_ENUM(Tier, info.tier, Medal::Tier::Num);
}

uint32_t medalTierCost(const char* section, Medal::Tier medalTier) {
    const int tier = static_cast<int>(medalTier);
    const int maxTier = kLastMedalTier;
    if (!VANTOR_CHECK(tier < maxTier))
        return 0;
    return upgrade_config::costEntry(kMedalsConfig, section, Medal::tierToString(Medal::Tier(tier + 1)), 0);
}

std::optional<uint32_t> medalGradeCost(const char* section, Medal::Tier tier, uint32_t grade) {
    const uint32_t maxGrade = Medal::getMaxGrade(tier);
    if (!VANTOR_CHECK(grade < maxGrade))
        return std::nullopt;
    return upgrade_config::costEntry(kMedalsConfig, section, Medal::tierToString(tier), grade + 1);
}

Medal::Tier computeMaxExistingTier() {
    for (int tier = kLastMedalTier; tier >= 0; --tier) {
        const plist::Elem array = plist::Elem(config::get(kMedalsConfig))
                                      .getElem("points_for_upgrade")
                                      .getElem(medalTierNames()[static_cast<size_t>(tier)].c_str());
        for (unsigned i = 0; i < array.getNumElems(); ++i)
            if (array.getElemAt(i).getInt(0) > 0)
                return Medal::Tier(tier);
    }
    return Medal::Tier(kLastMedalTier);
}

} // namespace

Medal::Info::Info(Type type, Tier tier, uint32_t grade, uint32_t gradePoints)
    : type(type), tier(tier), grade(grade), gradePoints(gradePoints) {
    checkMedalInfo(*this);
}

bool Medal::Info::load(const proto_vantor::MedalInfo& message) {
    type = typeFromProto(message.medal_type());
    tier = tierFromProto(message.tier());
    grade = message.grade();
    gradePoints = message.grade_points();
    return checkMedalInfo(*this);
}

bool Medal::Info::save(proto_vantor::MedalInfo* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    message->set_medal_type(typeToProto(type));
    message->set_tier(tierToProto(tier));
    message->set_grade(grade);
    message->set_grade_points(gradePoints);
    return true;
}

bool Medal::init(const Info& info) {
    if (!checkMedalInfo(info))
        return false;
    if (gMedalSystem.nextUID == 0)
        TOLMAR_SOFT_ASSERT(!"Medal system is not initialized!");
    const uint32_t uid = gMedalSystem.nextUID;
    if (!VANTOR_CHECK_NOT_BELOW(uid, UID_MIN))
        return false;
    ++gMedalSystem.nextUID;
    if (!VANTOR_CHECK_NOT_ABOVE(uid, UID_MAX))
        return false;
    mInfo = info;
    mUID = uid;
    mCount = 1;
    mOnUnitUID = 0;
    return true;
}

bool Medal::init(const Info& info, uint32_t onUnitUID, uint32_t uid) {
    if (!checkMedalInfo(info) || !VANTOR_CHECK_NOT_BELOW(uid, UID_MIN) ||
        !VANTOR_CHECK_NOT_ABOVE(uid, UID_MAX))
        return false;
    mInfo = info;
    mUID = uid;
    mCount = 1;
    mOnUnitUID = onUnitUID;
    return true;
}

bool Medal::load(const proto_vantor::Medal& message) {
    if (!VANTOR_CHECK_NOT_ABOVE(mUID, UID_INVALID))
        return false;
    mUID = message.medal_id();
    if (!VANTOR_CHECK_NOT_BELOW(mUID, UID_MIN) || !VANTOR_CHECK_NOT_ABOVE(mUID, UID_MAX))
        return false;
    if (!mInfo.load(message.medal_info()))
        return false;
    mCount = message.count();
    if (!VANTOR_CHECK_NOT_BELOW(mCount, 1))
        return false;
    mOnUnitUID = message.on_unit_id();
    return true;
}

bool Medal::save(proto_vantor::Medal* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return false;
    message->set_count(mCount);
    message->set_medal_id(mUID);
    message->set_on_unit_id(mOnUnitUID);
    return mInfo.save(message->mutable_medal_info());
}

float Medal::getAttributeValue(Unit::Attribute attribute) const {
    return getAttributeValue(mInfo.type, mInfo.tier, mInfo.grade, attribute);
}

bool Medal::isStackable() const {
    return mInfo.grade == 0 && mInfo.gradePoints == 0 && mOnUnitUID == 0;
}

bool Medal::isStackOf(const Info& info) const {
    return mInfo.grade == 0 && mOnUnitUID == 0 && mInfo == info;
}

bool Medal::canStackWith(const std::shared_ptr<Medal>& other) const {
    if (!other || other->mUID == mUID)
        return false;
    return other->isStackable() && mInfo.grade == 0 && mOnUnitUID == 0 && mInfo == other->mInfo;
}

void Medal::initSystem(uint32_t baseUid) {
    gMedalSystem.nextUID = baseUid;
    medalMaxTierMemo().drop();
    gMedalSystem.maxExistingTier = computeMaxExistingTier();
}

uint32_t Medal::getNextUID() {
    return gMedalSystem.nextUID;
}

const char* Medal::typeToString(Type type) {
    return VANTOR_CHECK_ENUM(Type, type, Type::Num) ? medalTypeNames()[static_cast<size_t>(type)].c_str()
                                                    : "";
}

Medal::Type Medal::typeFromString(const char* text) {
    for (size_t i = 0; text && i < kNumMedalTypes; ++i)
        if (medalTypeNames()[i] == text)
            return static_cast<Type>(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid Medal::Type name!", "%s", text ? text : "null");
    return Type::Num;
}

const char* Medal::tierToString(Tier tier) {
    return VANTOR_CHECK_ENUM(Tier, tier, Tier::Num) ? medalTierNames()[static_cast<size_t>(tier)].c_str()
                                                    : "";
}

Medal::Tier Medal::tierFromString(const char* text) {
    return static_cast<Tier>(upgrade_config::tierIndexOf(medalTierNames(), text));
}

Medal::Type Medal::typeFromProto(int value) {
    return VANTOR_CHECK_ENUM(Type, value - 1, Type::Num) ? static_cast<Type>(value - 1) : Type::Num;
}

proto_vantor::MedalType Medal::typeToProto(Type type) {
    return static_cast<proto_vantor::MedalType>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

Medal::Tier Medal::tierFromProto(int value) {
    if (value <= 10) {
        if (value >= 1)
            return static_cast<Tier>(kTierFromProto[value - 1]);
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid proto_vantor::MedalTier enum value!!!", "%d", value);
        return Tier::Num;
    }
    return VANTOR_CHECK_ENUM(Medal::Tier, value - 1, Tier::Num) ? static_cast<Tier>(value - 1) : Tier::Num;
}

proto_vantor::MedalTier Medal::tierToProto(Tier tier) {
    if (!VANTOR_CHECK_ENUM(Medal::Tier, tier, Tier::Num))
        return proto_vantor::MedalTier{};
    const int value = static_cast<int>(tier);
    return static_cast<proto_vantor::MedalTier>(value < 10 ? kTierToProto[value] : value + 1);
}

Unit::Type Medal::getUnitType(Type type) {
    if (type < Type{0} || type >= Type::Num) {
        TOLMAR_SOFT_ASSERT(!"Unknown medal type!");
        return Unit::Type::Num;
    }
    return kMedalClasses[static_cast<size_t>(type)].unitType;
}

Unit::Faction Medal::getFaction(Type type) {
    return type >= Type{0} && type < Type::Num ? kMedalClasses[static_cast<size_t>(type)].faction
                                               : Unit::Faction::Num;
}

Unit::MedalSlot Medal::getSlot(Type type) {
    const bool attack =
        type >= Type{0} && type < Type::Num && kMedalClasses[static_cast<size_t>(type)].isAttack;
    return attack ? Unit::MedalSlot::Attack : Unit::MedalSlot::Defence;
}

AbilityType Medal::getAbilityType(Type type) {
    const plist::Elem ability =
        plist::Elem(config::get(kMedalsConfig)).getElem("ability_by_type").getElem(typeToString(type));
    if (!ability.isValid()) {
        TOLMAR_SOFT_ASSERT(!"Unknown medal type!");
        return AbilityType::Num;
    }
    return AbilityCommon::abilityTypeFromString(ability.getString(""));
}

Medal::Type Medal::getType(bool isAttack, Unit::Type unitType, Unit::Faction faction) {
    for (size_t i = 0; i < kNumMedalTypes; ++i) {
        const MedalClass& row = kMedalClasses[i];
        if (row.isAttack == isAttack && row.unitType == unitType && row.faction == faction)
            return static_cast<Type>(i);
    }
    TOLMAR_SOFT_ASSERT(!"Invalid Medal::Type!");
    return Type::Num;
}

uint32_t Medal::getMaxGrade(Tier tier) {
    return upgrade_config::maxGradeOf(upgrade_config::pointsArraySize(kMedalsConfig, tierToString(tier)));
}

Medal::Tier Medal::cfg_getMaxTier(Tier tier) {
    if (!VANTOR_CHECK_ENUM(Tier, tier, Tier::Num))
        return Tier::Num;
    return static_cast<Tier>(medalMaxTierMemo().get(static_cast<int>(tier)));
}

Medal::Tier Medal::getMaxExistingTier() {
    return gMedalSystem.maxExistingTier;
}

uint32_t Medal::cfg_getTierPoints(Tier tier) {
    return medalTierCost("points_for_upgrade", tier);
}

uint32_t Medal::cfg_getTierMoney(Tier tier) {
    return medalTierCost("money_for_upgrade", tier);
}

uint32_t Medal::cfg_getGradePoints(Tier tier, uint32_t grade) {
    return upgrade_config::gradePointsOf(medalGradeCost("points_for_upgrade", tier, grade));
}

uint32_t Medal::cfg_getGradeMoney(Tier tier, uint32_t grade) {
    return medalGradeCost("money_for_upgrade", tier, grade).value_or(0);
}

plist::Elem Medal::getLevelInfo(Type type, Tier tier, uint32_t grade) {
    if (!VANTOR_CHECK_ENUM(Type, type, Type::Num) || !VANTOR_CHECK_ENUM(Medal::Tier, tier, Tier::Num))
        return {};
    const plist::Elem grades = plist::Elem(config::get(kMedalsStatsConfig))
                                   .getElem("medals")
                                   .getElem(typeToString(type))
                                   .getElem(tierToString(tier));
    const unsigned index = std::min(grade, getMaxGrade(tier));
    const plist::Elem levelInfo = grades.getElemAt(index);
    if (!VANTOR_CHECK(levelInfo.isValid()))
        return {};
    return levelInfo;
}

float Medal::getAttributeValue(Type type, Tier tier, uint32_t grade, Unit::Attribute attribute) {
    return getLevelInfo(type, tier, grade).getElem(Unit::attributeToString(attribute)).getFloat(0);
}

Medal::Tier Medal::getAbilityStartTier(AbilityType ability) {
    if (!VANTOR_CHECK_ENUM(AbilityType, ability, AbilityType::Num))
        return Tier::Num;
    const plist::Elem levels = AbilityCommon::getConfigElem(ability).getElem("medal_levels");
    const char* parameter = AbilityCommon::getMainParamName(ability).data();
    for (int tier = 0; tier <= kLastMedalTier; ++tier) {
        const plist::Elem value =
            levels.getElem(medalTierNames()[static_cast<size_t>(tier)].c_str()).getElem(parameter);
        if (value.isValid() && std::fabs(value.getFloat(0)) >= 0.001f)
            return Tier(tier);
    }
    return Tier::Num;
}

} // namespace gameAPI
