// A battle unit's parameter block: base parameters from the unit's
// attributes, the battle mode, gains and commander bonuses; the unit's
// modifiers under their stacking rules; and the current parameters,
// recomputed from the base ones and the modifiers. The battle thread; the
// block owns its modifiers, not its unit.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Gains/Gain.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/Actions/ActionParams.h"
#include "sources/Features/Battle/Api/Modifiers/Modifier.h"
#include "sources/Features/Battle/Api/Units/Masked.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace gameAPI {
class Commander;
}

namespace battle::api {

class BattleUnit;

// Whether a battle gain is for units of this name: all, by faction, by type
// or by name.
bool gainApplies(const gameAPI::Gain& gain, gameAPI::Unit::Name name);

struct Params {
    Team mTeam = Team::Both;
    uint32_t mDistMin = 0;
    uint32_t mDistMax = 0;
    float mBulletSpeed = 0;
    Masked<int32_t> mInitialHealth = 0;
    Masked<float> mFireRate = 1.0f;
    uint32_t mSecondDistance = 0;
    Masked<float> mSecondFireRate = 0.0f;
    float mSpeed = 0;
    float mAccTime = 0;
    float mDecTime = 0;
    Masked<float> mDamage = 0.0f;
    Masked<float> mSecondDamage = 0.0f;
    Masked<float> mCritChance = 0.0f;
    Masked<float> mCritCoef = 1.0f;
    Masked<int32_t> mHpRestore = 0;
    Masked<int32_t> mAccuracy = 0;
    Masked<int32_t> mDodge = 0;
    Masked<int32_t> mArmor = 0;
    bool mAbilitiesBlocked = false;
    bool mStunned = false;
    bool mHealBlocked = false;
    bool mEnergyBlocked = false;
    float mLuck = 0;
    float mDebuffTime = 0;
    bool mIgnoreAssist = false;
    bool mIgnoreDisorientation = false;
    bool mBuffsAllowed = true;
    bool mDebuffsAllowed = true;
    float mIncomingDamageIncrease = 0;
    Masked<float> mDpsCoefGB = 1.0f;
    Masked<float> mDpsCoefGermany = 1.0f;
    Masked<float> mDpsCoefUSA = 1.0f;
    Masked<float> mDpsCoefUSSR = 1.0f;
    Masked<int32_t> mDodgeInfantry = 0;
    Masked<int32_t> mDodgeVehicle = 0;
    Masked<int32_t> mAccuracyInfantry = 0;
    Masked<int32_t> mAccuracyVehicle = 0;
};

// The modifiers of one kind in force, as the listeners are told of them.
struct ModifierGroup {
    ModifierType type = ModifierType::Num;
    // Of the first such modifier's ability; 61 without one.
    int abilityType = 61;
    int count = 0;
};
using ModifierGroups = SimpleArray<ModifierGroup, 16>;

class ParamsLogic {
public:
    static constexpr unsigned kMaxModifiers = 32;

    // Speed and distance factors by unit type; 0 changes nothing.
    struct TypeCoef {
        float speed = 0;
        float dist = 0;
    };
    using TypeCoefs = std::array<TypeCoef, 3>;

    // Defaults with the team and no unit.
    explicit ParamsLogic(Team team);
    // From the unit's attributes in the mode of `unit`'s battlefield.
    ParamsLogic(BattleUnit* unit, Team team, const gameAPI::Unit& record);
    ~ParamsLogic();
    ParamsLogic(const ParamsLogic&) = delete;
    ParamsLogic& operator=(const ParamsLogic&) = delete;

    void recompute();
    void tick(float step);
    const Params& getParams() const { return mParams; }
    const Params& getBaseParams() const { return mBaseParams; }
    BattleUnit* getUnit() const { return mUnit; }

    void scale(float healthFactor, float damageFactor, float atkSpeedCoef);
    void setInitialHealth(int hp) { mBaseParams.mInitialHealth = hp; }
    void setDps(float dps);
    void setTeamSwitched(bool switched);
    void changeAttribute(gameAPI::Unit::Attribute attribute, float value);
    void setAbilitiesBlocked() { mParams.mAbilitiesBlocked = true; }
    void setStunned() { mParams.mStunned = true; }
    void setHealBlocked() { mParams.mHealBlocked = true; }
    void setEnergyBlocked() { mParams.mEnergyBlocked = true; }
    void setIgnore(bool assist) { (assist ? mParams.mIgnoreAssist : mParams.mIgnoreDisorientation) = true; }
    bool isIgnoring(bool assist) const {
        return assist ? mParams.mIgnoreAssist : mParams.mIgnoreDisorientation;
    }
    bool isIgnoringAny() const { return mParams.mIgnoreAssist || mParams.mIgnoreDisorientation; }
    void raiseIncomingDamageIncrease(float percent);
    void addCritCoef(float value) { mParams.mCritCoef += value; }
    void applyCommanderBonuses(const std::vector<std::shared_ptr<gameAPI::Commander>>& commanders);
    // Team Left only; false for the other team.
    bool applyGains(const std::vector<gameAPI::Gain>& gains);
    void onDamaged(int kind);
    void setRandomTargeting() { mRandomTargeting = true; }
    bool isRandomTargeting() const { return mRandomTargeting; }
    BattleUnit* getForcedTarget() const { return mForcedTarget; }
    void setForcedTarget(BattleUnit* unit) { mForcedTarget = unit; }
    void setStaticLongRange();

    // Modifiers under the stacking rules; `time` is the battle time.
    void addModifier(const ActionParams& params, ModifierType type, float duration, float value, float time);
    void addAuraModifier(const void* source, ModifierType type, float value, float time);
    void addAuraModifier(ModifierType type, float value, float time);
    void removeAurasOf(const void* source);
    // The removal remove-debuffs (`buffs` false) and remove-buffs do: new
    // ones of the class are refused until the next recomputation.
    bool removeModifiers(bool buffs);
    const SimpleArray<Modifier*, kMaxModifiers>& getModifiers() const { return mModifiers; }
    const ModifierGroups& getGroups() const { return mGroups; }

    // "Team: Left" or "Team: Right".
    std::string getDescription() const;

    static float dodgeChance(float points);
    static float armorReduction(float points);
    // Filled before battles; a battlefield copies the table when it starts.
    static void setTypeCoefs(gameAPI::Unit::Type type, float speedFactor, float distFactor);
    static const TypeCoefs& getTypeCoefs();

private:
    void _fillFromRecord(const gameAPI::Unit& record, int battleKind, const TypeCoefs& typeCoefs);
    bool _append(Modifier* modifier);
    Modifier* _findOfType(ModifierType type) const;
    void _removeAt(unsigned index);
    void _buildGroups();

    Params mBaseParams;
    Params mParams;
    SimpleArray<Modifier*, kMaxModifiers> mModifiers;
    float mHpRestoreDecreaseTime = 0;
    float mHpRestoreDecreaseTimer = 0;
    float mHpRestoreDecreaseCoef = 1.0f;
    BattleUnit* mUnit = nullptr;
    bool mRandomTargeting = false;
    BattleUnit* mForcedTarget = nullptr;
    gameAPI::Unit::Name mName = gameAPI::Unit::Name::Num;
    gameAPI::Unit::Type mType = gameAPI::Unit::Type::Num;
    ModifierGroups mGroups;
};

} // namespace battle::api
