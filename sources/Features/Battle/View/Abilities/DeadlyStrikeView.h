// The deadly strike's show: a heavy shell from off screen and the final explosion
// on the target.
// Main thread only; the view owns its pending sound timers, the effect run
// lists own the effects it stages.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class DeadlyStrikeView : public AbilityView {
public:
    explicit DeadlyStrikeView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSingleTarget(const battle::BattleEvent& event) override;

private:
    Timer::Owner mExplosionSound;
};

} // namespace battle::view
