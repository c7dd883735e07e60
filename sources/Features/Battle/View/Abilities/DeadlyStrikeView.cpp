#include "sources/Features/Battle/View/Abilities/DeadlyStrikeView.h"

#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

#include <algorithm>

namespace battle::view {

using namespace orders;

DeadlyStrikeView::DeadlyStrikeView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType DeadlyStrikeView::getAbilityType() const {
    return gameAPI::AbilityType::DeadlyStrike;
}

const std::vector<EffectDescription>& DeadlyStrikeView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::BigBulletProjectile, UniParam<128u>(standardShell(2.0f))},
        {Effect::Type::ExplosionFinal, UniParam<128u>(simpleRecord(1.0f, false, {}, false))}};
    return list;
}

void DeadlyStrikeView::_onStartOrderSingleTarget(const battle::BattleEvent& event) {
    const SingleTargetOrder order = readSingleTarget(event);
    if (const SquadView* target = findTarget(order.uid)) {
        const float d = getActionDelay();
        const float release = std::max(d - 0.7f, 0.0f);
        const glm::vec2 p = target->getPosition();
        Effect::DynamicParams shell =
            place({p.x - 1100.0f * side(order.teamFlag), p.y - 600.0f},
                  getOrderZOrder(depth(p, 1000), order.pauseTime), release, order.pauseTime);
        shell.targetPosition = p;
        shell.time = d - release;
        stage(getEffectDescs()[0], shell);
        Effect::DynamicParams blast =
            place(p, getOrderZOrder(depth(p, 7), order.pauseTime), d, order.pauseTime);
        blast.time = 2.0f;
        blast.flipped = !order.teamFlag;
        stage(getEffectDescs()[1], blast);
        mExplosionSound = timedSound("Order_Deadly_Strike_Explosion", d - 0.1f, order.pauseTime);
    }
    _playSFX("Order_Deadly_Strike_Start", 0.0f);
}

} // namespace battle::view
