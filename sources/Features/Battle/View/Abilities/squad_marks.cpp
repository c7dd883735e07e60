#include "sources/Features/Battle/View/Abilities/squad_marks.h"

#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

namespace battle::view::marks {

namespace {

void show(SquadView& squad, const Mark& mark) {
    Effect::DynamicParams placement = staging::following(squad, mark.layer, 1.0f);
    placement.delayLeft = mark.delay;
    staging::launchAttached(squad, *mark.description, placement);
}

} // namespace

bool queueOnSquad(int uid, Mark first, Mark second) {
    SquadView* squad = staging::findTarget(uid);
    if (!squad)
        return false;
    // The action belongs to the squad view: it never outlives the squad.
    squad->addAction([squad, first, second] {
        show(*squad, first);
        show(*squad, second);
    });
    return true;
}

void markOrderTargets(const battle::BattleEvent& event, const std::vector<EffectDescription>& list,
                      float glowDelay) {
    const orders::SeveralTargetsOrder order = orders::readSeveralTargets(event);
    if (!orders::hasTargets(order))
        return;
    const int layer = AbilityView::getOrderZOrder(9022, order.pauseTime);
    for (const int32_t uid : order.targetsUIDs) {
        const SquadView* squad = staging::findTarget(uid);
        if (!squad)
            continue;
        Effect::DynamicParams placement = staging::following(*squad, layer, 1.0f);
        placement.time = 3.0f;
        placement.pauseTime = order.pauseTime;
        orders::stage(list[0], placement);
        placement.layer = layer + 1;
        placement.time = 0.0f;
        placement.delay = placement.delayLeft = glowDelay;
        orders::stage(list[1], placement);
    }
}

} // namespace battle::view::marks
