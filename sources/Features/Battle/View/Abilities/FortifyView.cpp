#include "sources/Features/Battle/View/Abilities/FortifyView.h"

#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Abilities/squad_marks.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"

namespace battle::view {

FortifyView::FortifyView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType FortifyView::getAbilityType() const {
    return gameAPI::AbilityType::Fortify;
}

const std::vector<EffectDescription>& FortifyView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        staging::describe(Effect::Type::Fortification,
                          orders::simpleRecord(1.0f, false, {0.0f, -70.0f}, true)),
        staging::describe(Effect::Type::Glow,
                          EffectGlow::Params{
                              {415.0f, 310.0f}, 0xFF007BFFu, 0.0f, 0.6f, 0.1f, 1.0f, false, {0.0f, -70.0f}})};
    return list;
}

void FortifyView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    marks::markOrderTargets(event, getEffectDescs(), 0.0f);
    _playSFX("Order_Restoration", 0.0f);
}

} // namespace battle::view
