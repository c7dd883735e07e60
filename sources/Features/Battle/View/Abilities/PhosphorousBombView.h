// The phosphorous bomb's show: a bomb from off screen that bursts into a burning
// patch on the target, with the blast's sound.
// Main thread only; the view owns its pending sound timers, the effect run
// lists own the effects it stages.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class PhosphorousBombView : public AbilityView {
public:
    PhosphorousBombView(gameAPI::AbilityType type, int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSingleTarget(const battle::BattleEvent& event) override;

private:
    gameAPI::AbilityType mType;
    Timer::Owner mExplosionSound;
};

} // namespace battle::view
