// The battle rage view: every last hit of the unit adds to its streak and,
// while the unit stands, shows a kill-streak announcement above it (a brush
// stroke, the streak's title and sound, a glow flash and a skull badge with
// the count). Main thread only; the factory's caller owns the view, the
// squad's UI the elements it hands over.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <memory>
#include <vector>

namespace battle::view {

class AnimDescription;

class BattleRageView : public AbilityView {
public:
    using AbilityView::AbilityView;
    ~BattleRageView() override;
    gameAPI::AbilityType getAbilityType() const override;
    // Empty: the announcement is made of UI elements, not effects.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onLastHit(const battle::BattleEvent& event) override;

private:
    std::shared_ptr<AnimDescription> mStrokeAnim;
    int mCount = 0;
};

} // namespace battle::view
