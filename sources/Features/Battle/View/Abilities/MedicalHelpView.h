// The medical help ability's show: the medic dogs running across the field,
// and a green glow with the heal sprites over each healed squad, from its
// action queue. Main thread only; the run lists own the dogs, the healed
// squad view its marks.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class MedicalHelpView : public AbilityView {
public:
    explicit MedicalHelpView(int ownerId);
    gameAPI::AbilityType getAbilityType() const override;
    // The effects the view stages, built on first use.
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbilityMedicalHelp(const battle::BattleEvent& event) override;
    void _onStartAbilityMedicalHelpAction(const battle::BattleEvent& event) override;
};

} // namespace battle::view
