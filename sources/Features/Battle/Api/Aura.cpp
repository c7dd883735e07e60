#include "sources/Features/Battle/Api/Aura.h"

#include "sources/Features/Battle/Api/Units/battle_numbers.h"

namespace battle::api {
namespace {

constexpr unsigned kAurasConfig = 9;

plist::Elem levelsOf(const gameAPI::Unit::AuraType& auraType) {
    const String key = gameAPI::Unit::auraToString(auraType);
    return remoteConfig(kAurasConfig).getElem(key.data()).getElem("levels");
}

} // namespace

bool Aura::init(const gameAPI::Unit::AuraType& auraType, int32_t auraLevel) {
    if (!TOLMAR_SOFT_ASSERT(auraType.attributeType != gameAPI::Unit::Attribute::Num))
        return false;
    attribute = int32_t(auraType.attributeType);
    positive = auraType.isAdd;
    level = auraLevel;
    mValue = auraLevel >= 0 ? levelValue(auraType, unsigned(auraLevel)) : 0.0f;
    // Called directly, so the report names the check rather than its expansion.
    return TOLMAR_SOFT_ASSERT_MSG(!F_EQUAL(mValue, .0f), nullptr);
}

unsigned Aura::levelCount(const gameAPI::Unit::AuraType& auraType) {
    return levelsOf(auraType).getNumElems();
}

float Aura::levelValue(const gameAPI::Unit::AuraType& auraType, unsigned auraLevel) {
    return levelsOf(auraType).getElemAt(auraLevel).getFloat(0);
}

ModifierType Aura::getModifierType() const {
    using Attribute = gameAPI::Unit::Attribute;
    switch (Attribute(attribute)) {
    case Attribute::Dps:
        return ModifierType::AuraDPS;
    case Attribute::Armor:
        return ModifierType::AuraArmor;
    case Attribute::CritChance:
        return ModifierType::AuraCritChance;
    case Attribute::HpRestore:
        return ModifierType::AuraHPRestore;
    case Attribute::Dodge:
        return ModifierType::AuraDodge;
    case Attribute::Luck:
        return ModifierType::AuraLuck;
    case Attribute::DebuffTime:
        return ModifierType::AuraDebuffTime;
    default:
        TOLMAR_SOFT_ASSERT(!"Wrong attribute type!");
        return ModifierType::Num;
    }
}

} // namespace battle::api
