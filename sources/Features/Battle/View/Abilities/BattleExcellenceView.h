// The battle excellence order's show: the burning flag of the order's nation
// on every hit squad and one sound shortly after. Main thread only; the view
// owns its pending sound timer, the effect run lists own the flags.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class BattleExcellenceView : public AbilityView {
public:
    BattleExcellenceView(gameAPI::AbilityType type, int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The flag of the type's nation; empty for a type outside the four.
    static const std::vector<EffectDescription>& getEffectDescs(gameAPI::AbilityType type);

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;

private:
    gameAPI::AbilityType mType;
    Timer::Owner mSound;
};

} // namespace battle::view
