// The demoralization ability's mark: the demoralization arrows and a slow red
// glow over the hit squad, from its action queue, with the sound at the hit.
// Main thread only; the effects are bound to the squad view.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class DemoralizationView : public AbilityView {
public:
    explicit DemoralizationView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHit(const battle::BattleEvent& event) override;
};

} // namespace battle::view
