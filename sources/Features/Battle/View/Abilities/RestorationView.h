// The restoration order's show: an aura and a glow on every hit squad at once,
// then a heal (and a repair sign on vehicles) from each squad's own action
// queue. Main thread only; the heal and repair effects are bound to their
// squad view, which stops them when the squad dies.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class RestorationView : public AbilityView {
public:
    explicit RestorationView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

// The VYX heal: the restoration's show under its own type.
class VYXRestorationView : public RestorationView {
public:
    explicit VYXRestorationView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
};

} // namespace battle::view
