// The air strike's show: one rocket per action of the hit coming in from the
// upper left, each bursting in a ground explosion with a flash, scattered
// around the struck squad or the struck point and spread over the hit's
// time. Main thread only; the run lists own the effects.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <glm/vec2.hpp>

#include <vector>

namespace battle::view {

class AirStrikeView : public AbilityView {
public:
    // The most rockets one hit shows, whatever count a replay claims.
    static constexpr int kMaxRockets = 32;

    explicit AirStrikeView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onBulletHitWithTime(const battle::BattleEvent& event) override;
    void _onBulletHitWithPosition(const battle::BattleEvent& event) override;

private:
    // The salvo of the hit around `centre` (a view position), and its sound.
    void _strike(glm::vec2 centre, const battle::BattleEvent& event);
};

} // namespace battle::view
