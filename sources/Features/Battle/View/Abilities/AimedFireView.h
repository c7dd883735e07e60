// The aimed-fire order's show: a shell from off screen, then an explosion, a glow
// and its sound on the target when the order's action delay is up.
// Main thread only; the view owns its pending sound timers, the effect run
// lists own the effects it stages.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class AimedFireView : public AbilityView {
public:
    AimedFireView(gameAPI::AbilityType type, int ownerId);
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
