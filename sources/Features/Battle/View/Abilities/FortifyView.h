// The fortify order's show: a fortification sign and a blue glow on every
// squad the order names, at once. Main thread only; the run lists own the
// effects.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class FortifyView : public AbilityView {
public:
    explicit FortifyView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

} // namespace battle::view
