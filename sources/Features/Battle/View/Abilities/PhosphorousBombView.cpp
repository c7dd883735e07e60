#include "sources/Features/Battle/View/Abilities/PhosphorousBombView.h"

#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

#include <algorithm>

namespace battle::view {

using namespace orders;

PhosphorousBombView::PhosphorousBombView(gameAPI::AbilityType type, int ownerId)
    : AbilityView(ownerId), mType(type) {}

gameAPI::AbilityType PhosphorousBombView::getAbilityType() const {
    return mType;
}

const std::vector<EffectDescription>& PhosphorousBombView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::BigBulletProjectile, UniParam<128u>(standardShell())},
        {Effect::Type::PhosphorousBomb, UniParam<128u>(simpleRecord(2.0f, false, {0.0f, -100.0f}, true))},
        {Effect::Type::GenericFire,
         UniParam<128u>(EffectGenericFire::Params{{0.0f, 0.0f}, {150.0f, 150.0f}})}};
    return list;
}

void PhosphorousBombView::_onStartOrderSingleTarget(const battle::BattleEvent& event) {
    const SingleTargetOrder order = readSingleTarget(event);
    if (const SquadView* target = findTarget(order.uid)) {
        const float impact = std::max(getActionDelay() - 0.6f, 0.0f);
        const float release = std::max(impact - 0.6f, 0.0f);
        const float s = side(order.teamFlag);
        const glm::vec2 p = target->getPosition();
        Effect::DynamicParams bomb =
            place({p.x - 1120.0f * s, p.y - 810.0f}, getOrderZOrder(depth(p, 1000), order.pauseTime), release,
                  order.pauseTime);
        bomb.targetPosition = {p.x - 120.0f * s, p.y - 210.0f};
        bomb.time = impact - release;
        stage(getEffectDescs()[0], bomb);
        Effect::DynamicParams burst =
            place(p, getOrderZOrder(depth(p, 7), order.pauseTime), impact, order.pauseTime);
        burst.time = 2.0f;
        burst.flipped = !order.teamFlag;
        stage(getEffectDescs()[1], burst);
        // The fire starts under the fade with the rest of the show and burns on after it.
        Effect::DynamicParams fire = place(p, depth(p, 7), impact, order.pauseTime);
        fire.time = order.actionTime;
        stage(getEffectDescs()[2], fire);
        mExplosionSound = timedSound("Order_Battle_Excellence", impact - 0.2f, order.pauseTime);
    }
    _playSFX("Order_Phosphorous_Bomb_Start", 0.0f);
}

} // namespace battle::view
