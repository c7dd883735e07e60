#include "sources/Features/Battle/Api/Bullet/Bullet.h"

#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Actions/Action.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <cmath>
#include <utility>

namespace battle::api {
namespace {

constexpr float kFallbackSpeed = 300;

// An extra action reaches the target in the form its area takes.
void startOn(Action* action, BattleUnit* target, bool discard) {
    if (action->getAreaType() == Action::AreaType::SingleTarget ||
        action->getAreaType() == Action::AreaType::Circle) {
        action->start(target, discard);
        return;
    }
    Action::Targets targets;
    if (target)
        targets.add(target);
    action->start(targets, discard);
}

// The abilities whose actions are bombs that go off wherever the bullet strikes.
bool dropsBombs(gameAPI::AbilityType type) {
    return type == gameAPI::AbilityType::AirStrike || type == gameAPI::AbilityType::PoisonCloud;
}

} // namespace

Bullet::Bullet(BattleUnit* target, BattleUnit* shooter, int accuracy, int accuracyInfantry,
               int accuracyVehicle, float speed)
    : mTarget(target), mShooter(shooter), mSpeed(speed), mAccuracy(accuracy),
      mAccuracyInfantry(accuracyInfantry), mAccuracyVehicle(accuracyVehicle),
      mBattlefield(shooter ? shooter->getBattlefield() : nullptr) {
    const float flightSpeed = TOLMAR_SOFT_ASSERT(mSpeed > .0f) ? mSpeed : kFallbackSpeed;
    if (target && shooter)
        mFlightTime = mFlightDuration =
            std::hypot(target->getX() - shooter->getX(), target->getY() - shooter->getY()) / flightSpeed;
    if (mBattlefield)
        mBattlefield->addBullet(this);
}

Bullet::~Bullet() {
    if (mBattlefield)
        mBattlefield->removeBullet(this);
    delete mMainAction;
    for (unsigned i = 0; i < mActionCount; ++i)
        delete mActions[i];
}

void Bullet::setMainAction(Action* action) {
    delete mMainAction;
    mMainAction = action;
}

Action* Bullet::getMainAction() {
    if (!TOLMAR_SOFT_ASSERT(mMainAction != nullptr))
        return nullptr;
    mMainAction->reset();
    return mMainAction;
}

bool Bullet::addAction(Action* action) {
    if (mActionCount >= kMaxActions) {
        TOLMAR_SOFT_ASSERT(!"Bullet actions limit is reached, change it to std::vector");
        delete action;
        return false;
    }
    mActions[mActionCount++] = action;
    return true;
}

void Bullet::addAbility(Ability* ability) {
    mAbilities.add(ability);
}

Bullet* Bullet::cloneTo(BattleUnit* target) {
    if (!TOLMAR_SOFT_ASSERT(mMainAction != nullptr))
        return nullptr;
    Bullet* clone = new Bullet(target, mShooter, mAccuracy, mAccuracyInfantry, mAccuracyVehicle, mSpeed);
    clone->setMainAction(new Action(*mMainAction));
    return clone;
}

void Bullet::rollDodge() {
    mDodged = mTarget && mTarget->rollDodge(*this);
}

// A bullet that starts at its target impacts at once rather than waiting
// for the end of the battle.
bool Bullet::update(float step) {
    if (mFlightTime > 0) {
        mFlightTime -= step;
        if (mFlightTime > 0)
            return true;
    }
    if (mDodged)
        _miss();
    else
        _hit();
    if (mBattlefield)
        mBattlefield->removeBullet(this);
    mBattlefield = nullptr;
    return false;
}

void Bullet::_hit() {
    if (!TOLMAR_SOFT_ASSERT(mMainAction != nullptr) || !mTarget)
        return;
    if (!mTarget->isDead()) {
        mTarget->notifyHit();
        if (mShooter)
            mShooter->notifyHitTarget(*mTarget, mSecondWeapon);
    }
    const bool abilitiesAct = !mTarget->isHQ() && !mTarget->isHQGun();
    for (Ability* ability : mAbilities) {
        if (abilitiesAct)
            ability->onBulletHit(*this, false);
        else if (dropsBombs(ability->getType()))
            ability->notifyBombsDropped(*this);
    }
    if (mCritCoef > 1) {
        mMainAction->setValue(mCritCoef * mMainAction->getValue(), false);
        mMainAction->setCrit(true);
    }
    std::exchange(mMainAction, nullptr)->start(mTarget, false);
    for (unsigned i = 0; i < mActionCount; ++i)
        startOn(std::exchange(mActions[i], nullptr), mTarget, false);
    mActionCount = 0;
}

void Bullet::_miss() {
    for (Ability* ability : mAbilities)
        ability->onBulletHit(*this, true);
    if (mTarget)
        mTarget->notifyDodge();
    for (unsigned i = 0; i < mActionCount; ++i)
        startOn(std::exchange(mActions[i], nullptr), mTarget, true);
    mActionCount = 0;
}

} // namespace battle::api
