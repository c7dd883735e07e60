// The contusion ability's mark: the contusion sparks over the hit squad and a
// short red glow 0.2 s later, from its action queue, without a sound. Main
// thread only; the effects are bound to the squad view.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class ContusionView : public AbilityView {
public:
    explicit ContusionView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHit(const battle::BattleEvent& event) override;
};

} // namespace battle::view
