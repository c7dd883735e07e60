// A unit's last order: smoke over the unit and bombs falling around it over
// the event's impact times; nothing of it waits on an order's pause and it
// plays no sound. Main thread only; the effect run lists own its effects.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class LastOrderView : public AbilityView {
public:
    // Bombs made for one event at most, whatever count it asks.
    static constexpr uint32_t kMaxBombs = 64;

    explicit LastOrderView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbilityLastOrder(const battle::BattleEvent& event) override;
};

} // namespace battle::view
