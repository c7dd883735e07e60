#include "sources/Features/Battle/View/Abilities/VYXPropagandaView.h"

#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

namespace battle::view {

namespace {

enum Entry { kBack, kCentre, kFront, kGround };

// Mark the ground under every squad.
constexpr int kGroundLayer = 11;

// At `at`, not following the squad, at the battle view scale; time 0 plays
// the animation once.
Effect::DynamicParams standing(glm::vec2 at, int layer, float time) {
    Effect::DynamicParams placement(at, layer);
    placement.time = time;
    placement.scale = params::getScale();
    return placement;
}

} // namespace

VYXPropagandaView::VYXPropagandaView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType VYXPropagandaView::getAbilityType() const {
    return gameAPI::AbilityType::VyxAbilityPropaganda;
}

const std::vector<EffectDescription>& VYXPropagandaView::getEffectDescs() {
    return PropagandaView::getEffectDescs();
}

void VYXPropagandaView::_onStartOrderSeveralTargets(const battle::BattleEvent& event) {
    const orders::SeveralTargetsOrder order = orders::readSeveralTargets(event);
    const std::vector<EffectDescription>& list = getEffectDescs();
    for (const int32_t uid : order.targetsUIDs) {
        const SquadView* squad = staging::findTarget(uid);
        if (!squad)
            continue;
        const glm::vec2 p = squad->getPosition();
        const int d = params::getLayer(p, 0);
        orders::stage(list[kBack], standing(p, d - 50, 0.0f));
        orders::stage(list[kCentre], standing(p, d + 50, 0.0f));
        orders::stage(list[kFront], standing(p, d + 50, 0.0f));
        orders::stage(list[kGround], standing(p, kGroundLayer, order.actionTime));
        _playSFX("Ability_Propaganda", 0.0f);
    }
}

} // namespace battle::view
