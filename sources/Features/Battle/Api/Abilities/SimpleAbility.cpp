#include "sources/Features/Battle/Api/Abilities/SimpleAbility.h"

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

void SimpleAbility::_makeActions(Actions& actions) {
    const auto add = [&](AT type, float value, float duration, Area area = Area::SingleTarget) -> Action* {
        if (!actions.canAdd()) {
            TOLMAR_SOFT_ASSERT(!"SimpleAbility actions limit is reached, change it to std::vector");
            return nullptr;
        }
        Action* action = _action(type, area);
        action->setValue(value, true);
        action->setDuration(duration);
        actions.add(action);
        return action;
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
