#include "sources/Features/Battle/View/Abilities/LastOrderView.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectSmoke.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <algorithm>

namespace battle::view {

using namespace orders;

LastOrderView::LastOrderView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType LastOrderView::getAbilityType() const {
    return gameAPI::AbilityType::LastOrder;
}

const std::vector<EffectDescription>& LastOrderView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::Smoke, UniParam<128u>(EffectSmoke::Params{
                                  5.0f, 35.0f, 0.125f, 2.25f, 0.392157f, 0xFFFF0000u, -170.0f, -130.0f, {}})},
        {Effect::Type::RocketProjectile, UniParam<128u>(standardShell())},
        groundExplosion(),
        yellowGlow()};
    return list;
}

void LastOrderView::_onStartAbilityLastOrder(const battle::BattleEvent& event) {
    const LastOrder order = readLastOrder(event);
    const SquadView* target = findTarget(order.uid);
    if (!target)
        return;
    const glm::vec2 p = target->getPosition();
    Effect::DynamicParams smoke = place(p, depth(p, 1000), 0.0f, 0.0f);
    smoke.time = order.lastImpact;
    smoke.scale = params::getScale();
    stage(getEffectDescs()[0], smoke);

    const uint32_t bombs = std::min(order.bombs, kMaxBombs);
    const glm::vec2 scatter = params::toViewSize(order.radius, p.y);
    for (uint32_t i = 0; i < bombs; ++i) {
        const float impact = bombs > 1 ? order.firstImpact + (order.lastImpact - order.firstImpact) *
                                                                 float(i) / float(bombs - 1)
                                       : order.firstImpact;
        const glm::vec2 hit(p.x + math::randomFloat(-scatter.x / 2.0f, scatter.x / 2.0f),
                            p.y + math::randomFloat(-scatter.y / 2.0f, scatter.y / 2.0f));
        // Only the countdowns are set: nothing here waits on a pause.
        Effect::DynamicParams rocket = place({hit.x - 200.0f, hit.y - 1000.0f}, depth(p, 1000), 0.0f, 0.0f);
        rocket.delayLeft = std::max(impact - 0.5f, 0.0f);
        rocket.targetPosition = hit;
        rocket.time = impact - rocket.delayLeft;
        rocket.rotation = 1.0f;
        stage(getEffectDescs()[1], rocket);
        for (const auto& [index, layer] : {std::pair{2, 7}, std::pair{3, 4}}) {
            Effect::DynamicParams blast = place(hit, depth(p, layer), 0.0f, 0.0f);
            blast.delayLeft = impact;
            blast.scale = params::getScale();
            stage(getEffectDescs()[size_t(index)], blast);
        }
    }
}

} // namespace battle::view
