// An ability a battle unit carries: its type, level and configuration, the
// lookup of its numbers by name, and the listener through which it tells the
// view side what it did; `BaseAbility` adds the cooldown and the chance roll
// most abilities share. The battlefield's thread; the owner unit (or the
// commander orders) owns its abilities, an ability owns nothing it points at.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/Units/Masked.h"

#include <cstdint>

namespace battle::api {

class Battlefield;
class BattleUnit;
class Bullet;

// One mine an order laid: its battle id and place.
struct MinePlace {
    int uid = 0;
    EventPoint position;
};

class Ability {
public:
    using Targets = SimpleArray<BattleUnit*, 16>;
    using Positions = SimpleArray<EventPoint, 16>;
    using Mines = SimpleArray<MinePlace, 32>;

    // What an ability did, for the view side; every operation does nothing
    // unless overridden.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onApplyAbilityRicochet(Bullet* /*first*/, Bullet* /*second*/) {}
        virtual void onStartAbility(BattleUnit* /*caster*/, float /*duration*/) {}
        virtual void onLastOrder(BattleUnit* /*unit*/, int /*bombs*/, float /*firstDelay*/,
                                 float /*lastDelay*/, float /*radius*/) {}
        virtual void onDogRun(EventPoint /*from*/, EventPoint /*to*/, float /*speed*/) {}
        virtual void onMedicalHelp(BattleUnit* /*healed*/) {}
        virtual void onBarricade(BattleUnit* /*barricade*/) {}
        virtual void onStartAbilityDebug(BattleUnit* /*caster*/) {}
        virtual void onBulletHit(Bullet* /*bullet*/, bool /*missed*/) {}
        virtual void onBombsDropped(Bullet* /*bullet*/) {}
        virtual void onBattleRage(BattleUnit* /*caster*/, float /*bonus*/, float /*previous*/) {}
        virtual void onAssist(BattleUnit* /*caster*/, BattleUnit* /*target*/) {}
        virtual void onStartOrder(bool /*leftTeam*/, float /*actionTime*/, float /*showDelay*/) {}
        virtual void onStartOrderSeveralTargets(const Targets& /*targets*/, bool /*leftTeam*/,
                                                float /*actionTime*/, float /*showDelay*/) {}
        virtual void onStartOrderSingleTarget(BattleUnit* /*target*/, bool /*leftTeam*/, float /*actionTime*/,
                                              float /*showDelay*/) {}
        virtual void onVyxBarricade(EventPoint /*position*/) {}
        virtual void onStartOrderMinesDeployment(const Mines& /*mines*/, int /*team*/, float /*showDelay*/) {}
        virtual void onMineExplosion(int /*mineUid*/) {}
        // The ability is being deleted; nothing more comes from it.
        virtual void onAbilityDeleted() {}
    };

    // The id comes from the owner's battlefield.
    explicit Ability(BattleUnit* owner);
    // Tells its listener it is going.
    virtual ~Ability() {
        _tell([](Listener& listener) { listener.onAbilityDeleted(); });
    }
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    // False (after a report) without a type or a configuration; caches the
    // main parameter.
    virtual bool init();
    // A bullet that carried this ability arrived or missed.
    virtual void onBulletHit(Bullet& /*bullet*/, bool /*missed*/) {}
    // The bombs of this ability that `bullet` carried went off where it
    // struck without a hit of the ability (a headquarters takes them).
    void notifyBombsDropped(Bullet& bullet) {
        _tell([&](Listener& listener) { listener.onBombsDropped(&bullet); });
    }
    virtual void update(float /*step*/) {}
    // The owner fired `bullet` and this ability triggered for it.
    virtual void onShot(Bullet& /*bullet*/) {}
    // Some unit's health changed.
    virtual void onUnitChanged(const BattleUnit& /*unit*/) {}
    virtual void onOwnerDamaged() {}
    // Takes part in every shot without cooldown or chance.
    virtual bool isForced() const { return false; }
    virtual bool canTrigger() { return false; }

    // Used by the factory only.
    void setup(gameAPI::AbilityType type, uint32_t level, plist::Elem configBase, plist::Elem configLevel);
    void setListener(Listener* listener) { mListener = listener; }
    Listener* getListener() const { return mListener; }

    gameAPI::AbilityType getType() const { return mType; }
    uint32_t getLevel() const { return mLevel; }
    int getUid() const { return mUid; }
    BattleUnit* getOwner() const { return mOwner; }
    Battlefield* getBattlefield() const;

    // The main parameter by level (times the multiplier); any other from
    // "base_stats". A missing name reads 0 after a report.
    float getParam(const char* name) const;
    int getIntParam(const char* name) const;
    bool getBoolParam(const char* name) const;
    float getMainParam() const;
    void addToMainParam(float value);
    void setMultiplier(float value) { mMultiplier = value; }
    float getMultiplier() const { return mMultiplier; }
    // The descriptor's flag that this ability's fire damage blocks healing
    // for a moment.
    bool hasFireStun() const;

protected:
    // The tellers of the listener, when one is attached.
    template <class F> void _tell(F&& call) const {
        if (mListener)
            call(*mListener);
    }

private:
    // The level configuration's element, else the base one's; invalid after
    // a report when neither has it.
    plist::Elem _paramElem(const char* name) const;

    gameAPI::AbilityType mType = gameAPI::AbilityType::Num;
    uint32_t mLevel = 0;
    plist::Elem mConfigBase;
    plist::Elem mConfigLevel;
    Listener* mListener = nullptr;
    BattleUnit* mOwner;
    Masked<float> mCachedMainParam = 0.0f;
    Masked<float> mMultiplier = 1.0f;
    int mUid;
};

// Cooldown, start cooldown and the chance roll; the effect on a shot comes
// from `applyToMainShot` and `applyToSecondShot`.
class BaseAbility : public Ability {
public:
    using Ability::Ability;

    bool init() override;
    void onBulletHit(Bullet& bullet, bool missed) override;
    void update(float step) override;
    void onShot(Bullet& bullet) override;
    bool canTrigger() override;

    virtual bool applyToMainShot(Bullet& /*bullet*/) { return false; }
    virtual bool applyToSecondShot(Bullet& /*bullet*/) { return false; }

    float getCooldown() const { return mCooldown; }
    float getCooldownLeft() const { return mCooldownLeft; }
    float getStartCooldownLeft() const { return mStartCooldownLeft; }

protected:
    void _restartCooldown() { mCooldownLeft = mCooldown; }

private:
    float mCooldown = 0;
    float mCooldownLeft = 0;
    float mStartCooldownLeft = 0;
    float mChanceFactor = 1.0f;
};

} // namespace battle::api
