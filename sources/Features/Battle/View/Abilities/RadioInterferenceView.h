// The radio interference order's show: on every hit squad the damage, hit and
// lasting interference marks and a flashing ground wave, with one sound.
// Main thread only; the effect run lists own the effects it stages.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class RadioInterferenceView : public AbilityView {
public:
    explicit RadioInterferenceView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

} // namespace battle::view
