// The unit abilities that differ from the simple one: bonuses on every shot
// (combat experience, battle rage, precise shot), the finishing shot, the
// ricochet, pure damage, the last order's bombs, tank landing, barricades,
// the medic dogs and assist. The battle thread; the owner unit owns its
// abilities, a dog owns itself while it runs.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/Abilities/SimpleAbility.h"

namespace battle::api {

// Types 0, 1 and 2: a bonus on the damage of every shot (from the enemy
// side's missing health, or from the owner's kills), or more crit on
// critical shots.
class ModifyAttackAbility : public BaseAbility {
public:
    using BaseAbility::BaseAbility;

    void onUnitChanged(const BattleUnit& unit) override;
    bool isForced() const override { return true; }
    bool applyToMainShot(Bullet& bullet) override;
    bool applyToSecondShot(Bullet& bullet) override;

    float getBonus() const;

private:
    // The enemy side's missing health, read when a shot or a caller asks:
    // each unit's change would otherwise read every enemy.
    float _combatExperienceBonus() const;

    mutable float mBonus = 0;
    mutable bool mBonusStale = false;
};

// Kills a target at or below its threshold health; never restarts its
// cooldown.
class FinishingAbility : public BaseAbility {
public:
    using BaseAbility::BaseAbility;
    bool applyToMainShot(Bullet& bullet) override;
};

// Asked after the dodge roll: the shot goes on, as area damage, to the unit
// beyond its target nearest in y.
class RicochetAbility : public BaseAbility {
public:
    using BaseAbility::BaseAbility;
    bool applyToMainShot(Bullet& bullet) override;
};

// The shot ignores armour and deals more.
class PureDamageAbility : public BaseAbility {
public:
    using BaseAbility::BaseAbility;
    bool init() override;
    bool applyToMainShot(Bullet& bullet) override;

private:
    float mIncreaseDPSPercent = 0;
};

// When its unit dies, bombs fall on the killer (or where the unit stood).
class LastOrderAbility : public BaseAbility {
public:
    static constexpr int kMaxBombs = 64;

    using BaseAbility::BaseAbility;
    void onOwnerDamaged() override;
    bool isForced() const override { return true; }
};

// Lands a weakened infantry squad of the owner's faction beside it.
class TankLandingAbility : public BaseAbility {
public:
    using BaseAbility::BaseAbility;
    bool init() override;
    bool applyToMainShot(Bullet& bullet) override;

private:
    gameAPI::Unit::Name mLandingUnit = gameAPI::Unit::Name::Num;
    float mPercent = 0;
};

// Builds a barricade before the owner, or repairs the one it built.
class BarricadeAbility : public BaseAbility {
public:
    using BaseAbility::BaseAbility;
    bool applyToMainShot(Bullet& bullet) override;

private:
    // The barricade's maximum health from the owner's base maximum.
    int _barricadeHealth() const;
};

// Sends dogs along the line; each heals one unit of the owner's team once
// as it passes it.
class MedicalHelpAbility : public BaseAbility {
public:
    // One dog's run: it lives in the battle logic queue and deletes itself
    // past its end.
    class Dog : public Vary {
    public:
        Dog(MedicalHelpAbility& ability, BattleUnit& unit, EventPoint from, float endX, float speed);
        bool update(float step) override;
        void onRemoveFromVary() override { delete this; }
        float getX() const { return mX; }
        float getY() const { return mY; }
        bool hasHealed() const { return mHealed; }

    private:
        float mX;
        float mY;
        float mEndX;
        BattleUnit* mUnit;
        float mSpeed;
        MedicalHelpAbility* mAbility;
        bool mHealed = false;
    };

    using BaseAbility::BaseAbility;
    bool init() override;
    bool applyToMainShot(Bullet& bullet) override;

private:
    void _heal(BattleUnit& unit);

    int mDogCount = 0;
    float mHealingDuration = 0;
};

// Every so often gives its unit more crit and turns it on the weakest
// enemy nearby; no chance roll.
class AssistAbility : public Ability {
public:
    using Ability::Ability;
    bool init() override;
    void update(float step) override;

private:
    float mPercent = 0;
    float mCritCoef = 0;
    float mTime = 0;
    float mTimeToApply = 0;
    float mActionTime = 0;
    float mStartCooldownLeft = 0;
};

} // namespace battle::api
