// The VYX rocket strike's show: three mortar shells half a second apart, each on
// a target drawn from the order's list.
// Main thread only; the view owns its pending sound timers, the effect run
// lists own the effects it stages.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class VYXMortarRoundView : public AbilityView {
public:
    explicit VYXMortarRoundView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;

private:
    Timer::OwnerList mSounds;
};

} // namespace battle::view
