#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>

namespace battle::view::orders {

PlainOrder readPlainOrder(const BattleEvent& event) {
    return {event.get<uint8_t>(16) != 0, event.get<float>(20), event.get<float>(24)};
}

SeveralTargetsOrder readSeveralTargets(const BattleEvent& event) {
    SeveralTargetsOrder order;
    const TargetList list = event.get<TargetList>(16);
    const int32_t count = std::clamp(list.count, 0, int32_t(std::size(list.ids)));
    for (int32_t i = 0; i < count; ++i)
        order.targetsUIDs.add(list.ids[i]);
    order.actionTime = event.get<float>(84);
    order.pauseTime = event.get<float>(88);
    order.teamFlag = event.get<uint8_t>(92) != 0;
    return order;
}

bool hasTargets(const SeveralTargetsOrder& order) {
    // Named as the event's record names the list, so the report reads the same.
    const struct { const SeveralTargetsOrder& onStartOrderSeveralTargets; } info{order};
    return TOLMAR_SOFT_ASSERT(!info.onStartOrderSeveralTargets.targetsUIDs.empty());
}

SingleTargetOrder readSingleTarget(const BattleEvent& event) {
    return {event.get<int32_t>(16), event.get<float>(20), event.get<uint8_t>(24) != 0, event.get<float>(28)};
}

LastOrder readLastOrder(const BattleEvent& event) {
    return {event.get<int32_t>(16), event.get<float>(20), event.get<float>(24), event.get<uint32_t>(28),
            event.get<float>(32)};
}

int depth(glm::vec2 position, int layer) {
    return params::getLayer(position, layer);
}

EffectDescription groundExplosion() {
    return {Effect::Type::ExplosionGround,
            UniParam<128u>(EffectSimple::Params{1.9f, false, {}, false, 1.0f})};
}

EffectDescription yellowGlow() {
    return {Effect::Type::Glow, UniParam<128u>(EffectGlow::Params{
                                    {305.0f, 305.0f}, 0xFFFFBB00u, 0.0f, 0.6f, 0.0f, 0.5f, false, {}})};
}

EffectDescription greenGlow() {
    return {Effect::Type::Glow,
            UniParam<128u>(EffectGlow::Params{
                {200.0f, 200.0f}, 0xFF00800Cu, 0.0f, 0.6f, 0.0f, 0.75f, false, {0.0f, -70.0f}})};
}

EffectProjectile::Params standardShell(float spriteScale) {
    return EffectProjectile::Params{false, 0, false,           1.0f,  1.0f,
                                    1.0f,  1, glm::vec3(1.0f), false, spriteScale};
}

const std::vector<EffectDescription>& mortarTemplates() {
    static const std::vector<EffectDescription> templates = {
        {Effect::Type::MortarRoundProjectile, UniParam<128u>(standardShell())},
        groundExplosion(),
        yellowGlow()};
    return templates;
}

void fireMortarShell(glm::vec2 target, float impact, bool teamFlag, float pauseTime,
                     Timer::OwnerList& sounds) {
    const float a = math::randomFloat(-40.0f, 40.0f);
    const float b = math::randomFloat(-10.0f, 10.0f);
    const float c = math::randomFloat(0.0f, 60.0f);
    const float s = side(teamFlag);
    const glm::vec2 hit(target.x + a, target.y + b - 30.0f);
    const float release = std::max(impact - 0.5f, 0.0f);
    Effect::DynamicParams shell =
        place({hit.x - s * (c + 270.0f), hit.y - 800.0f},
              AbilityView::getOrderZOrder(depth(target, 1000), pauseTime), release, pauseTime);
    shell.targetPosition = hit;
    shell.time = impact - release;
    const std::vector<EffectDescription>& templates = mortarTemplates();
    stage(templates[0], shell);
    Effect::DynamicParams blast =
        place(target, AbilityView::getOrderZOrder(depth(target, 7), pauseTime), impact, pauseTime);
    blast.flipped = !teamFlag;
    blast.scale = 1.3f;
    stage(templates[1], blast);
    stage(templates[2], blast);
    Timer::addOwned(sounds, timedSound("Order_Mortar_Round", impact - 0.05f, pauseTime));
}

Effect::DynamicParams place(glm::vec2 position, int layer, float delay, float pauseTime) {
    Effect::DynamicParams placement(position, layer);
    placement.delay = delay;
    placement.delayLeft = delay;
    placement.time = 0.0f;
    placement.scale = 1.0f;
    placement.pauseTime = pauseTime;
    return placement;
}

void stage(const EffectDescription& description, const Effect::DynamicParams& placement) {
    Effect::createAndStart(&description, placement);
}

std::shared_ptr<Timer> timedSound(const char* name, float delay, float pauseTime) {
    return VantorTimer::createBattleTimer([name] { tolmar_fmod::playEvent(name); }, false, "",
                                          pauseTime > 0.0f, delay);
}

} // namespace battle::view::orders
