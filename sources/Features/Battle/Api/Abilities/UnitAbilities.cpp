#include "sources/Features/Battle/Api/Abilities/UnitAbilities.h"

#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace battle::api {
namespace {

using T = gameAPI::AbilityType;
using AT = Action::Type;
using Area = Action::AreaType;
using Name = gameAPI::Unit::Name;

Team opposite(Team team) {
    return team == Team::Left ? Team::Right : Team::Left;
}

ActionParams paramsOf(Ability& ability) {
    BattleUnit* owner = ability.getOwner();
    return {owner, owner ? owner->getCurrentTeam() : Team::Both, &ability};
}

Action* actionOf(Ability& ability, AT type, Area area = Area::SingleTarget) {
    return new Action(ability.getBattlefield(), paramsOf(ability), type, area);
}

float casterDamage(const Ability& ability) {
    return ability.getOwner() ? float(ability.getOwner()->getParamsLogic().getParams().mDamage) : 0.0f;
}

bool isFinished(const Ability& ability) {
    return !ability.getBattlefield() || ability.getBattlefield()->isFinished();
}

} // namespace

// --- ModifyAttackAbility ---

void ModifyAttackAbility::onUnitChanged(const BattleUnit& unit) {
    BattleUnit* owner = getOwner();
    Battlefield* field = getBattlefield();
    if (!owner || !field)
        return;
    if (getType() == T::CombatExperience) {
        mBonusStale = true;
    } else if (getType() == T::BattleRage && unit.isDead() && unit.getKiller() == owner) {
        const float previous = mBonus;
        mBonus += getParam("bonus_dmg_%_from_caster_dps_for_each_last_hit") * 0.01f;
        _tell([&](Listener& listener) { listener.onBattleRage(owner, mBonus, previous); });
    }
}

float ModifyAttackAbility::getBonus() const {
    if (mBonusStale) {
        mBonus = _combatExperienceBonus();
        mBonusStale = false;
    }
    return mBonus;
}

float ModifyAttackAbility::_combatExperienceBonus() const {
    const BattleUnit* owner = getOwner();
    Battlefield* field = getBattlefield();
    if (!owner || !field)
        return mBonus;
    const Team enemies = opposite(owner->getCurrentTeam());
    double total = 0, current = 0;
    for (const BattleUnit* other : field->getUnits(Team::Both, -1, false)) {
        if (other->getTeam() != enemies || other->getUnit().getUID() == 0)
            continue;
        total += double(other->getMaxHealth()) * 100;
        current += double(other->getHealth()) * double(other->getMaxHealth());
    }
    // An enemy side without health to lose gives no bonus.
    return total > 0 ? float(getParam("bonus_dmg_%_from_caster_dps_for_1%_enemy_hp_missing") * 0.01 *
                             (1 - current / total) * 100)
                     : 0.0f;
}

bool ModifyAttackAbility::applyToMainShot(Bullet& bullet) {
    Action* main = bullet.peekMainAction();
    if (!main)
        return false;
    if (getType() != T::PreciseShot) {
        main->setValue(main->getValue() + main->getBaseValue() * getBonus(), false);
        return true;
    }
    if (!(bullet.getCritCoef() > 1))
        return false;
    bullet.setCritCoef(bullet.getCritCoef() + getParam("crit_coef"));
    main->setAbility(this);
    return true;
}

bool ModifyAttackAbility::applyToSecondShot(Bullet& bullet) {
    return getType() != T::PreciseShot && applyToMainShot(bullet);
}

// --- FinishingAbility ---

bool FinishingAbility::applyToMainShot(Bullet& bullet) {
    BattleUnit* target = bullet.getTarget();
    if (target && getParam("instant_kill_hp_threshold_%_from_enemy_max_hp") >= target->getHealth()) {
        bullet.addAction(actionOf(*this, AT::InstantKill));
        bullet.setIgnoreDodge(true);
        bullet.addAction(actionOf(*this, AT::AbilityUsed));
    }
    return false;
}

// --- RicochetAbility ---

bool RicochetAbility::applyToMainShot(Bullet& bullet) {
    if (bullet.isDodged())
        return true;
    BattleUnit* owner = getOwner();
    BattleUnit* shooter = bullet.getShooter();
    BattleUnit* target = bullet.getTarget();
    Battlefield* field = getBattlefield();
    if (!owner || !shooter || !target || !field)
        return true;
    const bool fromLeft = shooter->getCurrentTeam() == Team::Left;
    BattleUnit* next = nullptr;
    float nearest = 0;
    for (BattleUnit* unit : field->getUnits(opposite(shooter->getCurrentTeam()), owner->getLine(), false)) {
        if (unit->isDead() || unit == target ||
            !(fromLeft ? unit->getX() > target->getX() : unit->getX() < target->getX()))
            continue;
        const float dy = std::fabs(unit->getY() - target->getY());
        if (!next || dy < nearest) {
            next = unit;
            nearest = dy;
        }
    }
    if (!next)
        return true;
    Bullet* bounced = bullet.cloneTo(next);
    if (!bounced)
        return true;
    auto* carried = new Action(*bullet.peekMainAction());
    carried->setType(AT::AreaDamage);
    carried->setCrit(false);
    bounced->addAction(carried);
    bullet.getMainAction();
    if (!field->addVary(bounced, Battlefield::kBattleQueue)) {
        delete bounced;
        return true;
    }
    _tell([&](Listener& listener) { listener.onApplyAbilityRicochet(&bullet, bounced); });
    owner->notifyAbilityUsed();
    return true;
}

// --- PureDamageAbility ---

bool PureDamageAbility::init() {
    if (!BaseAbility::init())
        return false;
    mIncreaseDPSPercent = getParam("dmg_%_from_dps_per_second");
    TOLMAR_SOFT_ASSERT(mIncreaseDPSPercent >= .0f);
    return true;
}

bool PureDamageAbility::applyToMainShot(Bullet& bullet) {
    Action* main = bullet.peekMainAction();
    if (!main)
        return false;
    main->setPure(true);
    main->setAbility(this);
    main->setValue(main->getValue() + main->getBaseValue() * mIncreaseDPSPercent * 0.01f, false);
    bullet.addAction(actionOf(*this, AT::AbilityUsed));
    return true;
}

// --- LastOrderAbility ---

void LastOrderAbility::onOwnerDamaged() {
    BattleUnit* owner = getOwner();
    if (!owner || !owner->isDead() || !canTrigger())
        return;
    BattleUnit* victim = owner->getKiller() ? owner->getKiller() : owner;
    if (!victim->getUnit().isValid())
        return;
    const int bombs = std::max(clampedRound<int>(getParam("bomb_count")), 0);
    const float damage = getParam("bomb_dmg_%_from_caster_dps") * 0.01f * casterDamage(*this);
    const float radius = getParam("explosion_radius");
    const float firstDelay = getParam("death_bombs_delay_sec");
    const float between = getParam("delay_between_bombs_sec");
    int counted = 0;
    float smallest = 99999, largest = 0, widest = 0;
    for (int i = 0; i < bombs; ++i) {
        Action* bomb = actionOf(*this, AT::AreaDamage, Area::Circle);
        bomb->setValue(damage, true);
        bomb->setRadius(radius);
        bomb->setDelay(firstDelay + float(i) * between);
        if (counted < kMaxBombs) {
            ++counted;
            smallest = std::min(smallest, bomb->getDelay());
            largest = std::max(largest, bomb->getDelay());
            widest = std::max(widest, radius);
        } else {
            TOLMAR_SOFT_ASSERT(!"LastOrderAbility actions limit is reached, change it to std::vector");
        }
        bomb->start(victim, false);
    }
    _tell([&](Listener& listener) { listener.onLastOrder(victim, counted, smallest, largest, widest); });
    owner->notifyAbilityUsed();
    _restartCooldown();
}

// --- TankLandingAbility ---

bool TankLandingAbility::init() {
    if (!BaseAbility::init())
        return false;
    const BattleUnit* owner = getOwner();
    const auto faction = owner && owner->getUnit().isValid()
                             ? gameAPI::Unit::getFactionByName(owner->getUnit().getName())
                             : gameAPI::Unit::Faction::None;
    switch (faction) {
    case gameAPI::Unit::Faction::Ussr:
        mLandingUnit = Name::UssrInfantry;
        break;
    case gameAPI::Unit::Faction::America:
        mLandingUnit = Name::Paratroopers;
        break;
    case gameAPI::Unit::Faction::UnitedKingdom:
        mLandingUnit = Name::AssaultSoldiers;
        break;
    case gameAPI::Unit::Faction::Germany:
        mLandingUnit = Name::ArmoredTroops;
        break;
    default:
        TOLMAR_SOFT_ASSERT(!"Wrong faction!");
        break;
    }
    mPercent = getParam("hp_dps_reduction_%_from_spawn_unit_original_stats");
    TOLMAR_SOFT_ASSERT(mPercent > .0f);
    return true;
}

bool TankLandingAbility::applyToMainShot(Bullet&) {
    if (isFinished(*this))
        return false;
    BattleUnit* owner = getOwner();
    gameAPI::Unit landing;
    if (owner && mLandingUnit != Name::Num &&
        landing.init(mLandingUnit, owner->getUnit().getTier(), owner->getUnit().getLevel(), true)) {
        const Team team = owner->getCurrentTeam();
        const float dx = team == Team::Right ? -20.0f : 20.0f;
        getBattlefield()->createUnit(team, landing, {owner->getX() + dx, owner->getY()}, paramsOf(*this), -1,
                                     mPercent * 0.01f);
        owner->notifyAbilityUsed();
    }
    return true;
}

// --- BarricadeAbility ---

int BarricadeAbility::_barricadeHealth() const {
    const float percent = getParam("barricade_hp_%_from_caster_max_hp");
    TOLMAR_SOFT_ASSERT(percent > .0f);
    return clampedTrunc<int>(double(percent) *
                             int(getOwner()->getParamsLogic().getBaseParams().mInitialHealth) / 100);
}

bool BarricadeAbility::applyToMainShot(Bullet&) {
    BattleUnit* owner = getOwner();
    if (isFinished(*this) || !owner)
        return false;
    BattleUnit* barricade = owner->getBarricade();
    if (barricade && !barricade->isDead()) {
        const int health = _barricadeHealth();
        if (!(float(health) > barricade->getHealth() * barricade->getMaxHealth() * 0.01f))
            return false;
        barricade->setMaxHealth(health);
        barricade->changeHealthPercent(1, paramsOf(*this), 100);
        _tell([&](Listener& listener) { listener.onBarricade(barricade); });
        owner->notifyAbilityUsed();
        return true;
    }
    gameAPI::Unit model;
    if (!model.init(Name::Barricade, gameAPI::Unit::Tier(0), 1, true))
        return true;
    const Team team = owner->getTeam();
    const float dx = team == Team::Right ? -15.0f : 15.0f;
    barricade = getBattlefield()->createUnit(team, model, {owner->getX() + dx, owner->getY()},
                                             paramsOf(*this), _barricadeHealth(), 1.0f);
    owner->setBarricade(barricade);
    if (barricade)
        _tell([&](Listener& listener) { listener.onBarricade(barricade); });
    for (BattleUnit* unit : getBattlefield()->getUnits(opposite(team), owner->getLine(), false)) {
        if (unit->getTarget() == owner)
            unit->dropTarget();
    }
    owner->notifyAbilityUsed();
    return true;
}

// --- MedicalHelpAbility ---

bool MedicalHelpAbility::init() {
    if (!BaseAbility::init())
        return false;
    mDogCount = clampedRound<int>(getParam("dog_count"));
    mHealingDuration = getParam("healing_duration_sec");
    return true;
}

bool MedicalHelpAbility::applyToMainShot(Bullet&) {
    BattleUnit* owner = getOwner();
    Battlefield* field = getBattlefield();
    if (!owner || !field)
        return false;
    std::vector<BattleUnit*> candidates = field->getUnits(owner->getCurrentTeam(), owner->getLine(), false);
    const float road = field->getContext() ? float(field->getContext()->getRoadLength())
                                           : float(BattleContext::kDefaultRoadLength);
    const bool fromRight = owner->getTeam() == Team::Right;
    for (int sent = 0; sent < mDogCount && !candidates.empty(); ++sent) {
        const auto pick = size_t(field->getRandom().randomInt(0, int(candidates.size()) - 1));
        BattleUnit* unit = candidates[pick];
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
        const EventPoint from{fromRight ? road + 20 : -20.0f, unit->getY() + 5};
        const float endX = fromRight ? -20.0f : road + 20;
        const float speed = fromRight ? -30.0f : 30.0f;
        auto* dog = new Dog(*this, *unit, from, endX, speed);
        if (!field->addVary(dog, Battlefield::kBattleQueue)) {
            delete dog;
            continue;
        }
        _tell([&](Listener& listener) { listener.onDogRun(from, {endX, from.y}, speed); });
    }
    owner->notifyAbilityUsed();
    return true;
}

void MedicalHelpAbility::_heal(BattleUnit& unit) {
    Action* heal = actionOf(*this, AT::MedicalHelpHeal);
    heal->setValue(getParam("heal_%_from_caster_max_hp"), true);
    heal->setDuration(mHealingDuration);
    heal->start(&unit, false);
    _tell([&](Listener& listener) { listener.onMedicalHelp(&unit); });
}

MedicalHelpAbility::Dog::Dog(MedicalHelpAbility& ability, BattleUnit& unit, EventPoint from, float endX,
                             float speed)
    : mX(from.x), mY(from.y), mEndX(endX), mUnit(&unit), mSpeed(speed), mAbility(&ability) {}

bool MedicalHelpAbility::Dog::update(float step) {
    mX += step * mSpeed;
    const bool passed = mSpeed > 0 ? mX > mUnit->getX() : mX < mUnit->getX();
    if (!mHealed && !mUnit->isDead() && passed) {
        mHealed = true;
        mAbility->_heal(*mUnit);
    }
    return mSpeed > 0 ? !(mX > mEndX) : !(mX < mEndX);
}

// --- AssistAbility ---

bool AssistAbility::init() {
    if (!Ability::init())
        return false;
    mTimeToApply = mTime = getParam("cooldown");
    TOLMAR_SOFT_ASSERT(mTimeToApply > .0f);
    mActionTime = getParam("action_time");
    TOLMAR_SOFT_ASSERT(mActionTime > .0f);
    mPercent = getParam("health_%");
    TOLMAR_SOFT_ASSERT(mPercent > .0f);
    mCritCoef = getParam("crit_coef");
    TOLMAR_SOFT_ASSERT(mCritCoef > .0f);
    mStartCooldownLeft = getParam("start_cooldown");
    return true;
}

void AssistAbility::update(float step) {
    if (mStartCooldownLeft > 0) {
        mStartCooldownLeft -= step;
        return;
    }
    BattleUnit* owner = getOwner();
    mTime += step;
    if (!owner || !(mTimeToApply < mTime))
        return;
    const Params& params = owner->getParamsLogic().getParams();
    if (params.mAbilitiesBlocked || !params.mBuffsAllowed)
        return;
    BattleUnit* target = nullptr;
    if (!owner->assist(target, this, mPercent, mActionTime, mCritCoef))
        return;
    owner->notifyAbilityUsed();
    _tell([&](Listener& listener) { listener.onAssist(owner, target); });
    mTime = 0;
}

} // namespace battle::api
