#include "sources/Features/Battle/View/Abilities/AirStrikeView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <algorithm>

namespace battle::view {

using namespace orders;

namespace {

// Events 32 to 35: the struck squad, the hit's time and action count; 35:
// the struck point.
constexpr unsigned kTarget = 20;
constexpr unsigned kTime = 104;
constexpr unsigned kCount = 108;
constexpr unsigned kPoint = 112;

constexpr float kRocketFlight = 0.4f;

enum Entry { kRocket, kExplosion, kFlash };

} // namespace

AirStrikeView::AirStrikeView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType AirStrikeView::getAbilityType() const {
    return gameAPI::AbilityType::AirStrike;
}

const std::vector<EffectDescription>& AirStrikeView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        {Effect::Type::RocketProjectile, UniParam<128u>(standardShell())}, groundExplosion(), yellowGlow()};
    return list;
}

void AirStrikeView::_onBulletHitWithTime(const battle::BattleEvent& event) {
    if (const SquadView* squad = staging::findTarget(event.get<int32_t>(kTarget)))
        _strike(squad->getPosition(), event);
}

void AirStrikeView::_onBulletHitWithPosition(const battle::BattleEvent& event) {
    // The squad must still be there, but the strike falls on the point.
    if (staging::findTarget(event.get<int32_t>(kTarget))) {
        const EventPoint point = event.get<EventPoint>(kPoint);
        _strike(params::toView({point.x, point.y}), event);
    }
}

void AirStrikeView::_strike(glm::vec2 centre, const battle::BattleEvent& event) {
    const int32_t count = event.get<int32_t>(kCount);
    TOLMAR_SOFT_ASSERT_MSG(count <= kMaxRockets, "hit count %d", count);
    const int rockets = std::clamp(count, 0, kMaxRockets);
    const float time = event.get<float>(kTime);
    const std::vector<EffectDescription>& list = getEffectDescs();
    for (int i = 1; i <= rockets; ++i) {
        const float t = time / float(rockets) * float(i);
        const glm::vec2 p =
            centre + glm::vec2(math::randomFloat(-40.0f, 40.0f), math::randomFloat(-20.0f, 20.0f));
        Effect::DynamicParams rocket =
            place(p + glm::vec2(-200.0f, -1000.0f), depth(centre, 1000), 0.0f, 0.0f);
        rocket.delayLeft = std::max(t - kRocketFlight, 0.0f);
        rocket.targetPosition = p;
        rocket.time = t - rocket.delayLeft;
        stage(list[kRocket], rocket);
        Effect::DynamicParams blast = place(p, depth(centre, 7), 0.0f, 0.0f);
        blast.delayLeft = t;
        stage(list[kExplosion], blast);
        blast.layer = depth(centre, 4);
        stage(list[kFlash], blast);
    }
    _playSFX("Ability_Airstrike", 0.0f);
}

} // namespace battle::view
