#include "sources/Features/Battle/View/Abilities/SupressiveFireView.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Effects/EffectDecals/EffectDecals.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <algorithm>
#include <limits>

namespace battle::view {

using namespace orders;

namespace {

constexpr int kPlanes = 3;
constexpr int kBullets = 18;
constexpr float kBulletFlight = 0.7f;
constexpr int kScorchLayer = 11;

// What starts after the pause starts in the ordinary lists at the same moment;
// what starts within it waits in the pause lists. Lifted only while it shows
// over the pause's fade.
Effect::DynamicParams placeByPause(glm::vec2 position, int layer, float start, float pauseTime) {
    if (pauseTime < start)
        return place(position, layer, start - pauseTime, 0.0f);
    return place(position, AbilityView::getOrderZOrder(layer, pauseTime), start, pauseTime);
}

} // namespace

SupressiveFireView::SupressiveFireView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType SupressiveFireView::getAbilityType() const {
    return gameAPI::AbilityType::SupressiveFire;
}

const std::vector<EffectDescription>& SupressiveFireView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::BomberProjectile,
         UniParam<128u>(
             EffectProjectile::Params{false, 0, false, 0.0f, 0.4f, 0.0f, 0, glm::vec3(1.0f), false, 2.0f})},
        {Effect::Type::BigBulletProjectile,
         UniParam<128u>(EffectProjectile::Params{true, 1, false, 1.0f, 1.0f, 1.0f, EffectProjectile::kTracer,
                                                 glm::vec3(1.0f), false, 1.0f})},
        {Effect::Type::BulletGroundHit, UniParam<128u>(simpleRecord(1.0f, false, {}, false))},
        {Effect::Type::DecalsQOR, UniParam<128u>(EffectDecalsBase::Params{0.6f, 3.0f})}};
    return list;
}

void SupressiveFireView::_onStartOrder(const battle::BattleEvent& event) {
    const PlainOrder order = readPlainOrder(event);
    for (const float base : {0.0f, kSecondWave})
        _wave(base, side(order.teamFlag), order.pauseTime);
}

void SupressiveFireView::_wave(float base, float d, float w) {
    float firstHit = std::numeric_limits<float>::max();
    float lastHit = 0.0f;
    for (int n = 0; n < kPlanes; ++n) {
        const float start = base + 0.3f * float(n);
        const float a = math::randomFloat(-20.0f, 20.0f);
        const float y0 = math::randomFloat(-150.0f, 150.0f);
        const float x0 = a - 70.0f * float(n);
        Effect::DynamicParams plane =
            placeByPause({x0 - 1500.0f * d, y0}, depth({0.0f, 0.0f}, 1000), start, w);
        plane.targetPosition = {x0 + 1500.0f * d, y0};
        plane.time = 2.0f;
        stage(getEffectDescs()[0], plane);
        for (int i = 0; i < kBullets; ++i) {
            const float q = math::randomFloat(0.466f, 0.7f);
            const float e = math::randomFloat(-20.0f, 20.0f);
            // The plane's x after i/60 of its crossing.
            const float gx = x0 - 1500.0f * d + 3000.0f * d * float(i) / 60.0f;
            const glm::vec2 target(gx + 800.0f * d / q, y0 + e);
            const glm::vec2 p = params::toView(target);
            const float fired = start + 1.2f * float(i) / 9.0f;
            // Tracers keep their full delay and the pause whatever it is.
            Effect::DynamicParams bullet =
                place({gx, y0 - 800.0f}, getOrderZOrder(depth(p, 1000), w), fired, w);
            bullet.targetPosition = target;
            bullet.time = kBulletFlight;
            stage(getEffectDescs()[1], bullet);
            const float hit = fired + kBulletFlight;
            stage(getEffectDescs()[2], placeByPause(target, depth(p, 7), hit, w));
            Effect::DynamicParams scorch = placeByPause(target, kScorchLayer, hit, w);
            scorch.time = 0.4f;
            stage(getEffectDescs()[3], scorch);
            firstHit = std::min(firstHit, hit);
            lastHit = std::max(lastHit, hit);
        }
    }
    if (firstHit <= 0.0f || lastHit <= 0.0f)
        return;
    for (float t = firstHit - 0.1f; t < lastHit; t += 0.2f)
        Timer::addOwned(mSounds, timedSound("Order_Suppressive_Fire", t, w));
}

} // namespace battle::view
