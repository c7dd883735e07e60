#include "sources/Features/Battle/View/Abilities/VYXPropagandaView.h"

#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"

namespace battle::view {

VYXPropagandaView::VYXPropagandaView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType VYXPropagandaView::getAbilityType() const {
    return gameAPI::AbilityType::VyxAbilityPropaganda;
}

const std::vector<EffectDescription>& VYXPropagandaView::getEffectDescs() {
    return PropagandaView::getEffectDescs();
}

void VYXPropagandaView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    const orders::SeveralTargetsOrder order = orders::readSeveralTargets(event);
    for (const int32_t uid : order.targetsUIDs)
        if (const SquadView* squad = staging::findTarget(uid))
            PropagandaView::showAt(*squad, order.actionTime);
}

} // namespace battle::view
