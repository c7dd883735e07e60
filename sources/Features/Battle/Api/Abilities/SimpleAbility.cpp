#include "sources/Features/Battle/Api/Abilities/SimpleAbility.h"

#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cmath>

namespace battle::api {
namespace {

namespace AbilityCommon = gameAPI::AbilityCommon;
using T = gameAPI::AbilityType;
using AT = Action::Type;
using Area = Action::AreaType;

constexpr int kTriggerOnShot = 0;
constexpr int kTriggerSelf = 1;

} // namespace

bool SimpleAbility::init() {
    if (!BaseAbility::init())
        return false;
    if (AbilityCommon::isOrder(getType())) {
        mMode = Mode::OnShot;
        return true;
    }
    switch (AbilityCommon::getHitMode(getType())) {
    case kTriggerOnShot:
        mIgnoreDodge = getBoolParam("ignore_dodge");
        mMode = Mode::OnShot;
        return true;
    case kTriggerSelf:
        mMode = Mode::Self;
        return true;
    default:
        return false;
    }
}

float SimpleAbility::_casterDamage() const {
    return getOwner() ? float(getOwner()->getParamsLogic().getParams().mDamage) : 0.0f;
}

Action* SimpleAbility::_action(Action::Type type, Action::AreaType area) const {
    BattleUnit* owner = getOwner();
    const ActionParams params{owner, owner ? owner->getCurrentTeam() : Team::Both,
                              const_cast<SimpleAbility*>(this)};
    return new Action(getBattlefield(), params, type, area);
}

namespace {

// Appends one action of `ability` unless the use already holds 64.
Action* addAction(SimpleAbility::Actions& actions, Action* made, float value, float duration,
                  float delay = 0) {
    if (!actions.canAdd()) {
        TOLMAR_SOFT_ASSERT(!"SimpleAbility actions limit is reached, change it to std::vector");
        delete made;
        return nullptr;
    }
    made->setValue(value, true);
    made->setDuration(duration);
    made->setDelay(delay);
    actions.add(made);
    return made;
}

} // namespace

void SimpleAbility::_makeActions(Actions& actions) {
    const auto add = [&](AT type, float value, float duration, Area area = Area::SingleTarget) -> Action* {
        return addAction(actions, _action(type, area), value, duration);
    };
    const auto param = [this](const char* name) { return getParam(name); };
    switch (getType()) {
    case T::AirStrike: {
        const int bombs = std::max(clampedRound<int>(param("bomb_count")), 0);
        for (int i = 0; i < bombs; ++i) {
            if (Action* bomb =
                    add(AT::AreaDamage, param("bomb_dmg_%_from_caster_dps") * 0.01f * _casterDamage(), 0,
                        Area::Circle)) {
                bomb->setRadius(param("explosion_radius"));
                bomb->setDelay(float(i) * param("delay_between_bombs_sec"));
            }
        }
        break;
    }
    case T::Morale:
        add(AT::PurgeDebuffs, 0, param("duration_sec"));
        add(AT::DpsIncrease, param("bonus_dmg_%_from_dps_per_second"), param("duration_sec"));
        break;
    case T::Demoralization:
        add(AT::PurgeBuffs, 0, param("duration_sec"));
        add(AT::IncomingDamageIncrease, param("income_dmg_%_increase"), param("duration_sec"));
        break;
    case T::Propaganda:
        add(AT::Disorientation, 0, param("duration_sec"));
        break;
    case T::DoubleAttack:
        add(AT::OrderedShot, param("delay_between_attacks_sec"), 0);
        break;
    case T::PierceArmor:
        add(AT::ArmorChange, -param("armor_reduction_amount"), param("duration_sec"));
        break;
    case T::DamageWeapon:
        add(AT::DpsChange, -param("dps_reduction_%"), param("duration_sec"));
        break;
    case T::PoisonCloud: {
        const float duration = param("duration_sec");
        const int ticks = std::max(clampedTrunc<int>(2.0 * duration), 1);
        const float total = duration * (param("dmg_%_from_caster_dps_per_second") * 0.01f * _casterDamage());
        for (int i = 1; i <= ticks; ++i) {
            if (Action* tick = add(AT::FireDamage, total / float(ticks), 0, Area::Circle)) {
                tick->setRadius(param("cloud_radius"));
                tick->setDelay(float(i) * duration / float(ticks));
            }
        }
        break;
    }
    case T::Contusion:
        add(AT::FireRateChange, -param("fire_rate_reduction_%"), param("duration_sec"));
        break;
    case T::Repair:
        add(AT::RepairHeal, param("heal_%_from_max_hp"), param("healing_duration_sec"));
        break;
    case T::InjuryCommander:
        add(AT::BlockAbilities, 0, param("duration_sec"));
        break;
    case T::Stun:
        add(AT::Stun, 0, param("duration_sec"));
        break;
    case T::IncendiaryShell:
        add(AT::FireDamage,
            param("duration_sec") * (param("dmg_%_from_dps_per_second") * 0.01f * _casterDamage()),
            param("duration_sec"));
        add(AT::FireStun, 0, param("duration_sec"));
        break;
    case T::DamageSight:
        add(AT::AccuracyChange, -param("accuracy_reduction_amount"), param("duration_sec"));
        break;
    case T::Disorientation:
        add(AT::ForcedTarget, 0, param("duration_sec"));
        add(AT::FireRateChange, -param("fire_rate_reduction_%"), param("duration_sec"));
        break;
    default:
        break;
    }
}

void SimpleAbility::_makeOrderActions(Actions& actions, const AbilityCoefs& coefs, float d,
                                      float& actionTime) {
    const auto add = [&](AT type, Area area, float value, float duration, float delay) {
        return addAction(actions, _action(type, area), value, duration, delay);
    };
    const auto param = [this](const char* name) { return getParam(name); };
    // Ticks of `total` over `seconds`, twice a second and at least one.
    const auto ticks = [&](AT type, Area area, float total, float seconds, float radius) {
        const int n = std::max(clampedTrunc<int>(2.0 * seconds), 1);
        for (int i = 1; i <= n; ++i)
            if (Action* tick = add(type, area, total / float(n), 0, d + float(i) * seconds / float(n)))
                tick->setRadius(radius);
    };
    actionTime = 0;
    switch (getType()) {
    case T::PhosphorousBombTanks:
    case T::PhosphorousBombInfantry:
    case T::PhosphorousBombArtillery:
        actionTime = param("duration_sec") * coefs.time;
        ticks(AT::FireDamage, Area::Circle, param("damage") * coefs.dmg, actionTime, param("radius"));
        break;
    case T::Bomber:
    case T::MortarRound:
        add(AT::AreaDamage, Area::SeveralTargets, param("damage"), 0, d);
        break;
    case T::InspirationArtillery:
    case T::InspirationInfantry:
    case T::InspirationTanks:
        actionTime = param("duration_sec") * coefs.time;
        add(AT::SimpleHeal, Area::SeveralTargets, param("heal") * coefs.heal, actionTime, d);
        add(AT::Cleanse, Area::SeveralTargets, 0, 0, 0);
        break;
    case T::Restoration:
        actionTime = param("duration_sec");
        add(AT::SimpleHeal, Area::SeveralTargets, param("heal"), actionTime, d);
        break;
    case T::FrenzyArtillery:
    case T::FrenzyInfantry:
    case T::FrenzyTanks:
        actionTime = param("duration_sec") * coefs.time;
        add(AT::DpsFrenzy, Area::SeveralTargets, param("damage_increase") * coefs.buff, actionTime, d);
        break;
    case T::BattleExcellenceGb:
    case T::BattleExcellenceGermany:
    case T::BattleExcellenceUsa:
    case T::BattleExcellenceUssr: {
        actionTime = param("duration_sec");
        using F = gameAPI::Unit::Faction;
        const F faction = AbilityCommon::getTargetFaction(getType());
        const AT type = faction == F::UnitedKingdom ? AT::DpsByFactionGB
                        : faction == F::Germany     ? AT::DpsByFactionGermany
                        : faction == F::America     ? AT::DpsByFactionUSA
                        : faction == F::Ussr        ? AT::DpsByFactionUSSR
                                                    : AT::SimpleDamage;
        if (type != AT::SimpleDamage)
            add(type, Area::SeveralTargets, param("damage_increase"), actionTime, d);
        break;
    }
    case T::StunningBlowArtillery:
    case T::StunningBlowInfantry:
    case T::StunningBlowTanks:
        actionTime = param("duration_sec") * coefs.time;
        add(AT::AreaDamage, Area::SingleTarget, param("damage") * coefs.dmg, 0, d);
        add(AT::Stun, Area::SingleTarget, 0, actionTime, d);
        break;
    case T::AimedFireArtillery:
    case T::AimedFireInfantry:
    case T::AimedFireTanks:
        add(AT::AreaDamage, Area::SingleTarget, param("damage") * coefs.dmg, 0, d);
        break;
    case T::DeadlyStrike:
        add(AT::AreaDamage, Area::SingleTarget, param("damage"), 0, d);
        break;
    case T::Sharpshooting:
        actionTime = param("duration_sec");
        add(AT::AccuracyIncrease, Area::SeveralTargets, param("accuracy"), actionTime, d);
        add(AT::CritRate, Area::SeveralTargets, param("crit_chance"), actionTime, d);
        break;
    case T::Fortify:
        actionTime = param("duration_sec");
        add(AT::DodgeAndArmor, Area::SeveralTargets, param("dodge_and_armor_bonus"), actionTime, d);
        break;
    case T::SupressiveFire:
        actionTime = param("duration_sec");
        ticks(AT::AreaDamage, Area::WholeSide, param("damage"), actionTime, 0);
        break;
    case T::RadioInterference:
        actionTime = param("duration_sec");
        add(AT::AreaDamage, Area::WholeSide, param("damage"), 0, d);
        add(AT::Silence, Area::WholeSide, 0, actionTime, d);
        break;
    case T::VyxAbilityRocketStrike: {
        const float base = getBattlefield() ? float(getBattlefield()->vyx_getSpellDamageBase()) : 0.0f;
        for (int i = 1; i <= 3; ++i)
            add(AT::AreaDamage, Area::SeveralTargets, base * param("dmg") / 3, 0, 0.5f * float(i));
        break;
    }
    case T::VyxAbilityHeal:
        actionTime = param("duration");
        add(AT::RepairHeal, Area::SeveralTargets, param("hps"), actionTime, d);
        break;
    case T::VyxAbilityMorale:
        actionTime = param("duration");
        add(AT::PurgeDebuffs, Area::SeveralTargets, 0, actionTime, 0);
        add(AT::CritChance, Area::SeveralTargets, param("crit_chance_modifier"), actionTime, d);
        add(AT::CritCoef, Area::SeveralTargets, param("crit_coef_modifier"), actionTime, d);
        break;
    case T::VyxAbilityPropaganda:
        add(AT::Disorientation, Area::SeveralTargets, 0, param("duration"), 0);
        break;
    case T::VyxAbilityPierceArmor:
        add(AT::ArmorChange, Area::SeveralTargets, -param("armor_reduction"), param("duration"), 0);
        break;
    default:
        break;
    }
}

void SimpleAbility::applyOrder(const Targets& targets, const AbilityCoefs& coefs, bool pausesForShow,
                               Positions& affectedPositions) {
    const gameAPI::AbilityType mType = getType();
    TOLMAR_SOFT_ASSERT(AbilityCommon::isOrder(mType));
    for (const BattleUnit* target : targets) {
        if (!TOLMAR_SOFT_ASSERT(affectedPositions.canAdd()))
            break;
        affectedPositions.add({target->getX(), target->getY()});
    }
    const float showDelay = AbilityCommon::getActionTime(mType);
    Actions actions;
    float actionTime = 0;
    _makeOrderActions(actions, coefs, pausesForShow ? 0.001f : showDelay, actionTime);
    const float s = pausesForShow ? showDelay : 0.0f;
    const bool leftTeam = getOwner() && getOwner()->getTeam() == Team::Left;
    switch (int(AbilityCommon::getTypeOfAction(mType))) {
    case 6:
        if (mType != T::MortarRound && mType != T::VyxAbilityRocketStrike &&
            mType != T::VyxAbilityPropaganda && mType != T::VyxAbilityPierceArmor)
            TOLMAR_SOFT_ASSERT(actionTime > .0f);
        if (TOLMAR_SOFT_ASSERT(!targets.empty()))
            _tell([&](Listener& listener) {
                listener.onStartOrderSeveralTargets(targets, leftTeam, actionTime, s);
            });
        break;
    case 5:
        if (mType != T::Bomber)
            TOLMAR_SOFT_ASSERT(actionTime > .0f);
        _tell([&](Listener& listener) { listener.onStartOrder(leftTeam, actionTime, s); });
        break;
    case 4:
        if (TOLMAR_SOFT_ASSERT(!targets.empty()))
            _tell([&](Listener& listener) {
                listener.onStartOrderSingleTarget(targets[0], leftTeam, actionTime, s);
            });
        break;
    default:
        TOLMAR_SOFT_ASSERT(!"Error");
        break;
    }
    const bool several = AbilityCommon::isGroupAction(mType);
    for (Action* action : actions) {
        if (several) {
            action->start(targets, false);
            continue;
        }
        // Each target but the last gets a copy.
        for (unsigned i = 0; i < targets.size(); ++i)
            (i + 1 < targets.size() ? new Action(*action) : action)->start(targets[i], false);
        if (targets.empty())
            delete action;
    }
}

bool SimpleAbility::applyToMainShot(Bullet& bullet) {
    if (mMode == Mode::NotInitialised || !getOwner())
        return false;
    Actions actions;
    _makeActions(actions);
    BattleUnit& owner = *getOwner();
    if (mMode == Mode::OnShot) {
        for (Action* action : actions) {
            if (mIgnoreDodge)
                bullet.setIgnoreDodge(true);
            bullet.addAction(action);
        }
        if (!AbilityCommon::isOrder(getType()))
            bullet.addAction(_action(AT::AbilityUsed));
        return true;
    }
    float lastDuration = 0;
    for (Action* action : actions) {
        lastDuration = action->getDuration();
        action->start(&owner, false);
    }
    const AbilityCommon::TypeOfAction typeOfAction = AbilityCommon::getTypeOfAction(getType());
    if (typeOfAction == AbilityCommon::TypeOfAction::Type0) {
        if (!actions.empty())
            _tell([&](Listener& listener) { listener.onStartAbility(&owner, lastDuration); });
    } else {
        TOLMAR_SOFT_ASSERT(typeOfAction == AbilityCommon::TypeOfAction::OnStartAbilityDebug);
        _tell([&](Listener& listener) { listener.onStartAbilityDebug(&owner); });
    }
    owner.notifyAbilityUsed();
    return true;
}

} // namespace battle::api
