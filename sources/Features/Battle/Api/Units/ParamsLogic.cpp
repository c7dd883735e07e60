#include "sources/Features/Battle/Api/Units/ParamsLogic.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace battle::api {
namespace {

using Attribute = gameAPI::Unit::Attribute;
using Name = gameAPI::Unit::Name;

constexpr int kVYX = 3;
constexpr int kQOR = 1;
constexpr unsigned kBattleConfig = 10;
constexpr unsigned kExperimentsConfig = 27;

ParamsLogic::TypeCoefs& typeCoefTable() {
    static ParamsLogic::TypeCoefs table;
    return table;
}

bool isNamed(Name name, const char* text) {
    const char* own = gameAPI::Unit::nameToString(name);
    return own && std::string(own) == text;
}

// The first of the paths that exists under the experiments config: each but
// the last overrides those after it for one unit or type, and most units have
// no override.
plist::Elem experiment(std::initializer_list<std::string> paths) {
    const plist::Elem root = remoteConfig(kExperimentsConfig);
    size_t left = paths.size();
    for (const std::string& path : paths) {
        std::optional<config::OptionalKeys> optional;
        if (--left > 0)
            optional.emplace();
        const plist::Elem elem = root.getElemByPath(path.c_str());
        if (elem.isValid())
            return elem;
    }
    return {};
}

// A type's coefficient in a table of the experiments config; a unit without
// a type (the headquarters) has none.
float typeCoefficient(const std::string& table, const std::string& typeName) {
    return typeName.empty() ? 1.0f : experiment({table + "." + typeName}).getFloat(1);
}

// A unit's own number in place of its type's or its record's, if it has one.
plist::Elem unitOverride(const std::string& path) {
    const config::OptionalKeys optional;
    return remoteConfig(kExperimentsConfig).getElemByPath(path.c_str());
}

bool isOneOf(ModifierType type, std::initializer_list<ModifierType> set) {
    return std::find(set.begin(), set.end(), type) != set.end();
}

const char* teamName(Team team) {
    return team == Team::Left ? "Left" : "Right";
}

} // namespace

ParamsLogic::ParamsLogic(Team team) {
    mBaseParams.mTeam = team;
    mParams = mBaseParams;
}

ParamsLogic::ParamsLogic(BattleUnit* unit, Team team, const gameAPI::Unit& record) : mUnit(unit) {
    const Battlefield* field = unit ? unit->getBattlefield() : nullptr;
    if (record.isValid())
        _fillFromRecord(record, field ? field->getBattleKind() : 0,
                        field ? field->getTypeCoefs() : getTypeCoefs());
    mBaseParams.mTeam = team;
    mParams = mBaseParams;
}

ParamsLogic::~ParamsLogic() {
    for (Modifier* modifier : mModifiers)
        delete modifier;
    mModifiers.clear();
}

void ParamsLogic::_fillFromRecord(const gameAPI::Unit& record, int battleKind, const TypeCoefs& typeCoefs) {
    mName = record.getName();
    mType = gameAPI::Unit::getTypeByName(mName);
    const auto attr = [&record](Attribute attribute) { return record.getAttribute(attribute, 0, false); };
    Params& p = mBaseParams;
    p.mDistMin = clampedTrunc<uint32_t>(attr(Attribute::DistMin));
    p.mDistMax = clampedTrunc<uint32_t>(attr(Attribute::DistMax));
    p.mBulletSpeed = float(attr(Attribute::BulletSpeed));
    p.mInitialHealth = clampedTrunc<int32_t>(attr(Attribute::Hp));
    p.mFireRate = float(attr(Attribute::FireRate));
    p.mSecondDistance = clampedTrunc<uint32_t>(attr(Attribute::AttackDistanceSecondary));
    p.mSecondFireRate = float(attr(Attribute::FireRate2));
    p.mSpeed = float(attr(Attribute::Speed));

    const char* name = gameAPI::Unit::nameToString(mName);
    const std::string unitName = name ? name : "";
    const char* typeText = gameAPI::Unit::isValidType(mType) ? gameAPI::Unit::typeToString(mType) : "";
    const std::string typeName = typeText ? typeText : "";
    const plist::Elem unitCoefs = unitOverride("vyx.coef_hp_dps_by_unit." + unitName);
    if (battleKind == kVYX) {
        if (!isNamed(mName, "barricade") && !isNamed(mName, "hq_sniper") &&
            !isNamed(mName, "hq_machinegun")) {
            p.mSpeed = experiment({"vyx.bonus.units_speeds." + unitName, "vyx.bonus.units_speeds." + typeName,
                                   "vyx.bonus.units_speed"})
                           .getFloat(9);
            const plist::Elem distance = unitOverride("vyx.bonus.units_distances." + unitName);
            if (distance.isValid()) {
                const float d = distance.getFloat(float(p.mDistMin));
                p.mDistMin = clampedTrunc<uint32_t>(d * 0.97f);
                p.mDistMax = clampedTrunc<uint32_t>(d * 1.03f);
            }
            const plist::Elem second = unitOverride("vyx.bonus.units_distances_secondary." + unitName);
            if (second.isValid())
                p.mSecondDistance = uint32_t(std::max(second.getInt(0), 0));
        }
        const float c = unitCoefs.isValid() ? unitCoefs.getElem("hp").getFloat(1)
                                            : typeCoefficient("vyx.bonus.hp_coeffs", typeName);
        p.mInitialHealth = clampedTrunc<int32_t>(attr(Attribute::Hp) * double(c));
    }

    p.mAccTime = float(attr(Attribute::AccTime));
    p.mDecTime = float(attr(Attribute::DecTime));
    p.mCritChance = float(attr(Attribute::CritChance)) * 0.01f;
    p.mCritCoef = float(attr(Attribute::CritCoef));
    p.mAccuracy = clampedTrunc<int32_t>(attr(Attribute::Accuracy));
    p.mArmor = clampedTrunc<int32_t>(attr(Attribute::Armor));
    p.mDodge = clampedTrunc<int32_t>(attr(Attribute::Dodge));
    p.mDodgeInfantry = clampedTrunc<int32_t>(attr(Attribute::DodgeInfantry));
    p.mDodgeVehicle = clampedTrunc<int32_t>(attr(Attribute::DodgeVehicle));
    p.mAccuracyInfantry = clampedTrunc<int32_t>(attr(Attribute::AccuracyInfantry));
    p.mAccuracyVehicle = clampedTrunc<int32_t>(attr(Attribute::AccuracyVehicle));
    p.mHpRestore = clampedTrunc<int32_t>(attr(Attribute::HpRestore));

    float damageFactor = 1;
    if (battleKind == kVYX)
        damageFactor = unitCoefs.isValid() ? unitCoefs.getElem("dps").getFloat(1)
                                           : typeCoefficient("vyx.bonus.damage_coeffs", typeName);
    else if (battleKind == kQOR)
        damageFactor = typeCoefficient("trench_assault.damage_coefs", typeName);
    if (p.mFireRate > 0)
        p.mDamage = damageFactor * float(attr(Attribute::Dps)) / p.mFireRate;
    if (p.mSecondFireRate > 0)
        p.mSecondDamage = damageFactor * float(attr(Attribute::DpsSecondary)) / p.mSecondFireRate;

    const plist::Elem battle = remoteConfig(kBattleConfig);
    mHpRestoreDecreaseTime = battle.getElem("hp_restore_decrease_time").getFloat(0);
    mHpRestoreDecreaseCoef = battle.getElem("hp_restore_decrease_coef").getFloat(1);

    if (gameAPI::Unit::isValidType(mType)) {
        const TypeCoef& coef = typeCoefs[size_t(mType)];
        if (coef.speed > 0)
            p.mSpeed *= coef.speed;
        if (coef.dist > 0) {
            p.mDistMin = clampedTrunc<uint32_t>(double(p.mDistMin) * coef.dist);
            p.mDistMax = clampedTrunc<uint32_t>(double(p.mDistMax) * coef.dist);
        }
    }
}

std::string ParamsLogic::getDescription() const {
    return std::string("Team: ") + teamName(mBaseParams.mTeam);
}

void ParamsLogic::scale(float healthFactor, float damageFactor, float atkSpeedCoef) {
    mBaseParams.mInitialHealth =
        clampedTrunc<int32_t>(double(int32_t(mBaseParams.mInitialHealth)) * healthFactor);
    mBaseParams.mDamage *= damageFactor;
    mBaseParams.mSecondDamage *= damageFactor;
    mBaseParams.mHpRestore = clampedTrunc<int32_t>(double(int32_t(mBaseParams.mHpRestore)) * healthFactor);
    TOLMAR_SOFT_ASSERT(atkSpeedCoef >= 1.f);
    if (atkSpeedCoef > 1.f)
        mBaseParams.mFireRate *= atkSpeedCoef;
}

void ParamsLogic::setDps(float dps) {
    if (mBaseParams.mFireRate > 0)
        mBaseParams.mDamage = dps / mBaseParams.mFireRate;
    if (mBaseParams.mSecondFireRate > 0)
        mBaseParams.mSecondDamage = dps / mBaseParams.mSecondFireRate;
}

void ParamsLogic::setTeamSwitched(bool switched) {
    const Team base = mBaseParams.mTeam;
    if (!switched)
        mParams.mTeam = base;
    else
        mParams.mTeam = base == Team::Left ? Team::Right : base == Team::Right ? Team::Left : Team::Both;
}

void ParamsLogic::raiseIncomingDamageIncrease(float percent) {
    mParams.mIncomingDamageIncrease = std::max(mParams.mIncomingDamageIncrease, percent);
}

void ParamsLogic::changeAttribute(Attribute attribute, float v) {
    Params& p = mParams;
    const auto addRounded = [v](Masked<int32_t>& field) { field += clampedRound<int32_t>(v); };
    switch (attribute) {
    case Attribute::Dps:
        if (v < 0) {
            p.mDamage *= 1 + v / 100;
            p.mSecondDamage *= 1 + v / 100;
        } else {
            p.mDamage += mBaseParams.mDamage * v / 100;
            p.mSecondDamage += mBaseParams.mSecondDamage * v / 100;
        }
        break;
    case Attribute::Armor:
        addRounded(p.mArmor);
        break;
    case Attribute::Dodge:
        addRounded(p.mDodge);
        break;
    case Attribute::Accuracy:
        addRounded(p.mAccuracy);
        break;
    case Attribute::CritChance:
        p.mCritChance += v * 0.01f;
        break;
    case Attribute::CritCoef:
        p.mCritCoef += v;
        break;
    case Attribute::HpRestore:
        p.mHpRestore = clampedTrunc<int32_t>((double(v) + 1) * int32_t(p.mHpRestore));
        break;
    case Attribute::FireRate:
        p.mFireRate += mBaseParams.mFireRate * v / 100;
        p.mSecondFireRate += mBaseParams.mSecondFireRate * v / 100;
        break;
    case Attribute::Luck:
        p.mLuck += v * 0.01f;
        break;
    case Attribute::DebuffTime:
        p.mDebuffTime -= v * 0.01f;
        break;
    case Attribute::DPSCoefGB:
        p.mDpsCoefGB += v * 0.01f;
        break;
    case Attribute::DPSCoefGermany:
        p.mDpsCoefGermany += v * 0.01f;
        break;
    case Attribute::DPSCoefUSA:
        p.mDpsCoefUSA += v * 0.01f;
        break;
    case Attribute::DPSCoefUSSR:
        p.mDpsCoefUSSR += v * 0.01f;
        break;
    default:
        break;
    }
}

void ParamsLogic::applyCommanderBonuses(const std::vector<std::shared_ptr<gameAPI::Commander>>& commanders) {
    float hp = 0, dps = 0, secondary = 0;
    for (const auto& commander : commanders) {
        if (!commander || gameAPI::Commander::getSpecialization(commander->getName()) != mType)
            continue;
        hp += commander->getAttributeValue(Attribute::Hp, 0);
        dps += commander->getAttributeValue(Attribute::Dps, 0);
        secondary += commander->getAttributeValue(Attribute::DpsSecondary, 0);
    }
    mBaseParams.mInitialHealth += clampedTrunc<int32_t>(hp);
    if (isNamed(mName, "barricade"))
        return;
    if (TOLMAR_SOFT_ASSERT_MSG(mBaseParams.mFireRate > .0f, "%s", getDescription().c_str()))
        mBaseParams.mDamage += dps / mBaseParams.mFireRate;
    // Most units have no second weapon, and so take nothing for it.
    if (mBaseParams.mSecondFireRate > .0f)
        mBaseParams.mSecondDamage += secondary / mBaseParams.mSecondFireRate;
}

bool ParamsLogic::applyGains(const std::vector<gameAPI::Gain>& gains) {
    if (mBaseParams.mTeam != Team::Left)
        return false;
    double sum[9] = {};
    for (const gameAPI::Gain& gain : gains) {
        if (gain.getBonusType() != gameAPI::Gain::BonusType::Parameters || !gainApplies(gain, mName))
            continue;
        const int attribute = int(gain.getParameter());
        if (attribute < 0 || attribute > 8)
            continue;
        const bool integer = attribute == int(Attribute::Armor) || attribute == int(Attribute::Dodge) ||
                             attribute == int(Attribute::Accuracy);
        sum[attribute] += integer ? double(clampedTrunc<int32_t>(gain.getValue())) : double(gain.getValue());
    }
    Params& p = mBaseParams;
    p.mInitialHealth += clampedTrunc<int32_t>(sum[0] * int32_t(p.mInitialHealth) * 0.01);
    p.mDamage += float(sum[1] * p.mDamage * 0.01);
    p.mSecondDamage += float(sum[2] * p.mSecondDamage * 0.01);
    p.mArmor += clampedTrunc<int32_t>(sum[3]);
    p.mCritChance += float(sum[4] * 0.01);
    p.mCritCoef += float(sum[5]);
    p.mHpRestore += clampedTrunc<int32_t>(sum[6] * int32_t(p.mHpRestore));
    p.mDodge += clampedTrunc<int32_t>(sum[7]);
    p.mAccuracy += clampedTrunc<int32_t>(sum[8]);
    return true;
}

bool gainApplies(const gameAPI::Gain& gain, gameAPI::Unit::Name name) {
    switch (gain.getPurpose()) {
    case gameAPI::Gain::Purpose::All:
        return true;
    case gameAPI::Gain::Purpose::Faction:
        return uint32_t(gameAPI::Unit::getFactionByName(name)) == gain.getTarget();
    case gameAPI::Gain::Purpose::UnitClass:
        return uint32_t(gameAPI::Unit::getTypeByName(name)) == gain.getTarget();
    case gameAPI::Gain::Purpose::UnitType:
        return uint32_t(name) == gain.getTarget();
    default:
        return false;
    }
}

void ParamsLogic::onDamaged(int kind) {
    if (kind >= 0 && kind <= 2)
        mHpRestoreDecreaseTimer = mHpRestoreDecreaseTime;
}

void ParamsLogic::setStaticLongRange() {
    if (!BATTLE_FAIL_TO(mBaseParams.mTeam == Team::Left))
        return;
    mBaseParams.mDistMin = mBaseParams.mDistMax = 10000;
    mBaseParams.mSecondDistance = 0;
    mBaseParams.mSpeed = 0;
}

void ParamsLogic::tick(float step) {
    if (mHpRestoreDecreaseTimer > 0)
        mHpRestoreDecreaseTimer = std::max(0.0f, mHpRestoreDecreaseTimer - step);
    for (unsigned i = 0; i < mModifiers.size();) {
        Modifier* modifier = mModifiers[i];
        modifier->update(step);
        if (!modifier->isExpired()) {
            ++i;
            continue;
        }
        modifier->onRemove(*this);
        delete modifier;
        mModifiers.removeAt(i, false);
    }
}

void ParamsLogic::recompute() {
    if (mUnit && mUnit->isDead())
        return;
    mParams = mBaseParams;
    mRandomTargeting = false;
    std::stable_sort(mModifiers.begin(), mModifiers.end(), [](const Modifier* a, const Modifier* b) {
        const auto ignoring = [](const Modifier* m) { return int(m->getType()) <= 1; };
        const auto removing = [](const Modifier* m) {
            return m->getType() == ModifierType::RemoveBuffs || m->getType() == ModifierType::RemoveDebuffs;
        };
        if (ignoring(a) && ignoring(b))
            return a->getTime() > b->getTime();
        if (removing(a) && removing(b))
            return a->getTime() < b->getTime();
        return int(a->getType()) < int(b->getType());
    });
    for (unsigned i = 0; i < mModifiers.size(); ++i) {
        if (mModifiers[i]->preApply(*this))
            i = unsigned(-1);
    }
    _buildGroups();
    // Applying may remove modifiers (remove-buffs), so walk by index.
    for (unsigned i = 0; i < mModifiers.size(); ++i)
        mModifiers[i]->apply(*this);
    Params& p = mParams;
    p.mDamage = std::max(float(p.mDamage), 0.0f);
    p.mFireRate = std::max(float(p.mFireRate), 0.01f);
    p.mSecondFireRate = std::max(float(p.mSecondFireRate), 0.01f);
    p.mDodge = std::max(int32_t(p.mDodge), 0);
    if (mHpRestoreDecreaseTimer > 0 && p.mHpRestore > 0)
        p.mHpRestore = clampedTrunc<int32_t>(double(mHpRestoreDecreaseCoef) * int32_t(p.mHpRestore));
}

void ParamsLogic::_buildGroups() {
    mGroups.clear();
    for (const Modifier* modifier : mModifiers) {
        if (modifier->isSkipped())
            continue;
        auto it = std::find_if(mGroups.begin(), mGroups.end(),
                               [modifier](const ModifierGroup& g) { return g.type == modifier->getType(); });
        if (it == mGroups.end()) {
            TOLMAR_ASSERT(mGroups.canAdd());
            ModifierGroup& group = mGroups.pushBack();
            group.type = modifier->getType();
            group.abilityType = modifier->getAbility() ? int(modifier->getAbility()->getType()) : 61;
            it = &group;
        }
        ++it->count;
    }
    if (mUnit)
        mUnit->notifyModifiersChanged(mGroups);
}

Modifier* ParamsLogic::_findOfType(ModifierType type) const {
    for (Modifier* modifier : mModifiers) {
        if (modifier->getType() == type)
            return modifier;
    }
    return nullptr;
}

bool ParamsLogic::_append(Modifier* modifier) {
    if (!TOLMAR_SOFT_ASSERT_MSG(mModifiers.canAdd(), "%s", getDescription().c_str())) {
        delete modifier;
        return false;
    }
    mModifiers.add(modifier);
    return true;
}

void ParamsLogic::addModifier(const ActionParams& ap, ModifierType type, float d, float v, float time) {
    using T = ModifierType;
    if (!mParams.mBuffsAllowed && isBuff(type, v) && type != T::RemoveDebuffs && type != T::MoraleIncreaseDPS)
        return;
    if (!mParams.mDebuffsAllowed && isDebuff(type, v) && type != T::DemoralizationIncreaseIncomeDamage &&
        type != T::RemoveBuffs)
        return;
    Modifier* same = _findOfType(type);
    if (type == T::IgnoreTargetManipulatingAssist || type == T::IgnoreTargetManipulatingDisorientation) {
        if (same) {
            same->setDuration(std::max(same->getDuration(), d));
            return;
        }
    } else if (isOneOf(type,
                       {T::DemoralizationIncreaseIncomeDamage, T::DecreaseAttributeArmor,
                        T::IncreaseAttributeAccuracy, T::DecreaseAttributeAccuracy, T::DecreaseAttributeDPS,
                        T::ChangeAttributeDPSFrenzy, T::DecreaseAttributeFireRate, T::IncreaseCritCoef,
                        T::MoraleIncreaseDPS, T::ChangeAttributeDPSGB, T::ChangeAttributeDPSGermany,
                        T::ChangeAttributeDPSUSA, T::ChangeAttributeDPSUSSR,
                        T::ChangeAttributeCritRateSharpshooting, T::ChangeAttributeDodgeAndArmor,
                        T::ChangeAttributeCritChanceVYX, T::ChangeAttributeCritCoefVYX})) {
        if (same) {
            same->setDuration(std::max(same->getDuration(), d));
            const bool keepLower = isOneOf(type, {T::DecreaseAttributeArmor, T::DecreaseAttributeAccuracy,
                                                  T::DecreaseAttributeDPS, T::DecreaseAttributeFireRate});
            same->setValue(keepLower ? std::min(same->getValue(), v) : std::max(same->getValue(), v));
            return;
        }
    } else if (isOneOf(type, {T::RepairHealPercent, T::MedicalHelpHealPercent, T::SimpleHeal,
                              T::IncendiaryShell})) {
        if (!TOLMAR_SOFT_ASSERT(ap.ability))
            return;
        if (same) {
            static_cast<ModifierOverTime*>(same)->merge(d, v);
            return;
        }
        _append(new ModifierOverTime(ap, ap.ability, type, d, v, time));
        return;
    }
    _append(new Modifier(ap.ability, type, d, v, time));
}

void ParamsLogic::addAuraModifier(const void* source, ModifierType type, float value, float time) {
    if (!TOLMAR_SOFT_ASSERT_MSG(type >= ModifierType::AuraHPRestore && type <= ModifierType::AuraDebuffTime,
                                "%s", getDescription().c_str()))
        return;
    TOLMAR_ASSERT(mModifiers.canAdd());
    mModifiers.add(new Modifier(source, type, value, time));
}

void ParamsLogic::addAuraModifier(ModifierType type, float value, float time) {
    addAuraModifier(nullptr, type, value, time);
}

void ParamsLogic::removeAurasOf(const void* source) {
    for (unsigned i = 0; i < mModifiers.size();) {
        if (mModifiers[i]->getSource() == source && mModifiers[i]->isPermanent()) {
            delete mModifiers[i];
            mModifiers.removeAt(i, true);
        } else {
            ++i;
        }
    }
}

bool ParamsLogic::removeModifiers(bool buffs) {
    (buffs ? mParams.mBuffsAllowed : mParams.mDebuffsAllowed) = false;
    bool removed = false;
    for (unsigned i = 0; i < mModifiers.size();) {
        Modifier* modifier = mModifiers[i];
        if (buffs ? isBuff(modifier->getType(), modifier->getValue())
                  : isDebuff(modifier->getType(), modifier->getValue())) {
            modifier->onRemove(*this);
            delete modifier;
            mModifiers.removeAt(i, true);
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

float ParamsLogic::dodgeChance(float points) {
    return points > 0 ? points * 0.0029f / (points * 0.0035f + 3) : 0.0f;
}

float ParamsLogic::armorReduction(float points) {
    return points > 0 ? points * 0.0052f / (points * 0.0048f + 4) : 0.0f;
}

void ParamsLogic::setTypeCoefs(gameAPI::Unit::Type type, float speedFactor, float distFactor) {
    if (!VANTOR_CHECK_ENUM(Type, type, 3))
        return;
    typeCoefTable()[size_t(type)] = {speedFactor, distFactor};
}

const ParamsLogic::TypeCoefs& ParamsLogic::getTypeCoefs() {
    return typeCoefTable();
}

} // namespace battle::api
