// A shot in flight from a shooter to a target: it flies distance / speed
// seconds in the battle logic queue, then hits (its main and extra actions
// run on the target and the abilities attached to it act) or misses when
// the dodge roll at firing said so. The battle thread; the bullet owns its
// actions until it starts them, not its units or abilities, and is
// registered with the shooter's battlefield while it exists.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/simple_array.h"

namespace battle::api {

class Ability;
class Action;
class Battlefield;
class BattleUnit;

class Bullet : public Vary {
public:
    static constexpr unsigned kMaxActions = 64;

    Bullet(BattleUnit* target, BattleUnit* shooter, int accuracy, int accuracyInfantry, int accuracyVehicle,
           float speed);
    ~Bullet() override;
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    bool update(float step) override;
    void onRemoveFromVary() override { delete this; }

    void setMainAction(Action* action);
    // Reset for reuse; null after a report without one.
    Action* getMainAction();
    // False, after the limit's report, once 64 are held.
    bool addAction(Action* action);
    void addAbility(Ability* ability);
    // The same shot from the same shooter at another target: a copy of the
    // main action and nothing else.
    Bullet* cloneTo(BattleUnit* target);
    void rollDodge();

    BattleUnit* getTarget() const { return mTarget; }
    BattleUnit* getShooter() const { return mShooter; }
    float getFlightTime() const { return mFlightTime; }
    float getFlightDuration() const { return mFlightDuration; }
    Action* peekMainAction() const { return mMainAction; }
    unsigned getActionCount() const { return mActionCount; }
    // The extra actions held until impact, `index` below getActionCount.
    const Action* getAction(unsigned index) const { return index < mActionCount ? mActions[index] : nullptr; }
    float getCritCoef() const { return mCritCoef; }
    void setCritCoef(float coef) { mCritCoef = coef; }
    bool isSecondWeapon() const { return mSecondWeapon; }
    void setSecondWeapon(bool second) { mSecondWeapon = second; }
    float getSpeed() const { return mSpeed; }
    int getAccuracy() const { return mAccuracy; }
    int getAccuracyInfantry() const { return mAccuracyInfantry; }
    int getAccuracyVehicle() const { return mAccuracyVehicle; }
    const SimpleArray<Ability*, 16>& getAbilities() const { return mAbilities; }
    bool isIgnoringDodge() const { return mIgnoreDodge; }
    void setIgnoreDodge(bool ignore) { mIgnoreDodge = ignore; }
    bool isDodged() const { return mDodged; }
    // A bullet called off in flight (its target moved) misses on impact.
    void setMissed() { mDodged = true; }

private:
    void _hit();
    void _miss();

    BattleUnit* mTarget;
    BattleUnit* mShooter;
    float mFlightTime = 0;
    float mFlightDuration = 0;
    Action* mMainAction = nullptr;
    Action* mActions[kMaxActions] = {};
    unsigned mActionCount = 0;
    float mCritCoef = 1.0f;
    bool mSecondWeapon = false;
    float mSpeed;
    int mAccuracy;
    int mAccuracyInfantry;
    int mAccuracyVehicle;
    SimpleArray<Ability*, 16> mAbilities;
    bool mIgnoreDodge = false;
    bool mDodged = false;
    Battlefield* mBattlefield = nullptr;
};

} // namespace battle::api
