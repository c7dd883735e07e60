#include "sources/Features/Battle/View/Abilities/VYXMortarRoundView.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

namespace battle::view {

using namespace orders;

namespace {
constexpr int kShells = 3;
constexpr float kShellSpacing = 0.5f;
} // namespace

VYXMortarRoundView::VYXMortarRoundView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType VYXMortarRoundView::getAbilityType() const {
    return gameAPI::AbilityType::VyxAbilityRocketStrike;
}

const std::vector<EffectDescription>& VYXMortarRoundView::getEffectDescs() {
    return mortarTemplates();
}

void VYXMortarRoundView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    const SeveralTargetsOrder order = readSeveralTargets(event);
    if (!hasTargets(order))
        return;
    for (int i = 1; i <= kShells; ++i) {
        const int pick = math::randomInt(0, int(order.targetsUIDs.size()) - 1);
        if (const SquadView* target = findTarget(order.targetsUIDs[unsigned(pick)]))
            fireMortarShell(target->getPosition(), getActionDelay() + kShellSpacing * float(i),
                            order.teamFlag, order.pauseTime, mSounds);
    }
}

} // namespace battle::view
