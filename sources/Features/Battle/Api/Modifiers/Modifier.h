// Modifiers: one effect on a battle unit's current parameters (a buff or
// debuff with a duration, a permanent aura effect) and the heal or damage
// paid out in half-second ticks. The battle thread; the parameter block owns
// its modifiers, a modifier owns nothing it points at.
#pragma once

#include "sources/Features/Battle/Api/Actions/ActionParams.h"

#include <cstdint>

namespace battle::api {

class Ability;
class ParamsLogic;

enum class ModifierType : int {
    IgnoreTargetManipulatingAssist = 0,
    IgnoreTargetManipulatingDisorientation = 1,
    DemoralizationIncreaseIncomeDamage = 2,
    RemoveBuffs = 3,
    RemoveDebuffs = 4,
    BlockHeal = 5,
    RepairHealPercent = 6,
    MedicalHelpHealPercent = 7,
    SimpleHeal = 8,
    ChangeTeam = 9,
    DecreaseAttributeArmor = 10,
    IncreaseAttributeAccuracy = 11,
    DecreaseAttributeAccuracy = 12,
    DecreaseAttributeDPS = 13,
    ChangeAttributeDPSFrenzy = 14,
    DecreaseAttributeFireRate = 15,
    AuraHPRestore = 16,
    AuraArmor = 17,
    AuraCritChance = 18,
    AuraDPS = 19,
    AuraDodge = 20,
    AuraLuck = 21,
    AuraDebuffTime = 22,
    BlockAbilities = 23,
    Stun = 24,
    IncendiaryShell = 25,
    RandomTarget = 26,
    IncreaseCritCoef = 27,
    MoraleIncreaseDPS = 28,
    ChangeAttributeDPSGB = 29,
    ChangeAttributeDPSGermany = 30,
    ChangeAttributeDPSUSA = 31,
    ChangeAttributeDPSUSSR = 32,
    ChangeAttributeCritRateSharpshooting = 33,
    ChangeAttributeDodgeAndArmor = 34,
    BlockCommanderEnergy = 35,
    ChangeAttributeCritChanceVYX = 36,
    ChangeAttributeCritCoefVYX = 37,
    Num = 38,
};

// The two classes that blocking and removal act on; a kind may be neither.
bool isBuff(ModifierType type, float value);
bool isDebuff(ModifierType type, float value);

class Modifier {
public:
    // A timed modifier.
    Modifier(Ability* ability, ModifierType type, float duration, float value, float time);
    // A permanent aura modifier, tied to the aura record it came from.
    Modifier(const void* source, ModifierType type, float value, float time);
    Modifier(ModifierType type, float value, float time);
    virtual ~Modifier() = default;
    Modifier(const Modifier&) = delete;
    Modifier& operator=(const Modifier&) = delete;

    virtual void update(float step);
    virtual bool isExpired() const;
    virtual void onRemove(ParamsLogic& params);
    // Remove-buffs and remove-debuffs do their removal; true when they took any.
    virtual bool preApply(ParamsLogic& params);
    virtual void apply(ParamsLogic& params);

    ModifierType getType() const { return mType; }
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }
    bool isPermanent() const { return mPermanent; }
    float getValue() const { return mValue; }
    void setValue(float value) { mValue = value; }
    Ability* getAbility() const { return mAbility; }
    bool isSkipped() const { return mSkip; }
    float getTime() const { return mTime; }
    const void* getSource() const { return mSource; }

protected:
    ModifierType mType;
    float mDuration;
    bool mPermanent;
    float mValue;
    Ability* mAbility;
    bool mSkip = false;
    float mTime;
    const void* mSource;
};

// A heal or damage paid in ticks of 0.5 s: `mDuration` accumulates the time
// passed and `mValue` is the amount of one tick.
class ModifierOverTime : public Modifier {
public:
    static constexpr float kTickPeriod = 0.5f;

    ModifierOverTime(const ActionParams& attacker, Ability* ability, ModifierType type, float duration,
                     float total, float time);

    void update(float step) override;
    bool isExpired() const override { return mTicks <= 0; }
    void onRemove(ParamsLogic&) override {}
    void apply(ParamsLogic& params) override;

    int getTicks() const { return mTicks; }
    // A longer duration keeps the larger tick count and the larger tick.
    void merge(float duration, float total);

    // Ticks of a duration: twice the duration, rounded half away from zero.
    static int ticksOf(float duration);

private:
    int mTicks;
    ActionParams mActionParams;
    float mTickPeriod = kTickPeriod;
};

} // namespace battle::api
