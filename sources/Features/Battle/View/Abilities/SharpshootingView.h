// The sharpshooting order's show: the sharpshooting sparks on every squad
// the order names at once and an orange glow half a second later. Main
// thread only; the run lists own the effects.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class SharpshootingView : public AbilityView {
public:
    explicit SharpshootingView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

} // namespace battle::view
