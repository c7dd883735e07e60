// The mortar round's show: a shell on each target, the later targets hit sooner,
// each with its explosion, glow and sound.
// Main thread only; the view owns its pending sound timers, the effect run
// lists own the effects it stages.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class MortarRoundView : public AbilityView {
public:
    explicit MortarRoundView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;

private:
    Timer::OwnerList mSounds;
};

} // namespace battle::view
