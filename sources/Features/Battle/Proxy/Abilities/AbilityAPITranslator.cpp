#include "sources/Features/Battle/Proxy/Abilities/AbilityAPITranslator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Actions/Action.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <algorithm>
#include <cmath>

namespace battle::proxy {
namespace {

using gameAPI::AbilityType;

int uidOf(const api::BattleUnit* unit) {
    return unit ? unit->getUID() : 0;
}

bool isOfType(const api::Action* action, AbilityType type) {
    const api::Ability* ability = action ? action->getActionParams().ability : nullptr;
    return ability && ability->getType() == type;
}

// The first of the bullet's actions that belongs to an ability of `type`.
const api::Action* firstActionOf(const api::Bullet& bullet, AbilityType type) {
    for (unsigned i = 0; i < bullet.getActionCount(); ++i) {
        if (isOfType(bullet.getAction(i), type))
            return bullet.getAction(i);
    }
    return nullptr;
}

} // namespace

ShotRecord shotRecord(const api::Bullet& bullet) {
    ShotRecord shot;
    shot.shooterId = uidOf(bullet.getShooter());
    shot.targetId = uidOf(bullet.getTarget());
    shot.secondWeapon = bullet.isSecondWeapon();
    shot.flightDuration = bullet.getFlightDuration();
    shot.dodged = bullet.isDodged();
    return shot;
}

AbilityAPITranslator::AbilityAPITranslator(api::Ability& ability)
    : AbilityTranslator(uint32_t(ability.getUid())), mAbility(ability) {}

AbilityAPITranslator::~AbilityAPITranslator() {
    if (!mAbilityGone && mAbility.getListener() == this)
        mAbility.setListener(nullptr);
}

BattleEvent AbilityAPITranslator::_event(BattleEvent::Type type) const {
    api::Battlefield* field = mAbility.getBattlefield();
    return BattleEvent(type, int32_t(mUID), uidOf(mAbility.getOwner()),
                       field ? field->getBattleTime() : 0.0f);
}

void AbilityAPITranslator::_emit(const BattleEvent& event) {
    if (mListener)
        mListener->onBattleEvent(event);
    if (api::Battlefield* field = mAbility.getBattlefield())
        field->getBattleLog().onEvent(event);
}

void AbilityAPITranslator::announce() {
    BattleEvent event = _event(BattleEvent::AbilityCreated);
    event.set<int32_t>(16, int32_t(mAbility.getType()));
    _emit(event);
}

void AbilityAPITranslator::onApplyAbilityRicochet(api::Bullet* first, api::Bullet* second) {
    if (!first || !second)
        return;
    const api::Bullet& additionalBullet = *second;
    if (!TOLMAR_SOFT_ASSERT(additionalBullet.getSpeed() > .0f))
        return;
    BattleEvent event = _event(BattleEvent::AbilityRicochet);
    event.set(16, shotRecord(*first));
    ShotRecord bounced;
    bounced.shooterId = uidOf(second->getShooter());
    bounced.targetId = uidOf(second->getTarget());
    const api::BattleUnit* from = first->getTarget();
    const api::BattleUnit* to = second->getTarget();
    if (from && to)
        bounced.flightDuration =
            std::hypot(to->getX() - from->getX(), to->getY() - from->getY()) / second->getSpeed();
    event.set(104, bounced);
    _emit(event);
}

void AbilityAPITranslator::onStartAbility(api::BattleUnit* caster, float duration) {
    BattleEvent event = _event(BattleEvent::AbilityStartWithDuration);
    event.set<int32_t>(16, uidOf(caster));
    event.set<float>(20, duration);
    _emit(event);
}

void AbilityAPITranslator::onLastOrder(api::BattleUnit* unit, int bombs, float firstDelay, float lastDelay,
                                       float radius) {
    BattleEvent event = _event(BattleEvent::AbilityLastOrder);
    event.set<int32_t>(16, uidOf(unit));
    event.set<float>(20, firstDelay);
    event.set<float>(24, lastDelay);
    event.set<int32_t>(28, bombs);
    event.set<float>(32, radius);
    _emit(event);
}

void AbilityAPITranslator::onDogRun(EventPoint from, EventPoint to, float speed) {
    BattleEvent event = _event(BattleEvent::AbilityDogRun);
    event.set(16, from);
    event.set(24, to);
    event.set<float>(32, speed);
    _emit(event);
}

void AbilityAPITranslator::onMedicalHelp(api::BattleUnit* healed) {
    BattleEvent event = _event(BattleEvent::AbilityDogHeal);
    event.set<int32_t>(16, uidOf(healed));
    _emit(event);
}

void AbilityAPITranslator::onBarricade(api::BattleUnit* barricade) {
    BattleEvent event = _event(BattleEvent::AbilityBarricade);
    event.set<int32_t>(16, uidOf(barricade));
    _emit(event);
}

void AbilityAPITranslator::onStartAbilityDebug(api::BattleUnit* caster) {
    BattleEvent event = _event(BattleEvent::AbilityStart);
    event.set<int32_t>(16, uidOf(caster));
    _emit(event);
}

void AbilityAPITranslator::_delays(const api::Bullet& bullet, int& count, float& largest) const {
    count = 0;
    largest = -1;
    for (unsigned i = 0; i < bullet.getActionCount(); ++i) {
        const api::Action* action = bullet.getAction(i);
        if (!isOfType(action, mAbility.getType()))
            continue;
        ++count;
        largest = std::max(largest, action->getDelay());
    }
}

void AbilityAPITranslator::onBulletHit(api::Bullet* bullet, bool missed) {
    if (!bullet || missed)
        return;
    const AbilityType type = mAbility.getType();
    auto timed = [&](BattleEvent::Type kind, float value, int count) {
        BattleEvent event = _event(kind);
        event.set(16, shotRecord(*bullet));
        event.set<float>(104, value);
        event.set<int32_t>(108, count);
        _emit(event);
    };
    switch (type) {
    case AbilityType::Propaganda:
    case AbilityType::VyxAbilityPropaganda: {
        const api::Action* action = firstActionOf(*bullet, type);
        if (action && action->getDuration() > 0)
            timed(BattleEvent::BulletHitPeriodic, action->getDuration(), 0);
        return;
    }
    case AbilityType::AirStrike:
    case AbilityType::PoisonCloud: {
        int count = 0;
        float largest = -1;
        _delays(*bullet, count, largest);
        if (largest > 0)
            timed(BattleEvent::BulletHitLasting, largest, count);
        return;
    }
    case AbilityType::Stun:
    case AbilityType::IncendiaryShell: {
        const api::Action* action = firstActionOf(*bullet, type);
        if (!action || !(action->getDuration() > 0))
            return;
        const api::BattleUnit* target = bullet->getTarget();
        if (type == AbilityType::Stun && !(target && target->getParamsLogic().getParams().mDebuffsAllowed))
            return;
        timed(BattleEvent::BulletHitLasting, action->getDuration(), 0);
        return;
    }
    default: {
        BattleEvent event = _event(BattleEvent::BulletHit);
        event.set(16, shotRecord(*bullet));
        _emit(event);
        return;
    }
    }
}

void AbilityAPITranslator::onBombsDropped(api::Bullet* bullet) {
    const AbilityType type = mAbility.getType();
    if (!bullet || !TOLMAR_SOFT_ASSERT(type == AbilityType::AirStrike || type == AbilityType::PoisonCloud))
        return;
    int count = 0;
    float largest = -1;
    _delays(*bullet, count, largest);
    if (!(largest > 0))
        return;
    BattleEvent event = _event(BattleEvent::BulletSpecial);
    event.set(16, shotRecord(*bullet));
    event.set<float>(104, largest);
    event.set<int32_t>(108, count);
    if (const api::BattleUnit* target = bullet->getTarget())
        event.set(112, EventPoint{target->getX(), target->getY()});
    _emit(event);
}

void AbilityAPITranslator::onBattleRage(api::BattleUnit* caster, float, float) {
    BattleEvent event = _event(BattleEvent::AbilityBattleRage);
    event.set<int32_t>(16, uidOf(caster));
    _emit(event);
}

void AbilityAPITranslator::onAssist(api::BattleUnit* caster, api::BattleUnit* target) {
    BattleEvent event = _event(BattleEvent::AbilityAssist);
    event.set<int32_t>(16, uidOf(caster));
    event.set<int32_t>(20, uidOf(target));
    _emit(event);
}

void AbilityAPITranslator::onStartOrder(bool leftTeam, float actionTime, float showDelay) {
    BattleEvent event = _event(BattleEvent::OrderStart);
    event.set<uint8_t>(16, leftTeam);
    event.set<float>(20, actionTime);
    event.set<float>(24, showDelay);
    _emit(event);
}

void AbilityAPITranslator::onStartOrderSeveralTargets(const api::Ability::Targets& targets, bool leftTeam,
                                                      float actionTime, float showDelay) {
    BattleEvent event = _event(BattleEvent::OrderSeveralTargets);
    TargetList list;
    for (api::BattleUnit* target : targets)
        list.ids[list.count++] = uidOf(target);
    event.set(16, list);
    event.set<float>(84, actionTime);
    event.set<float>(88, showDelay);
    event.set<uint8_t>(92, leftTeam);
    _emit(event);
}

void AbilityAPITranslator::onStartOrderSingleTarget(api::BattleUnit* target, bool leftTeam, float actionTime,
                                                    float showDelay) {
    BattleEvent event = _event(BattleEvent::OrderSingleTarget);
    event.set<int32_t>(16, uidOf(target));
    event.set<float>(20, actionTime);
    event.set<uint8_t>(24, leftTeam);
    event.set<float>(28, showDelay);
    _emit(event);
}

void AbilityAPITranslator::onVyxBarricade(EventPoint position) {
    BattleEvent event = _event(BattleEvent::VyxBarricade);
    event.set(16, position);
    _emit(event);
}

void AbilityAPITranslator::onStartOrderMinesDeployment(const api::Ability::Mines& mines, int team,
                                                       float showDelay) {
    BattleEvent event = _event(BattleEvent::OrderMinesDeployment);
    MineList list;
    api::Battlefield* field = mAbility.getBattlefield();
    for (const api::MinePlace& mine : mines) {
        list.mines[list.count++] = {mine.uid, mine.position.x, mine.position.y};
        if (field)
            field->raiseMineId(mine.uid);
    }
    event.set(16, list);
    event.set<int32_t>(404, team);
    event.set<float>(408, showDelay);
    _emit(event);
}

void AbilityAPITranslator::onMineExplosion(int mineUid) {
    const AbilityType type = mAbility.getType();
    if (!TOLMAR_SOFT_ASSERT(type == AbilityType::MinesDeployment))
        return;
    BattleEvent event = _event(BattleEvent::MineExplosion);
    event.set<int32_t>(16, mineUid);
    _emit(event);
}

} // namespace battle::proxy
