#include "sources/Features/Battle/View/Abilities/AimedFireView.h"

#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Units/SquadView.h"

#include <algorithm>

namespace battle::view {

using namespace orders;

AimedFireView::AimedFireView(gameAPI::AbilityType type, int ownerId) : AbilityView(ownerId), mType(type) {}

gameAPI::AbilityType AimedFireView::getAbilityType() const {
    return mType;
}

const std::vector<EffectDescription>& AimedFireView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::BigBulletProjectile, UniParam<128u>(standardShell(3.5f))},
        groundExplosion(),
        yellowGlow()};
    return list;
}

void AimedFireView::_onStartOrderSingleTarget(const battle::BattleEvent& event) {
    const SingleTargetOrder order = readSingleTarget(event);
    if (const SquadView* target = findTarget(order.uid)) {
        const float d = getActionDelay();
        const float s = side(order.teamFlag);
        const glm::vec2 p = target->getPosition();
        // The shell leaves so that it lands exactly at the action delay.
        const float release = std::max(d - 0.4f, 0.3f);
        Effect::DynamicParams shell =
            place({p.x - 1000.0f * s, p.y + 10.0f - 400.0f}, getOrderZOrder(depth(p, 1000), order.pauseTime),
                  release, order.pauseTime);
        shell.targetPosition = {p.x, p.y + 10.0f};
        shell.time = d - release;
        stage(getEffectDescs()[0], shell);
        Effect::DynamicParams blast =
            place(p, getOrderZOrder(depth(p, 7), order.pauseTime), d, order.pauseTime);
        blast.flipped = !order.teamFlag;
        blast.scale = 1.3f;
        stage(getEffectDescs()[1], blast);
        stage(getEffectDescs()[2], blast);
        mExplosionSound = timedSound("Order_Aimed_Fire_Explosion", d, order.pauseTime);
    }
    _playSFX("Order_Aimed_Fire_Start", 0.0f);
}

} // namespace battle::view
