// The views of the abilities that strike the enemy: the stun ring, the
// incendiary fire, the propaganda posters and the weapon damage on a hit squad. Each finds the squad its
// event names and stages the effects on it. Main thread only; the factory's caller owns each view.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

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

protected:
    void _onBulletHitWithTime(const battle::BattleEvent& event) override;
};

class DamageWeaponView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHit(const battle::BattleEvent& event) override;
};

} // namespace battle::view
