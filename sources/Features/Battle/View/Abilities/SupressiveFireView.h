// The suppressive fire order's show: two waves of three fighters strafing the
// field, their tracers, hits and scorch marks, and the strafing sounds. What
// starts after the order's pause runs on the ordinary lists. Main thread only;
// the view owns its pending sound timers, the effect run lists own the effects.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class SupressiveFireView : public AbilityView {
public:
    // When the second wave sets off after the first.
    static constexpr float kSecondWave = 3.1f;

    explicit SupressiveFireView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrder(const battle::BattleEvent& event) override;

private:
    // One wave from `base` seconds after the order.
    void _wave(float base, float side, float pauseTime);

    Timer::OwnerList mSounds;
};

} // namespace battle::view
