#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"

#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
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

// Events 32 to 34: the bullet's target; 32 and 33: the effect's duration.
constexpr unsigned kBulletTarget = 20;
constexpr unsigned kEffectTime = 104;
// The ground layer, under every squad.
constexpr int kGroundLayer = 11;

const AbilityViewRegistrator gJoined[] = {
    {AbilityType::Stun, staging::viewClass<StunView>()},
    {AbilityType::IncendiaryShell, staging::viewClass<IncendiaryShellView>()},
    {AbilityType::Propaganda, staging::viewClass<PropagandaView>()},
    {AbilityType::DamageWeapon, staging::viewClass<DamageWeaponView>()},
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

AbilityType PropagandaView::getAbilityType() const {
    return AbilityType::Propaganda;
}

const std::vector<EffectDescription>& PropagandaView::getEffectDescs() {
    static const EffectSimple::Params kPoster{1.0f, false, {0.0f, 0.0f}, false, 1.0f};
    static const std::vector<EffectDescription> descs{
        describe(Type::PropagandaBack, kPoster), describe(Type::PropagandaCenter, kPoster),
        describe(Type::PropagandaFront, kPoster), describe(Type::PropagandaGround, kPoster)};
    return descs;
}

void PropagandaView::_onBulletHitWithTime(const Event& event) {
    const SquadView* squad = findTarget(event.get<int32_t>(kBulletTarget));
    if (!squad)
        return;
    const glm::vec2 at = squad->getPosition();
    const int depth = params::getLayer(at, 0);
    // Placed where the squad stands, not following it.
    const auto place = [&at](int layer, float time) {
        Effect::DynamicParams placement(at, layer);
        placement.time = time;
        placement.scale = params::getScale();
        return placement;
    };
    const std::vector<EffectDescription>& descs = getEffectDescs();
    Effect::createAndStart(&descs[0], place(depth - 50, 0.0f));
    Effect::createAndStart(&descs[1], place(depth + 50, 0.0f));
    Effect::createAndStart(&descs[2], place(depth + 50, 0.0f));
    Effect::createAndStart(&descs[3], place(kGroundLayer, event.get<float>(kEffectTime)));
    _playSFX("Ability_Propaganda", 0.0f);
}

AbilityType DamageWeaponView::getAbilityType() const {
    return AbilityType::DamageWeapon;
}

const std::vector<EffectDescription>& DamageWeaponView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::DamageWeapon, EffectDamageWeapon::Params{{0.0f, -70.0f}}),
        describe(
            Type::Glow,
            EffectGlow::Params{{200.0f, 200.0f}, 0xFFFA0505u, 0.0f, 0.3f, 0.2f, 0.6f, false, {0.0f, -85.0f}}),
    };
    return descs;
}

void DamageWeaponView::_onBulletHit(const Event& event) {
    SquadView* squad = findTarget(event.get<int32_t>(kBulletTarget));
    if (!squad)
        return;
    squad->addAction([squad] {
        const std::vector<EffectDescription>& descs = getEffectDescs();
        launchAttached(*squad, descs[0], following(*squad, 9023, 1.0f));
        Effect::DynamicParams glow = following(*squad, 9022, 1.0f);
        glow.delayLeft = 0.7f;
        launchAttached(*squad, descs[1], glow);
    });
    _playSFX("Ability_Damage_Weapon", 0.0f);
}

} // namespace battle::view
