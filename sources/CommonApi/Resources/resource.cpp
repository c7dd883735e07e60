#include "sources/CommonApi/Resources/resource.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/resources.pb.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace gameAPI::resource {
namespace {

constexpr const char* kNames[] = {
#define VANTOR_RESOURCE_NAME(enumerator, name) name,
    VANTOR_RESOURCE_TYPES(VANTOR_RESOURCE_NAME)
#undef VANTOR_RESOURCE_NAME
};
static_assert(std::size(kNames) == static_cast<size_t>(Type::Num));

// The remote config "game".
constexpr unsigned kGameConfig = 28;

bool inRange(Type type, int first, int last) {
    const int value = static_cast<int>(type);
    return value >= first && value <= last;
}

bool isOneOf(Type type, std::initializer_list<int> values) {
    for (int value : values)
        if (static_cast<int>(type) == value)
            return true;
    return false;
}

} // namespace

const char* typeToString(Type type) {
    return VANTOR_CHECK_ENUM(Type, type, Type::Num) ? kNames[static_cast<int>(type)] : "";
}

Type typeFromString(const char* text) {
    if (text && *text) {
        for (size_t i = 0; i < std::size(kNames); ++i)
            if (std::strcmp(kNames[i], text) == 0)
                return static_cast<Type>(i);
    }
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Type"
                            " name!",
                           "%s", text ? text : "null");
    return Type::Num;
}

Type typeFromProto(int protoValue) {
    const int value = protoValue - 1;
    return VANTOR_CHECK_ENUM(Type, value, Type::Num) ? static_cast<Type>(value) : Type::Num;
}

proto_vantor::ResourceType typeToProto(Type type) {
    return static_cast<proto_vantor::ResourceType>(VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

void addPaidToProto(const Amounts& amounts,
                    google::protobuf::RepeatedPtrField<proto_vantor::Resource>* resources) {
    for (const auto& [type, amount] : amounts) {
        if (amount == 0)
            continue;
        proto_vantor::Resource* resource = resources->Add();
        resource->set_resource_type(typeToProto(type));
        resource->set_amount(amount);
    }
}

bool isPerMinuteResource(Type type) {
    return inRange(type, 16, 20) || type == Type::CommanderExpPerMinute;
}
bool isUnitSummonVolume(Type type) {
    return type == Type::EpicSummonVolume || inRange(type, 202, 207) || type == Type::RareSummonVolume;
}
bool isCommanderSummonVolume(Type type) {
    return inRange(type, 208, 214);
}
bool isSummonVolume(Type type) {
    return isUnitSummonVolume(type) || isCommanderSummonVolume(type);
}
bool isRandomEquipmentSet(Type type) {
    return inRange(type, 29, 38) || isOneOf(type, {158, 159});
}
bool isEquipmentSet(Type type) {
    return inRange(type, 39, 47) || isOneOf(type, {160, 161});
}
bool isFactionEquipmentSet(Type type) {
    return inRange(type, 176, 186);
}
bool isRandomMedalSet(Type type) {
    return inRange(type, 51, 59) || isOneOf(type, {156, 157});
}
bool isMedalSet(Type type) {
    return inRange(type, 187, 197);
}
bool isFixedSet(Type type) {
    return isEquipmentSet(type) || inRange(type, 176, 197);
}
bool isMedalToken(Type type) {
    return inRange(type, 154, 155);
}
bool isFactionBlueprint(Type type) {
    return inRange(type, 131, 142);
}
bool isFactionEmblem(Type type) {
    return inRange(type, 198, 201);
}
bool isFactionEmblemSet(Type type) {
    return inRange(type, 112, 120) || isOneOf(type, {172, 173});
}
bool isRandomFactionEmblemSet(Type type) {
    return inRange(type, 121, 129) || isOneOf(type, {174, 175});
}
bool isFolder(Type type) {
    return inRange(type, 6, 7) || inRange(type, 143, 145);
}
bool isEventMultiplier(Type type) {
    return inRange(type, 146, 148);
}
bool isBadge(Type type) {
    return inRange(type, 216, 223) || type == Type::RatingArenaFirstPlaceBadge;
}
bool isAvatarFrame(Type type) {
    return type == Type::AvatarFrameCampaignDiff1;
}

Type getPerMinuteBase(Type typePerMinute) {
    switch (typePerMinute) {
    case Type::MoneyPerMinute:
        return Type::Money;
    case Type::SteelPerMinute:
        return Type::Steel;
    case Type::OilPerMinute:
        return Type::Oil;
    case Type::UnitExpPerMinute:
        return Type::UnitExp;
    case Type::PlayerExpPerMinute:
        return Type::PlayerExp;
    case Type::CommanderExpPerMinute:
        return Type::CommanderExp;
    default:
        TOLMAR_SOFT_ASSERT(isPerMinuteResource(typePerMinute) && "Wrong type.");
        return Type::Num;
    }
}

namespace {

uint32_t ceilToGold(double gold) {
    const double rounded = std::ceil(gold);
    if (!(rounded > 0))
        return 0;
    constexpr double kMax = std::numeric_limits<uint32_t>::max();
    return rounded >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(rounded);
}

} // namespace

uint32_t getGoldForTime(int32_t seconds) {
    // Waiting that lies in the past costs nothing, as no waiting does.
    if (seconds <= 0)
        return 0;
    const double minutes = seconds / 60.0;
    // Without remote configs no time has a price.
    plist::Element* game = config::getNum() > 0 ? config::get(kGameConfig) : nullptr;
    const plist::Elem segments = plist::Elem(game).getElem("gold_per_minute");
    double sum = 0;
    int prevMinutes = 0;
    for (unsigned i = 0; i < segments.getNumElems(); ++i) {
        const plist::Elem segment = segments.getElemAt(i);
        int currentMinutes = segment.getElem("minutes").getInt(0);
        const double rate = segment.getElem("gold_per_minute").getFloat(0);
        if (!TOLMAR_SOFT_ASSERT(currentMinutes >= prevMinutes))
            currentMinutes = prevMinutes;
        if (minutes <= currentMinutes)
            return ceilToGold(sum + rate * (minutes - prevMinutes));
        sum += rate * (currentMinutes - prevMinutes);
        prevMinutes = currentMinutes;
    }
    return ceilToGold(sum);
}

} // namespace gameAPI::resource
