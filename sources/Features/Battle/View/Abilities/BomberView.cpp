#include "sources/Features/Battle/View/Abilities/BomberView.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <algorithm>

namespace battle::view {

using namespace orders;

namespace {
constexpr int kBombs = 20;
constexpr float kBombFall = 0.5f;
} // namespace

BomberView::BomberView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType BomberView::getAbilityType() const {
    return gameAPI::AbilityType::Bomber;
}

const std::vector<EffectDescription>& BomberView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::BomberProjectile,
         UniParam<128u>(
             EffectProjectile::Params{false, 0, false, 0.0f, 0.5f, 0.0f, 0, glm::vec3(1.0f), false, 2.0f})},
        {Effect::Type::BomberBombProjectile,
         UniParam<128u>(
             EffectProjectile::Params{false, 0, false, 1.0f, 1.0f, 1.0f, 0, glm::vec3(1.0f), false, 0.5f})},
        groundExplosion(),
        yellowGlow()};
    return list;
}

void BomberView::_onStartOrder(const battle::BattleEvent& event) {
    const PlainOrder order = readPlainOrder(event);
    const float w = order.pauseTime;
    const float d = side(order.teamFlag);
    const float crossing = std::max(getActionDelay() - 0.5f, 0.0f);
    Effect::DynamicParams plane =
        place({-600.0f * d, 0.0f}, getOrderZOrder(depth({0.0f, 0.0f}, 1000), w), 0.0f, w);
    plane.targetPosition = {600.0f * d, 0.0f};
    plane.time = crossing;
    stage(getEffectDescs()[0], plane);

    float firstImpact = 0.0f;
    float lastImpact = 0.0f;
    for (int i = 0; i < kBombs; ++i) {
        const glm::vec2 hit(d * (1100.0f * float(i) / float(kBombs) - 350.0f),
                            300.0f * math::randomFloat(-0.5f, 0.5f));
        const glm::vec2 p = params::toView(hit);
        const float release = crossing - 0.8f + 0.05f * float(i);
        const float impact = release + kBombFall;
        Effect::DynamicParams bomb =
            place({hit.x - 300.0f * d, hit.y - 1000.0f}, getOrderZOrder(depth(p, 1000), w), release, w);
        bomb.targetPosition = hit;
        bomb.time = kBombFall;
        stage(getEffectDescs()[1], bomb);
        for (const auto& [index, layer] : {std::pair{2, 7}, std::pair{3, 4}})
            stage(getEffectDescs()[size_t(index)], place(hit, getOrderZOrder(depth(p, layer), w), impact, w));
        firstImpact = i == 0 ? impact : firstImpact;
        lastImpact = impact;
    }
    if (firstImpact <= 0.0f || lastImpact <= 0.0f)
        return;
    for (float t = firstImpact; t < lastImpact; t += 0.2f)
        Timer::addOwned(mSounds, timedSound("Order_Aimed_Fire_Explosion", t - 0.2f, w));
}

} // namespace battle::view
