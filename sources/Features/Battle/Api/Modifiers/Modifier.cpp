#include "sources/Features/Battle/Api/Modifiers/Modifier.h"

#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cmath>

namespace battle::api {

using Attribute = gameAPI::Unit::Attribute;

bool isBuff(ModifierType type, float value) {
    switch (type) {
    case ModifierType::IgnoreTargetManipulatingDisorientation:
    case ModifierType::RemoveDebuffs:
    case ModifierType::IncreaseAttributeAccuracy:
    case ModifierType::ChangeAttributeDPSFrenzy:
    case ModifierType::MoraleIncreaseDPS:
    case ModifierType::ChangeAttributeDPSGB:
    case ModifierType::ChangeAttributeDPSGermany:
    case ModifierType::ChangeAttributeDPSUSA:
    case ModifierType::ChangeAttributeDPSUSSR:
        return true;
    case ModifierType::RepairHealPercent:
    case ModifierType::MedicalHelpHealPercent:
    case ModifierType::SimpleHeal:
    case ModifierType::ChangeAttributeCritRateSharpshooting:
    case ModifierType::ChangeAttributeDodgeAndArmor:
    case ModifierType::ChangeAttributeCritChanceVYX:
    case ModifierType::ChangeAttributeCritCoefVYX:
        return value > 0;
    default:
        return false;
    }
}

bool isDebuff(ModifierType type, float value) {
    switch (type) {
    case ModifierType::IgnoreTargetManipulatingAssist:
    case ModifierType::DemoralizationIncreaseIncomeDamage:
    case ModifierType::RemoveBuffs:
    case ModifierType::ChangeTeam:
    case ModifierType::BlockAbilities:
    case ModifierType::Stun:
    case ModifierType::RandomTarget:
    case ModifierType::BlockCommanderEnergy:
        return true;
    case ModifierType::DecreaseAttributeArmor:
    case ModifierType::DecreaseAttributeAccuracy:
    case ModifierType::DecreaseAttributeDPS:
    case ModifierType::DecreaseAttributeFireRate:
        return value < 0;
    default:
        return false;
    }
}

Modifier::Modifier(Ability* ability, ModifierType type, float duration, float value, float time)
    : mType(type), mDuration(duration), mPermanent(false), mValue(value), mAbility(ability), mTime(time),
      mSource(nullptr) {}

Modifier::Modifier(const void* source, ModifierType type, float value, float time)
    : mType(type), mDuration(0), mPermanent(true), mValue(value), mAbility(nullptr), mTime(time),
      mSource(source) {}

Modifier::Modifier(ModifierType type, float value, float time) : Modifier(nullptr, type, value, time) {}

void Modifier::update(float step) {
    if (!mPermanent && mDuration > 0)
        mDuration -= step;
}

bool Modifier::isExpired() const {
    return !mPermanent && mDuration <= 0;
}

void Modifier::onRemove(ParamsLogic& params) {
    if (mType != ModifierType::ChangeTeam)
        return;
    params.setTeamSwitched(false);
    if (BattleUnit* unit = params.getUnit())
        unit->onTeamSwitched();
}

bool Modifier::preApply(ParamsLogic& params) {
    if (mType == ModifierType::RemoveBuffs)
        return params.removeModifiers(true);
    if (mType == ModifierType::RemoveDebuffs)
        return params.removeModifiers(false);
    return false;
}

void Modifier::apply(ParamsLogic& params) {
    const float v = mValue;
    switch (mType) {
    case ModifierType::IgnoreTargetManipulatingAssist:
        params.setIgnore(true);
        break;
    case ModifierType::IgnoreTargetManipulatingDisorientation:
        params.setIgnore(false);
        break;
    case ModifierType::DemoralizationIncreaseIncomeDamage:
        params.raiseIncomingDamageIncrease(v);
        break;
    case ModifierType::RemoveBuffs:
    case ModifierType::RemoveDebuffs:
        params.removeModifiers(mType == ModifierType::RemoveBuffs);
        break;
    case ModifierType::BlockHeal:
        params.setHealBlocked();
        break;
    case ModifierType::ChangeTeam:
        params.setTeamSwitched(true);
        if (BattleUnit* unit = params.getUnit())
            unit->onTeamSwitched();
        break;
    case ModifierType::DecreaseAttributeArmor:
    case ModifierType::AuraArmor:
        params.changeAttribute(Attribute::Armor, v);
        break;
    case ModifierType::IncreaseAttributeAccuracy:
    case ModifierType::DecreaseAttributeAccuracy:
        params.changeAttribute(Attribute::Accuracy, v);
        break;
    case ModifierType::DecreaseAttributeDPS:
    case ModifierType::ChangeAttributeDPSFrenzy:
    case ModifierType::AuraDPS:
    case ModifierType::MoraleIncreaseDPS:
        params.changeAttribute(Attribute::Dps, v);
        break;
    case ModifierType::DecreaseAttributeFireRate:
        params.changeAttribute(Attribute::FireRate, v);
        break;
    case ModifierType::AuraHPRestore:
        params.changeAttribute(Attribute::HpRestore, v);
        break;
    case ModifierType::AuraCritChance:
    case ModifierType::ChangeAttributeCritRateSharpshooting:
    case ModifierType::ChangeAttributeCritChanceVYX:
        params.changeAttribute(Attribute::CritChance, v);
        break;
    case ModifierType::AuraDodge:
        params.changeAttribute(Attribute::Dodge, v);
        break;
    case ModifierType::AuraLuck:
        params.changeAttribute(Attribute::Luck, v);
        break;
    case ModifierType::AuraDebuffTime:
        params.changeAttribute(Attribute::DebuffTime, v);
        break;
    case ModifierType::BlockAbilities:
        params.setAbilitiesBlocked();
        break;
    case ModifierType::Stun:
        params.setStunned();
        break;
    case ModifierType::RandomTarget: {
        const BattleUnit* unit = params.getUnit();
        if ((!unit || std::fabs(unit->getVelocity()) < 0.001f) && !params.isIgnoring(false))
            params.setRandomTargeting();
        break;
    }
    case ModifierType::IncreaseCritCoef:
    case ModifierType::ChangeAttributeCritCoefVYX:
        params.changeAttribute(Attribute::CritCoef, v);
        break;
    case ModifierType::ChangeAttributeDPSGB:
        params.changeAttribute(Attribute::DPSCoefGB, v);
        break;
    case ModifierType::ChangeAttributeDPSGermany:
        params.changeAttribute(Attribute::DPSCoefGermany, v);
        break;
    case ModifierType::ChangeAttributeDPSUSA:
        params.changeAttribute(Attribute::DPSCoefUSA, v);
        break;
    case ModifierType::ChangeAttributeDPSUSSR:
        params.changeAttribute(Attribute::DPSCoefUSSR, v);
        break;
    case ModifierType::ChangeAttributeDodgeAndArmor:
        params.changeAttribute(Attribute::Dodge, v);
        params.changeAttribute(Attribute::Armor, v);
        break;
    case ModifierType::BlockCommanderEnergy:
        params.setEnergyBlocked();
        break;
    default:
        break;
    }
}

int ModifierOverTime::ticksOf(float duration) {
    return clampedRound<int>(double(duration) / double(kTickPeriod));
}

// A tick count of 0 pays 0 per tick rather than dividing by it.
static float perTick(float total, int ticks) {
    return ticks > 0 ? total / float(ticks) : 0.0f;
}

ModifierOverTime::ModifierOverTime(const ActionParams& attacker, Ability* ability, ModifierType type,
                                   float duration, float total, float time)
    : Modifier(ability, type, 0, 0, time), mTicks(ticksOf(duration)), mActionParams(attacker) {
    mValue = perTick(total, mTicks);
}

void ModifierOverTime::merge(float duration, float total) {
    const int ticks = ticksOf(duration);
    mTicks = std::max(mTicks, ticks);
    mValue = std::max(mValue, perTick(total, mTicks));
}

void ModifierOverTime::update(float step) {
    mDuration += step;
}

void ModifierOverTime::apply(ParamsLogic& params) {
    BattleUnit* unit = params.getUnit();
    while (mTicks > 0 && mDuration >= mTickPeriod) {
        mDuration -= mTickPeriod;
        if (mSkip) {
            mSkip = false;
        } else if (unit) {
            switch (mType) {
            case ModifierType::RepairHealPercent:
            case ModifierType::MedicalHelpHealPercent:
                unit->changeHealthPercent(0, mActionParams, mValue);
                break;
            case ModifierType::SimpleHeal:
                unit->heal(0, mActionParams, mValue);
                break;
            default:
                unit->receiveDamage(2, &mActionParams, false, false, false, false, mValue);
                break;
            }
        }
        --mTicks;
    }
}

} // namespace battle::api
