// The assist ability's show: the assist animation with an orange and a red
// glow over the assisting squad, and the disorientation-then-assist one over
// the assisted squad, each made from that squad's own action queue. Main
// thread only; the effects are bound to their squad view.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class AssistView : public AbilityView {
public:
    explicit AssistView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbilityAssist(const battle::BattleEvent& event) override;
};

} // namespace battle::view
