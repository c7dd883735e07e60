#include "sources/CommonApi/Gains/Gain.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/event.pb.h"

#include <iterator>
#include <string>

namespace gameAPI {
namespace gain {

constexpr unsigned kGainsConfig = 35;
constexpr const char* kTierNames[] = {"rare", "epic", "legendary"};
static_assert(std::size(kTierNames) == static_cast<size_t>(Gain::Tier::Num));

const char* purposeKey(Gain::Purpose purpose) {
    switch (purpose) {
    case Gain::Purpose::Faction:
        return "faction";
    case Gain::Purpose::UnitClass:
        return "unit_class";
    case Gain::Purpose::UnitType:
        return "unit_type";
    default:
        return "all";
    }
}

} // namespace gain

const char* Gain::tierToString(Tier tier) {
    return VANTOR_CHECK_ENUM(Tier, tier, Tier::Num) ? gain::kTierNames[static_cast<int>(tier)] : "";
}

bool Gain::load(const proto_vantor::event::Gain& message) {
    const int bonusType = message.gain_bonus_type() - 1;
    const int tier = message.gain_tier() - 1;
    const int purpose = message.gain_purpose() - 1;
    if (!VANTOR_CHECK_ENUM(BonusType, bonusType, BonusType::Num) ||
        !VANTOR_CHECK_ENUM(Tier, tier, Tier::Num) || !VANTOR_CHECK_ENUM(Purpose, purpose, Purpose::Num))
        return false;
    mBonusType = static_cast<BonusType>(bonusType);
    mTier = static_cast<Tier>(tier);
    mPurpose = static_cast<Purpose>(purpose);
    switch (mBonusType) {
    case BonusType::Parameters:
        mParameter = Unit::attributeFromProto(message.parameter());
        break;
    case BonusType::Auras:
        mAura = Unit::auraFromProto(message.aura());
        break;
    default:
        mAbility = AbilityCommon::abilityTypeFromProto(message.ability());
        break;
    }
    switch (mPurpose) {
    case Purpose::Faction: {
        const Unit::Faction faction = Unit::factionFromProto(message.faction());
        if (!VANTOR_CHECK_ENUM(Unit::Faction, faction, Unit::Faction::Num))
            return false;
        mTarget = static_cast<uint32_t>(faction);
        break;
    }
    case Purpose::UnitClass: {
        const Unit::Type type = Unit::typeFromProto(message.unit_class());
        if (!VANTOR_CHECK_ENUM(Unit::Type, type, Unit::Type::Num))
            return false;
        mTarget = static_cast<uint32_t>(type);
        break;
    }
    case Purpose::UnitType: {
        const Unit::Name name = Unit::nameFromProto(message.unit_type());
        if (!VANTOR_CHECK_ENUM(Unit::Name, name, Unit::Name::Num))
            return false;
        mTarget = static_cast<uint32_t>(name);
        break;
    }
    default:
        mTarget = 0;
        break;
    }
    const plist::Elem entry = _configEntry(mParameter);
    if (mBonusType == BonusType::Parameters) {
        mValue = entry.getFloat(0);
        mTextValue = String();
    } else {
        mValue = 0;
        mTextValue = String(entry.getString(""));
    }
    return true;
}

plist::Elem Gain::_configDict(Unit::Attribute attribute) const {
    std::string path;
    switch (mBonusType) {
    case BonusType::Parameters:
        path = std::string("parameters.") + Unit::attributeToString(attribute);
        break;
    case BonusType::Auras:
        path = std::string("auras.") + Unit::auraToString(mAura).data();
        break;
    default:
        path = std::string("abilities.") + AbilityCommon::abilityTypeToString(mAbility);
        break;
    }
    path += '.';
    path += tierToString(mTier);
    return plist::Elem(config::get(gain::kGainsConfig)).getElemByPath(path.c_str());
}

plist::Elem Gain::_configEntry(Unit::Attribute attribute) const {
    return _configDict(attribute).getElem(gain::purposeKey(mPurpose));
}

float Gain::getHpPercent() const {
    const std::string path =
        std::string("parameters.") + Unit::attributeToString(Unit::Attribute::Hp) + "." + tierToString(mTier);
    return plist::Elem(config::get(gain::kGainsConfig))
        .getElemByPath(path.c_str())
        .getElem(gain::purposeKey(mPurpose))
        .getFloat(0);
}

} // namespace gameAPI
