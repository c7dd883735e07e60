// The views of the abilities that strike the enemy: the stun ring and the
// stunning blow, the incendiary fire, the propaganda posters, the poison
// cloud, the weapon damage and the debuff animations on a hit squad, the
// ricochet's second shot, and the recoloured shots of pure damage and
// finishing. Each finds the squads its event names and stages the effects on
// them. Main thread only; the factory's caller owns each view.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class SquadView;

class StunView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHitWithTime(const battle::BattleEvent& event) override;
};

class IncendiaryShellView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHitWithTime(const battle::BattleEvent& event) override;
};

class PropagandaView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();
    // The four layers left where the squad stands, the ground mark playing
    // for `groundTime` (0: once), and the propaganda sound.
    static void showAt(const SquadView& squad, float groundTime);

protected:
    void _onBulletHitWithTime(const battle::BattleEvent& event) override;
};

// Types 42 to 44: a shell from off screen that stuns its target when the
// order's action delay is up.
class StunningBlowView : public AbilityView {
public:
    StunningBlowView(int ownerId, gameAPI::AbilityType type);
    gameAPI::AbilityType getAbilityType() const override { return mType; }
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSingleTarget(const battle::BattleEvent& event) override;
    // The show of an order whose shell lands after `actionDelay` seconds.
    void _showBlow(const battle::BattleEvent& event, float actionDelay);

private:
    gameAPI::AbilityType mType;
    // The last order's blast sound: a newer order replaces it.
    Timer::Owner mSoundTimer;
};

// Three gas canisters around the hit squad, or around the hit point.
class PoisonCloudView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHitWithTime(const battle::BattleEvent& event) override;
    void _onBulletHitWithPosition(const battle::BattleEvent& event) override;
};

class DamageWeaponView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHit(const battle::BattleEvent& event) override;
};

// Types 10, 18, 22, 26 and 60: one debuff animation with a red glow on each
// hit squad; the VYX pierce armour also marks the targets of its spell.
class SimpleAnimView : public AbilityView {
public:
    SimpleAnimView(int ownerId, gameAPI::AbilityType type);
    gameAPI::AbilityType getAbilityType() const override { return mType; }
    // The type's animation and the glow, made anew on every call; without
    // the animation (reported) for a type that has none.
    static const std::vector<EffectDescription>& getEffectDescs(gameAPI::AbilityType type);

protected:
    void _onBulletHit(const battle::BattleEvent& event) override;
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;

private:
    void _showOn(SquadView& squad) const;

    gameAPI::AbilityType mType;
};

// The bounce of a hit to a second squad, drawn as one more plain shot.
class RicochetView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onApplyAbilityRicochet(const battle::BattleEvent& event) override;
};

// Shots fired under pure damage fly as gold tracers.
class PureDamageView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    const EffectDescription* getProjectileEffect(int attackStyle) const override;
    static const std::vector<EffectDescription>& getEffectDescs();
};

// Shots fired under finishing fly as red tracers.
class FinishingView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    const EffectDescription* getProjectileEffect(int attackStyle) const override;
    static const std::vector<EffectDescription>& getEffectDescs();
};

} // namespace battle::view
