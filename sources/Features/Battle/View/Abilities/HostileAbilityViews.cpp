#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"

#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectStun/EffectStun.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

namespace battle::view {

using gameAPI::AbilityType;
using Event = battle::BattleEvent;
using Type = Effect::Type;
using staging::describe;
using staging::findTarget;
using staging::following;
using staging::launchAttached;

void ability_anchors::hostileViews() {}

namespace {

// Events 32 and 33: the bullet's target and the effect's duration.
constexpr unsigned kBulletTarget = 20;
constexpr unsigned kEffectTime = 104;

const AbilityViewRegistrator gJoined[] = {
    {AbilityType::Stun, staging::viewClass<StunView>()},
    {AbilityType::IncendiaryShell, staging::viewClass<IncendiaryShellView>()},
};

} // namespace

AbilityType StunView::getAbilityType() const {
    return AbilityType::Stun;
}

const std::vector<EffectDescription>& StunView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::Stun, EffectStun::Params{{0.0f, -50.0f}})};
    return descs;
}

void StunView::_onBulletHitWithTime(const Event& event) {
    SquadView* squad = findTarget(event.get<int32_t>(kBulletTarget));
    if (!squad)
        return;
    const float time = event.get<float>(kEffectTime);
    // The action belongs to the squad view: it never outlives the squad.
    squad->addAction([squad, time] {
        Effect::DynamicParams stun = following(*squad, 9000, 1.0f);
        stun.time = time;
        launchAttached(*squad, getEffectDescs().front(), stun);
    });
    _playSFX("Ability_Stun", 0.0f);
}

AbilityType IncendiaryShellView::getAbilityType() const {
    return AbilityType::IncendiaryShell;
}

const std::vector<EffectDescription>& IncendiaryShellView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::GenericFire, EffectGenericFire::Params{{0.0f, -12.0f}, {80.0f, 55.0f}}),
        describe(
            Type::Glow,
            EffectGlow::Params{{315.0f, 212.0f}, 0xFFF8AA2Bu, 0.0f, 0.5f, 0.0f, 1.0f, false, {0.0f, -12.0f}}),
    };
    return descs;
}

void IncendiaryShellView::_onBulletHitWithTime(const Event& event) {
    SquadView* squad = findTarget(event.get<int32_t>(kBulletTarget));
    if (!squad)
        return;
    const int depth = params::getLayer(squad->getPosition(), 1);
    Effect::DynamicParams fire = following(*squad, depth + 1, 1.0f);
    fire.time = event.get<float>(kEffectTime);
    launchAttached(*squad, getEffectDescs()[0], fire);
    launchAttached(*squad, getEffectDescs()[1], following(*squad, depth, 1.0f));
}

} // namespace battle::view
