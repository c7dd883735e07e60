// The VYX propaganda spell's show: on every squad it names, the propaganda's
// back, centre and front animations and its ground mark, left where the
// squad stood, with a sound each. Main thread only; the run lists own the
// effects.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <glm/vec2.hpp>

#include <vector>

namespace battle::view {

class VYXPropagandaView : public AbilityView {
public:
    explicit VYXPropagandaView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The propaganda's four layers, shared with the propaganda view.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

} // namespace battle::view
