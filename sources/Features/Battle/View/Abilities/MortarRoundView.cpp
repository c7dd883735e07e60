#include "sources/Features/Battle/View/Abilities/MortarRoundView.h"

#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

#include <algorithm>

namespace battle::view {

using namespace orders;

MortarRoundView::MortarRoundView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType MortarRoundView::getAbilityType() const {
    return gameAPI::AbilityType::MortarRound;
}

const std::vector<EffectDescription>& MortarRoundView::getEffectDescs() {
    return mortarTemplates();
}

void MortarRoundView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    const SeveralTargetsOrder order = readSeveralTargets(event);
    if (!hasTargets(order))
        return;
    // Each further target found is hit 0.2 s sooner, never before 0.5 s.
    float sooner = 0.0f;
    for (const int32_t uid : order.targetsUIDs) {
        const SquadView* target = findTarget(uid);
        if (!target)
            continue;
        const float impact = std::max(getActionDelay() - sooner, 0.5f);
        fireMortarShell(target->getPosition(), impact, order.teamFlag, order.pauseTime, mSounds);
        sooner += 0.2f;
    }
}

} // namespace battle::view
