// The bomber order's show: a plane crossing the field from the ordering side
// and twenty bombs falling along its track, with explosion sounds while they
// land. Main thread only; the view owns its pending sound timers, the effect
// run lists own the effects it stages.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class BomberView : public AbilityView {
public:
    explicit BomberView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrder(const battle::BattleEvent& event) override;

private:
    Timer::OwnerList mSounds;
};

} // namespace battle::view
