// An action: one effect (damage, a heal, a timed modifier, an instant kill,
// an ordered shot, a notice of an ability's use) on the units its area
// reaches, at once or after a delay in the battle logic queue. The battle
// thread; whoever holds an action owns it until `start`, after which it owns
// and deletes itself.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/Actions/ActionParams.h"

#include <cstdint>

namespace battle::api {

class Battlefield;

class Action : public Vary {
public:
    enum class Type : int {
        SimpleDamage = 0,
        AreaDamage,
        FireDamage,
        RepairHeal,
        MedicalHelpHeal,
        SimpleHeal,
        PurgeBuffs,
        PurgeDebuffs,
        Disorientation,
        ArmorChange,
        AccuracyIncrease,
        AccuracyChange,
        DpsChange,
        FireRateChange,
        OrderedShot,
        BlockAbilities,
        Stun,
        FireStun,
        InstantKill,
        DpsFrenzy,
        DpsByFactionGB,
        DpsByFactionGermany,
        DpsByFactionUSA,
        DpsByFactionUSSR,
        ForcedTarget,
        DpsIncrease,
        IncomingDamageIncrease,
        AbilityUsed,
        CritRate,
        DodgeAndArmor,
        Silence,
        Cleanse,
        CritChance,
        CritCoef,
    };
    enum class AreaType : int { SingleTarget = 0, Circle = 1, SeveralTargets = 2, WholeSide = 3 };
    using Targets = SimpleArray<BattleUnit*, 16>;

    Action(Battlefield* battlefield, const ActionParams& params, Type type, AreaType areaType);
    // Type, area, values, times, radius, flags and params; faction factors,
    // max targets and the area's units start afresh.
    Action(const Action& other);
    Action& operator=(const Action&) = delete;

    void setValue(float value, bool alsoBase);
    void setFactionCoefs(float gb, float germany, float usa, float ussr);
    void setAbility(Ability* ability) { mActionParams.ability = ability; }
    // Null after a report without one.
    Ability* getAbility() const;
    void reset();
    void setDelay(float delay) { mDelay = delay; }
    void setDuration(float duration) { mDuration = duration; }
    void setRadius(float radius) { mRadius = radius; }
    void setMaxTargets(uint32_t maxTargets) { mMaxTargets = maxTargets; }
    void setPure(bool pure) { mPure = pure; }
    void setCrit(bool crit) { mCrit = crit; }
    void setSecondWeapon(bool second) { mSecondWeapon = second; }

    Type getType() const { return mType; }
    AreaType getAreaType() const { return mAreaType; }
    float getValue() const { return mValue; }
    float getBaseValue() const { return mBaseValue; }
    float getDelay() const { return mDelay; }
    float getDuration() const { return mDuration; }
    float getRadius() const { return mRadius; }
    bool isCrit() const { return mCrit; }
    bool isPure() const { return mPure; }
    // A copy turned into area damage (what a ricochet carries).
    void setType(Type type) { mType = type; }
    const ActionParams& getActionParams() const { return mActionParams; }

    // For single targets and circles; with `discard` the action is deleted
    // unapplied.
    void start(BattleUnit* unit, bool discard);
    // For several targets and whole sides.
    void start(const Targets& targets, bool discard);

    bool update(float step) override;
    void onRemoveFromVary() override { delete this; }

private:
    void _startArmed();
    void _apply();
    void _applyTo(BattleUnit& unit);
    float _counterFactor(const BattleUnit& unit) const;

    Type mType;
    AreaType mAreaType;
    float mBaseValue = 0;
    float mValue = 0;
    // united_kingdom, germany, america, ussr (and any other faction).
    float mFactionCoefs[4] = {1, 1, 1, 1};
    float mDelay = 0;
    float mDuration = 0;
    float mRadius = 0;
    uint32_t mMaxTargets = 0;
    bool mPure = false;
    bool mCrit = false;
    bool mSecondWeapon = false;
    float mTimer = 0;
    struct {
        BattleUnit* target = nullptr;
    } mAreaSingleTarget;
    float mCenterX = 0;
    float mCenterY = 0;
    struct {
        Targets targets;
    } mAreaSeveralTargets;
    ActionParams mActionParams;
    Battlefield* mBattlefield;
};

} // namespace battle::api
