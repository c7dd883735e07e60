#include "sources/Features/Battle/Api/Actions/Action.h"

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace battle::api {
namespace {

constexpr int kZUL = 2;
constexpr float kFireStunSeconds = 0.5f;

bool isArea(int areaType) {
    return areaType >= 0 && areaType <= 3;
}

Team opposite(Team team) {
    return team == Team::Left ? Team::Right : team == Team::Right ? Team::Left : Team::Both;
}

float distanceBetween(const BattleUnit& unit, float x, float y) {
    return std::hypot(unit.getX() - x, unit.getY() - y);
}

} // namespace

Action::Action(Battlefield* battlefield, const ActionParams& params, Type type, AreaType areaType)
    : mType(type), mAreaType(areaType), mActionParams(params), mBattlefield(battlefield) {
    if (!isArea(int(areaType)))
        TOLMAR_SOFT_ASSERT(!"Wrong AreaType.");
}

Action::Action(const Action& other)
    : Vary(), mType(other.mType), mAreaType(other.mAreaType), mBaseValue(other.mBaseValue),
      mValue(other.mValue), mDelay(other.mDelay), mDuration(other.mDuration), mRadius(other.mRadius),
      mPure(other.mPure), mCrit(other.mCrit), mSecondWeapon(other.mSecondWeapon), mTimer(other.mTimer),
      mActionParams(other.mActionParams), mBattlefield(other.mBattlefield) {}

void Action::setValue(float value, bool alsoBase) {
    mValue = value;
    if (alsoBase)
        mBaseValue = value;
}

void Action::setFactionCoefs(float gb, float germany, float usa, float ussr) {
    if (!TOLMAR_SOFT_ASSERT(mType == Type::SimpleDamage))
        return;
    mFactionCoefs[0] = gb;
    mFactionCoefs[1] = germany;
    mFactionCoefs[2] = usa;
    mFactionCoefs[3] = ussr;
}

Ability* Action::getAbility() const {
    TOLMAR_SOFT_ASSERT(mActionParams.ability);
    return mActionParams.ability;
}

void Action::reset() {
    mBaseValue = mValue = mDelay = mDuration = mRadius = mTimer = 0;
    mPure = mCrit = mSecondWeapon = false;
    mAreaSingleTarget.target = nullptr;
    mCenterX = mCenterY = 0;
    mAreaSeveralTargets.targets.clear();
}

void Action::start(BattleUnit* unit, bool discard) {
    if (discard) {
        delete this;
        return;
    }
    if (mAreaType == AreaType::SingleTarget) {
        mAreaSingleTarget.target = unit;
    } else if (mAreaType == AreaType::Circle && unit) {
        mCenterX = unit->getX();
        mCenterY = unit->getY();
    } else {
        TOLMAR_SOFT_ASSERT(!"Wrong AreaType.");
    }
    _startArmed();
}

void Action::start(const Targets& targets, bool discard) {
    if (discard) {
        delete this;
        return;
    }
    if (mAreaType == AreaType::SeveralTargets)
        mAreaSeveralTargets.targets = targets;
    else if (mAreaType != AreaType::WholeSide)
        TOLMAR_SOFT_ASSERT(!"Wrong AreaType.");
    _startArmed();
}

void Action::_startArmed() {
    if (std::fabs(mDelay) < 0.001f || !mBattlefield) {
        _apply();
        delete this;
        return;
    }
    mTimer = mDelay;
    if (!mBattlefield->addVary(this, Battlefield::kBattleQueue))
        delete this;
}

bool Action::update(float step) {
    mTimer -= step;
    if (mTimer > 0)
        return true;
    _apply();
    return false;
}

void Action::_apply() {
    const Team enemy = opposite(mActionParams.team);
    switch (mAreaType) {
    case AreaType::SingleTarget:
        if (!TOLMAR_SOFT_ASSERT(mAreaSingleTarget.target != nullptr))
            return;
        if (!mAreaSingleTarget.target->isDead() || mType == Type::AbilityUsed)
            _applyTo(*mAreaSingleTarget.target);
        return;
    case AreaType::Circle: {
        if (!mBattlefield)
            return;
        std::vector<BattleUnit*> inside;
        for (BattleUnit* unit : mBattlefield->getUnits(enemy, -1, true)) {
            if (!unit->isDead() && distanceBetween(*unit, mCenterX, mCenterY) < mRadius)
                inside.push_back(unit);
        }
        if (mMaxTargets > 0) {
            std::stable_sort(inside.begin(), inside.end(), [this](const BattleUnit* a, const BattleUnit* b) {
                return distanceBetween(*a, mCenterX, mCenterY) < distanceBetween(*b, mCenterX, mCenterY);
            });
            if (inside.size() > mMaxTargets)
                inside.resize(mMaxTargets);
        }
        for (BattleUnit* unit : inside)
            _applyTo(*unit);
        return;
    }
    case AreaType::SeveralTargets:
        if (!TOLMAR_SOFT_ASSERT(!mAreaSeveralTargets.targets.empty()))
            return;
        for (BattleUnit* unit : mAreaSeveralTargets.targets) {
            if (!unit->isDead())
                _applyTo(*unit);
        }
        return;
    case AreaType::WholeSide:
        if (!mBattlefield)
            return;
        for (BattleUnit* unit : mBattlefield->getUnits(enemy, -1, false)) {
            if (!unit->isDead())
                _applyTo(*unit);
        }
        return;
    }
}

float Action::_counterFactor(const BattleUnit& unit) const {
    float factor = 1.0f;
    const BattleUnit* caster = mActionParams.caster;
    if (caster && caster->getUnit().isValid() && unit.getUnit().isValid())
        factor *=
            float(gameAPI::Unit::getFactionBonus(gameAPI::Unit::getFactionByName(caster->getUnit().getName()),
                                                 gameAPI::Unit::getFactionByName(unit.getUnit().getName())));
    if (caster && mBattlefield && mBattlefield->getBattleKind() == kZUL)
        factor *=
            zul_getDamageCoef(caster->getType(), unit.isHQ() ? gameAPI::Unit::Type::Num : unit.getType());
    return factor;
}

void Action::_applyTo(BattleUnit& unit) {
    if ((unit.isHQ() || unit.isHQGun()) && mType != Type::SimpleDamage)
        return;
    const float d = mDuration;
    float debuffTime = unit.getParamsLogic().getParams().mDebuffTime;
    if (std::fabs(debuffTime) < 0.001f)
        debuffTime = 0;
    const float extended = d < 0.001f ? d : d * (1 + debuffTime);
    const float signedDuration = mValue < 0 ? extended : d;
    const ActionParams& ap = mActionParams;
    const auto add = [&](ModifierType type, float value, float duration) {
        unit.addModifier(ap, type, duration, value);
    };
    const Params& base = unit.getParamsLogic().getBaseParams();
    const bool hasDamage = base.mDamage > 0 && base.mFireRate > 0;
    switch (mType) {
    case Type::SimpleDamage: {
        const gameAPI::Unit::Faction faction = unit.getUnit().isValid()
                                                   ? gameAPI::Unit::getFactionByName(unit.getUnit().getName())
                                                   : gameAPI::Unit::Faction::None;
        const float coef = faction == gameAPI::Unit::Faction::UnitedKingdom ? mFactionCoefs[0]
                           : faction == gameAPI::Unit::Faction::Germany     ? mFactionCoefs[1]
                           : faction == gameAPI::Unit::Faction::America     ? mFactionCoefs[2]
                                                                            : mFactionCoefs[3];
        unit.receiveDamage(0, &ap, mCrit, mSecondWeapon, false, mPure, mValue * coef * _counterFactor(unit));
        break;
    }
    case Type::AreaDamage:
        unit.receiveDamage(1, &ap, mCrit, false, false, mPure, mValue * _counterFactor(unit));
        break;
    case Type::FireDamage:
        if (d < 0.001f) {
            unit.receiveDamage(2, &ap, mCrit, false, false, false, mValue * _counterFactor(unit));
            if (!unit.isDead() && !(mBattlefield && mBattlefield->isFinished())) {
                const bool ok = ap.ability && ap.ability->hasFireStun();
                if (TOLMAR_SOFT_ASSERT(ok))
                    add(ModifierType::BlockHeal, 0, kFireStunSeconds);
            }
        } else {
            const gameAPI::AbilityType abilityType =
                ap.ability ? ap.ability->getType() : gameAPI::AbilityType::Num;
            if (TOLMAR_SOFT_ASSERT(abilityType == gameAPI::AbilityType::IncendiaryShell))
                add(ModifierType::IncendiaryShell, mValue * _counterFactor(unit), extended);
        }
        break;
    case Type::RepairHeal:
        add(ModifierType::RepairHealPercent, mValue, d);
        break;
    case Type::MedicalHelpHeal:
        add(ModifierType::MedicalHelpHealPercent, mValue, d);
        break;
    case Type::SimpleHeal:
        add(ModifierType::SimpleHeal, mValue, d);
        break;
    case Type::PurgeBuffs:
        add(ModifierType::RemoveBuffs, mValue, extended);
        break;
    case Type::PurgeDebuffs:
        add(ModifierType::RemoveDebuffs, mValue, d);
        break;
    case Type::Disorientation:
        add(ModifierType::ChangeTeam, 0, extended);
        break;
    case Type::ArmorChange:
        add(ModifierType::DecreaseAttributeArmor, mValue, signedDuration);
        break;
    case Type::AccuracyIncrease:
        add(ModifierType::IncreaseAttributeAccuracy, mValue, d);
        break;
    case Type::AccuracyChange:
        add(ModifierType::DecreaseAttributeAccuracy, mValue, signedDuration);
        break;
    case Type::DpsChange:
        add(ModifierType::DecreaseAttributeDPS, mValue, signedDuration);
        break;
    case Type::FireRateChange:
        add(ModifierType::DecreaseAttributeFireRate, mValue, signedDuration);
        break;
    case Type::OrderedShot:
        unit.setOrderedTarget(mValue);
        break;
    case Type::BlockAbilities:
        add(ModifierType::BlockAbilities, 0, extended);
        break;
    case Type::Stun:
        add(ModifierType::Stun, 0, extended);
        break;
    case Type::FireStun:
        add(ModifierType::BlockHeal, 0, extended);
        break;
    case Type::InstantKill:
        unit.receiveDamage(2, &ap, mCrit, false, true, false, std::numeric_limits<float>::infinity());
        break;
    case Type::DpsFrenzy:
        if (hasDamage)
            add(ModifierType::ChangeAttributeDPSFrenzy, mValue * 100 / (base.mDamage / base.mFireRate),
                signedDuration);
        break;
    case Type::DpsByFactionGB:
    case Type::DpsByFactionGermany:
    case Type::DpsByFactionUSA:
    case Type::DpsByFactionUSSR:
        if (hasDamage)
            add(ModifierType(int(ModifierType::ChangeAttributeDPSGB) + int(mType) -
                             int(Type::DpsByFactionGB)),
                mValue * 100 / (base.mDamage * base.mFireRate), signedDuration);
        break;
    case Type::ForcedTarget:
        add(ModifierType::RandomTarget, 0, extended);
        add(ModifierType::IgnoreTargetManipulatingAssist, 0, extended);
        break;
    case Type::DpsIncrease:
        add(ModifierType::MoraleIncreaseDPS, mValue, d);
        break;
    case Type::IncomingDamageIncrease:
        add(ModifierType::DemoralizationIncreaseIncomeDamage, mValue, extended);
        break;
    case Type::AbilityUsed:
        if (ap.caster)
            ap.caster->notifyAbilityUsed();
        break;
    case Type::CritRate:
        add(ModifierType::ChangeAttributeCritRateSharpshooting, mValue, d);
        break;
    case Type::DodgeAndArmor:
        add(ModifierType::ChangeAttributeDodgeAndArmor, mValue, d);
        break;
    case Type::Silence:
        add(ModifierType::BlockCommanderEnergy, 0, extended);
        break;
    case Type::Cleanse:
        unit.getParamsLogic().removeModifiers(false);
        break;
    case Type::CritChance:
        add(ModifierType::ChangeAttributeCritChanceVYX, mValue, d);
        break;
    case Type::CritCoef:
        add(ModifierType::ChangeAttributeCritCoefVYX, mValue, d);
        break;
    }
}

} // namespace battle::api
