// A unit on the battle field: its identity (battle id, the record it was
// made from), parameter block with its modifiers, health, the not-counted
// flag, abilities, auras and listeners. The battlefield's thread; the unit
// keeps a copy of its record and owns its parameter block and abilities, not
// its listeners.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/Aura.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/Battle/Api/Units/TargetFinder.h"
#include "sources/Features/Battle/Api/Units/TurningState.h"

#include <memory>
#include <string>
#include <vector>

namespace battle::api {

class Ability;
class Battlefield;
class Bullet;

// Each step it ticks its parameters and abilities, keeps a target, turns,
// moves along its lane until the target is in range and fires bullets.
class BattleUnit : public Vary {
public:
    // What a unit tells its views and the battle log; every operation does
    // nothing unless overridden.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onHealthChanged(int /*kind*/, const ActionParams* /*source*/, float /*deltaHealth*/) {}
        virtual void onDamage(int /*kind*/, bool /*crit*/, const ActionParams* /*source*/, bool /*second*/,
                              bool /*extra*/, float /*damage*/) {}
        virtual void onTeamChanged() {}
        virtual void onModifiersChanged(const ModifierGroups& /*groups*/) {}
        virtual void onDeath(Team /*team*/, gameAPI::Unit::Name /*name*/, int /*killerUid*/) {}
        virtual void onAbilityUsed(Team /*team*/, gameAPI::Unit::Name /*name*/) {}
        virtual void onMove(bool /*moved*/, float /*step*/) {}
        virtual void onAiming() {}
        virtual void onFire(Bullet* /*bullet*/, float /*reloadSeconds*/) {}
        virtual void onDodge() {}
        virtual void onParamsChanged() {}
        virtual void onRotate(bool /*changed*/, bool /*second*/, float /*angle*/, float /*secondAngle*/) {}
        virtual void onStart(const void* /*data*/, bool /*isBarricade*/) {}
        virtual void onUpdate(bool /*stunned*/) {}
        virtual void onAbilityTriggered(int /*abilityType*/) {}
        virtual void onForcedShot(int /*value*/) {}
        virtual void onHitTarget(Team /*team*/, gameAPI::Unit::Name /*name*/, gameAPI::Unit::Name /*target*/,
                                 float /*fireRate*/) {}
        virtual void onHit(Team /*team*/, gameAPI::Unit::Name /*name*/) {}
        // Two flags of the modes' own meaning.
        virtual void onModeFlags(int /*first*/, int /*second*/) {}
        virtual void onBattleStateChanged(BattleState /*newState*/, BattleState /*oldState*/) {}
        virtual void onModeEvent() {}
        // A mode took the unit off the field.
        virtual void onRemoved() {}
        virtual void onCommanderEnergy(float /*value*/) {}
    };

    // The unit takes the next unit id of its battlefield.
    BattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record);
    // A team's ability carrier: no place on the field, one ability of each
    // type the team's orders lend.
    BattleUnit(Battlefield* battlefield, Team team);
    ~BattleUnit() override;

    // One logic step; the unit stays queued until its battlefield goes.
    bool update(float step) override;
    // The battlefield deletes its units at teardown.
    void onRemoveFromVary() override {}
    void start(const void* data, bool isBarricade);
    // Each followed by a recomputation; the maximum health also tells the
    // listeners.
    void scaleParams(float healthFactor, float damageFactor, float attackSpeedFactor);
    void setMaxHealth(int hp);
    void setDps(float dps);
    void notifyParamsChanged();
    // The commanders' bonuses go into the base parameters only.
    void applyCommanderBonuses(const std::vector<std::shared_ptr<gameAPI::Commander>>& commanders);
    // The target of a kind: 0 the chosen one, 1 the ordered, 2 the forced.
    virtual void fire(int targetKind);
    // Whether `bullet` misses this unit.
    bool rollDodge(const Bullet& bullet);
    void notifyHit();
    void notifyHitTarget(const BattleUnit& target, bool secondWeapon);
    void notifyDodge();
    // Owned from here on; kept in ascending type.
    void addAbility(Ability* ability);
    const SimpleArray<Ability*, 16>& getAbilities() const { return mAbilities; }
    uint32_t getAttackDistance() const { return mAttackDistance; }
    float getStartDelay() const { return mStartDelay; }
    // Off a started battle: the unit stops acting and the battle's unit
    // queries skip it; it is deleted with the battle, as others may still
    // point at it.
    void markRemoved();
    bool isRemoved() const { return mRemoved; }
    // A test's lever on the throttle.
    void setVelocity(float velocity) { mVelocity = velocity; }
    // A mode's own reach: every target within it is in range.
    void setAttackDistance(uint32_t distance) { mAttackDistance = distance; }
    // Health 0 without the damage path and without telling the battlefield:
    // a mode taking the unit off the field quietly.
    void dropHealth() { mHealth = 0; }
    BattleUnit(const BattleUnit&) = delete;
    BattleUnit& operator=(const BattleUnit&) = delete;

    int getUID() const { return mUid; }
    Team getTeam() const { return mTeam; }
    Team getCurrentTeam() const { return mParamsLogic.getParams().mTeam; }
    const gameAPI::EquippedUnitWithState& getUnitRecord() const { return mRecord; }
    const gameAPI::Unit& getUnit() const { return mRecord.getUnit(); }
    Battlefield* getBattlefield() const { return mBattlefield; }

    float getHealth() const { return mHealth; }
    // Stores the health and tells the battlefield.
    void setHealth(float health);
    bool isDead() const { return !(mHealth > 0); }
    // 0 when dead, else the whole percent within 1..100.
    int getHealthPercentInt() const;
    gameAPI::Unit::Type getType() const { return mType; }
    // The headquarters' guns, which targets and areas treat apart.
    bool isHQGun() const;
    BattleUnit* getTarget() const { return mTarget; }
    // Registers with the new target's finder, leaves the old one's.
    void setTarget(BattleUnit* target);
    TargetFinder& getTargetFinder() { return *mTargetFinder; }
    // A mode's own finder in place of the core's, which goes.
    void setTargetFinder(std::unique_ptr<TargetFinder> finder) { mTargetFinder = std::move(finder); }
    const TargetFinder& getTargetFinder() const { return *mTargetFinder; }
    TurningState& getTurning() { return mTurning; }
    float getVelocity() const { return mVelocity; }

    ParamsLogic& getParamsLogic() { return mParamsLogic; }
    const ParamsLogic& getParamsLogic() const { return mParamsLogic; }
    float getMaxHealth() const { return float(mParamsLogic.getParams().mInitialHealth); }
    // Refused on a dead unit (a report) and, silently, in a finished battle.
    void addModifier(const ActionParams& params, ModifierType type, float duration, float value);
    // Health by `delta` percentage points; healing may be blocked.
    void changeHealthPercent(int kind, const ActionParams& source, float delta);
    void heal(int kind, const ActionParams& source, float hp);
    // Kinds 0 and 1 are weapon damage, 2 ability or over-time damage; no
    // source for the modes' own damage.
    virtual void receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                               bool ignoreArmor, float damage);
    // The current team flipped or came back.
    void onTeamSwitched();
    void notifyModifiersChanged(const ModifierGroups& groups);
    void notifyAbilityUsed();
    void notifyCommanderEnergy(float value);
    void notifyModeFlags(int first, int second);
    void notifyRemoved();
    // The assist ability's turn: a crit bonus for `duration` and, unless the
    // unit ignores assist manipulation, the nearest live enemy on its line
    // below `healthThreshold` percent as its target (into `outTarget`, left
    // alone without one). False while stunned.
    bool assist(BattleUnit*& outTarget, Ability* ability, float healthThreshold, float duration,
                float critCoefBonus);
    // Unless the unit ignores disorientation manipulation; the HQ form only
    // when the target is a headquarters or one of its guns.
    void dropTarget();
    void dropHQTarget();
    // The current target becomes the ordered one, shot at every `period`
    // seconds; with one already ordered, one more shot is asked for.
    void setOrderedTarget(float period);
    BattleUnit* getOrderedTarget() const { return mOrderedTarget; }
    // "Team: Left, UID: 1, name: t_34, tier: rare, level: 3, serverUID: 7".
    std::string getDescription() const;

    virtual bool isHQ() const { return false; }
    virtual int getLine() const { return 0; }
    // The base power, raised by the battle's hp gains for this unit.
    virtual unsigned getPower() const;

    float getX() const { return mX; }
    float getY() const { return mY; }
    void setPosition(float x, float y);

    // What the unit radiates.
    const SimpleArray<Aura, 32>& getAuras() const { return mAuras; }
    void addRadiatedAura(const Aura& aura) { mAuras.add(aura); }
    // A permanent aura modifier on this unit, tied to the aura record it
    // came from, or to none.
    virtual void addAura(const Aura* source, ModifierType type, float value);
    virtual void addAura(ModifierType type, float value);

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // What the battlefield tells its units: another unit's health changed
    // (the abilities hear it), an aura's unit died.
    void onUnitChanged(const BattleUnit& unit);
    void removeAurasOf(const Aura* source);
    void notifyBattleStateChanged(BattleState newState, BattleState oldState);
    BattleUnit* getKiller() const { return mKiller; }
    // The barricade this unit's ability built; a later trigger repairs it.
    BattleUnit* getBarricade() const { return mBarricade; }
    void setBarricade(BattleUnit* barricade) { mBarricade = barricade; }

    // Left out of the finish record's unit states and of kill quests.
    bool mNotCounted = false;

protected:
    struct Bodiless {};
    // A unit without a body that stands for `record` (a headquarters): the
    // team's default parameters, no type, health 100, no abilities; it joins
    // queue 18 like any unit.
    BattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record, Bodiless);

private:
    // The auras of the unit's ability slots that its level has unlocked.
    void _addAuras();
    // The abilities of its unlocked slots and living medals.
    void _addAbilities();
    // In ascending type, equal types in the order they came.
    void _sortAbilities();
    // The battle's ability gains for this unit: a type it has adds to it.
    void _addGainedAbilities(const std::vector<gameAPI::Gain>& gains);
    // The battle's gains, when the unit is in a battle with a context.
    const std::vector<gameAPI::Gain>* _gains() const;
    // Abilities ride on a main or second shot; the one shown, or 61.
    int _rollShotAbilities(Bullet& bullet);
    // The engaged target and its kind (-1 without one).
    BattleUnit* _engaged(int& kind) const;
    bool _inRange(const BattleUnit& target) const;
    bool _canFire(bool second) const;
    void _tickTimers(float step);
    void _move(float step, BattleUnit* engaged);
    void _upkeepTargets();
    void _notifyRotate(bool second);
    // Tell the battlefield's target index of a move along the lane, or
    // that the unit's lane, team or life changed.
    void _moved();
    void _leaveTargetIndex();
    BattleUnit* _targetOf(int kind) const;

    Battlefield* mBattlefield;
    int mUid;
    Team mTeam;
    gameAPI::EquippedUnitWithState mRecord;
    ParamsLogic mParamsLogic;
    float mHealth;
    float mVelocity = 0;
    BattleUnit* mKiller = nullptr;
    BattleUnit* mTarget = nullptr;
    BattleUnit* mOrderedTarget = nullptr;
    BattleUnit* mBarricade = nullptr;
    float mStartDelay = 0.01f;
    bool mUseSecondWeapon = false;
    float mReloadTime = 100;
    float mSecondReloadTime = 100;
    float mReloadFactor = 1.0f;
    uint32_t mAttackDistance = 1;
    SimpleArray<Ability*, 16> mAbilities;
    bool mRemoved = false;
    float mOrderPeriod = 0;
    float mOrderTimer = 0;
    bool mOrderRepeat = false;
    gameAPI::Unit::Type mType;
    TurningState mTurning;
    std::unique_ptr<TargetFinder> mTargetFinder = std::make_unique<TargetFinder>();
    float mX = 0;
    float mY = 0;
    SimpleArray<Aura, 32> mAuras;
    std::vector<Listener*> mListeners;
    uint32_t mPower = 0;
};

} // namespace battle::api
