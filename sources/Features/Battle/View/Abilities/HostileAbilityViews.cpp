#include "sources/Features/Battle/View/Abilities/HostileAbilityViews.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Abilities/Orders/order_staging.h"
#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectZarin.h"
#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"
#include "sources/Features/Battle/View/Effects/EffectStun/EffectStun.h"
#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/shot_effects.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cmath>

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

// Events 32 to 35: the bullet's target; 32, 33 and 35: the effect's
// duration; 35: the hit point on the field.
constexpr unsigned kBulletTarget = 20;
constexpr unsigned kEffectTime = 104;
constexpr unsigned kHitPoint = 112;
// Event 26: the hitting and the additional bullet.
constexpr unsigned kHittingBullet = 16;
constexpr unsigned kAdditionalBullet = 104;
// The ground layer, under every squad.
constexpr int kGroundLayer = 11;

const AbilityViewRegistrator gJoined[] = {
    {AbilityType::Stun, staging::viewClass<StunView>()},
    {AbilityType::IncendiaryShell, staging::viewClass<IncendiaryShellView>()},
    {AbilityType::Propaganda, staging::viewClass<PropagandaView>()},
    {AbilityType::DamageWeapon, staging::viewClass<DamageWeaponView>()},
    {AbilityType::StunningBlowArtillery, staging::viewClass<StunningBlowView>()},
    {AbilityType::StunningBlowInfantry, staging::viewClass<StunningBlowView>()},
    {AbilityType::StunningBlowTanks, staging::viewClass<StunningBlowView>()},
    {AbilityType::PoisonCloud, staging::viewClass<PoisonCloudView>()},
    {AbilityType::PierceArmor, staging::viewClass<SimpleAnimView>()},
    {AbilityType::InjuryCommander, staging::viewClass<SimpleAnimView>()},
    {AbilityType::DamageSight, staging::viewClass<SimpleAnimView>()},
    {AbilityType::Disorientation, staging::viewClass<SimpleAnimView>()},
    {AbilityType::VyxAbilityPierceArmor, staging::viewClass<SimpleAnimView>()},
    {AbilityType::Ricochet, staging::viewClass<RicochetView>()},
    {AbilityType::PureDamage, staging::viewClass<PureDamageView>()},
    {AbilityType::Finishing, staging::viewClass<FinishingView>()},
};

// A flight time read from an event: never negative or not a number.
float flightOf(const battle::ShotRecord& bullet) {
    return std::isfinite(bullet.flightDuration) ? std::max(bullet.flightDuration, 0.0f) : 0.0f;
}

// An effect that starts where it is put, after `delayLeft`.
Effect::DynamicParams placed(glm::vec2 position, int layer, float delayLeft, float time) {
    Effect::DynamicParams placement(position, layer);
    placement.delayLeft = delayLeft;
    placement.time = time;
    placement.scale = 1.0f;
    return placement;
}

// The tracer of a recoloured shot per attack style: 0 straight, 1 and 3 on
// a low arc, 2 on a high arc, any other a rocket.
std::vector<EffectDescription> tracers(glm::vec3 trailColor) {
    const auto tracer = [trailColor](Type type, uint8_t blendMode, int kind) {
        return describe(type, EffectProjectile::Params{false, blendMode, false, 1.0f, 1.0f, 1.0f, kind,
                                                       trailColor, true, 1.0f});
    };
    return {tracer(Type::BigBulletProjectile, 1, EffectProjectile::kTracer),
            tracer(Type::BigBulletProjectile, 1, EffectProjectile::kLowArc),
            tracer(Type::BigBulletProjectile, 1, EffectProjectile::kHighArc),
            tracer(Type::RocketProjectile, 0, 1)};
}

const EffectDescription* tracerOfStyle(const std::vector<EffectDescription>& descs, int attackStyle) {
    switch (attackStyle) {
    case 0:
        return &descs[0];
    case 1:
    case 3:
        return &descs[1];
    case 2:
        return &descs[2];
    default:
        return &descs[3];
    }
}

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
    if (const SquadView* squad = findTarget(event.get<int32_t>(kBulletTarget)))
        showAt(*squad, event.get<float>(kEffectTime));
}

void PropagandaView::showAt(const SquadView& squad, float groundTime) {
    const glm::vec2 at = squad.getPosition();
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
    Effect::createAndStart(&descs[3], place(kGroundLayer, groundTime));
    _playSFX("Ability_Propaganda", 0.0f);
}

// Stunning blow.

StunningBlowView::StunningBlowView(int ownerId, AbilityType type) : AbilityView(ownerId), mType(type) {}

const std::vector<EffectDescription>& StunningBlowView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(
            Type::BigBulletProjectile,
            EffectProjectile::Params{false, 0, false, 1.0f, 1.0f, 1.0f, 1, {1.0f, 1.0f, 1.0f}, false, 2.0f}),
        describe(Type::StunShell, EffectSimple::Params{2.4f, false, {0.0f, 0.0f}, true, 1.0f}),
        describe(Type::ExplosionWave, EffectExplosionWave::Params{3.5f, 5.5f, 0.5f, 0.6f, 0.2f, 0.5f, 0.5f}),
        describe(Type::ExplosionSmall, EffectSimple::Params{2.0f, false, {0.0f, 0.0f}, false, 1.0f}),
        describe(
            Type::Glow,
            EffectGlow::Params{{682.5f, 388.5f}, 0xFFF3C981u, 0.0f, 1.0f, 0.0f, 1.0f, false, {0.0f, 0.0f}}),
        describe(Type::Stun, EffectStun::Params{{0.0f, -50.0f}}),
    };
    return descs;
}

void StunningBlowView::_onStartOrderSingleTarget(const Event& event) {
    _showBlow(event, getActionDelay());
}

void StunningBlowView::_showBlow(const Event& event, float actionDelay) {
    const orders::SingleTargetOrder order = orders::readSingleTarget(event);
    SquadView* squad = findTarget(order.uid);
    if (!squad)
        return;
    const glm::vec2 p = squad->getPosition();
    const float d = actionDelay;
    // The shell leaves so that it lands exactly at the action delay.
    const float release = std::max(d - 0.4f, 0.3f);
    const float pause = order.pauseTime;
    const int high = getOrderZOrder(orders::depth(p, 1000), pause);
    const int low = getOrderZOrder(orders::depth(p, 7), pause);
    const auto at = [pause](glm::vec2 position, int layer, float delay) {
        Effect::DynamicParams placement = placed(position, layer, delay, 0.0f);
        placement.delay = delay;
        placement.pauseTime = pause;
        return placement;
    };
    const std::vector<EffectDescription>& descs = getEffectDescs();

    Effect::DynamicParams shell =
        at({p.x - 1000.0f * orders::side(order.teamFlag), p.y - 630.0f}, high, release);
    shell.targetPosition = {p.x, p.y - 30.0f};
    shell.time = d - release;
    Effect::createAndStart(&descs[0], shell);

    Effect::DynamicParams stunShell = at({p.x, p.y - 30.0f}, low, d);
    stunShell.time = 2.0f;
    stunShell.flipped = !order.teamFlag;
    Effect::createAndStart(&descs[1], stunShell);

    Effect::DynamicParams blast = at(p, kGroundLayer, d);
    blast.flipped = true;
    Effect::createAndStart(&descs[2], blast);
    blast.layer = low;
    Effect::createAndStart(&descs[3], blast);
    Effect::createAndStart(&descs[4], blast);

    Effect::DynamicParams stun = following(*squad, 9000, staging::depthScale(*squad));
    stun.delay = d;
    stun.delayLeft = d;
    stun.time = order.actionTime;
    stun.pauseTime = pause;
    launchAttached(*squad, descs[5], stun);

    mSoundTimer = VantorTimer::createBattleTimer(
        [] {
            _playSFX("Order_Aimed_Fire_Explosion", 0.0f);
            _playSFX("Ability_Stun", 0.0f);
        },
        false, "", pause > 0.0f, d - 0.1f);
}

// Poison cloud.

AbilityType PoisonCloudView::getAbilityType() const {
    return AbilityType::PoisonCloud;
}

const std::vector<EffectDescription>& PoisonCloudView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(
            Type::ZarinProjectile,
            EffectProjectile::Params{false, 0, false, 1.0f, 1.0f, 1.0f, 0, {1.0f, 1.0f, 1.0f}, false, 1.0f}),
        describe(Type::Zarin, EffectZarin::Params{}),
    };
    return descs;
}

namespace {

// Three canisters around `centre`, one after another, each leaving a cloud
// that lasts until the effect time is over.
void dropCanisters(glm::vec2 centre, float effectTime) {
    const std::vector<EffectDescription>& descs = PoisonCloudView::getEffectDescs();
    const float scale = params::getScale();
    const glm::vec2 offsets[] = {{-95.0f, 0.0f}, {0.0f, 25.0f}, {95.0f, 0.0f}};
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 jitter{math::randomFloat(-5.0f, 5.0f), math::randomFloat(-5.0f, 5.0f)};
        const glm::vec2 landing = centre + (scale * offsets[i] + jitter) * scale;
        const float drop = 0.05f * effectTime * float(i);
        Effect::DynamicParams canister =
            placed({landing.x, landing.y - 1000.0f}, params::getLayer(centre, 1000), drop, 0.25f);
        canister.targetPosition = landing;
        canister.rotation = 1.0f;
        Effect::createAndStart(&descs[0], canister);
        Effect::createAndStart(&descs[1], placed(landing, params::getLayer(centre, 0), drop + 0.25f,
                                                 std::max(0.0f, effectTime - drop - 0.25f)));
    }
}

} // namespace

void PoisonCloudView::_onBulletHitWithTime(const Event& event) {
    const SquadView* squad = findTarget(event.get<int32_t>(kBulletTarget));
    if (!squad)
        return;
    dropCanisters(squad->getPosition(), event.get<float>(kEffectTime));
    _playSFX("Ability_Poison_Cloud", 0.0f);
}

void PoisonCloudView::_onBulletHitWithPosition(const Event& event) {
    if (!findTarget(event.get<int32_t>(kBulletTarget)))
        return;
    const EventPoint hit = event.get<EventPoint>(kHitPoint);
    dropCanisters(params::toView({hit.x, hit.y}), event.get<float>(kEffectTime));
    _playSFX("Ability_Poison_Cloud", 0.0f);
}

// Damage weapon.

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

// Simple animations.

SimpleAnimView::SimpleAnimView(int ownerId, AbilityType type) : AbilityView(ownerId), mType(type) {}

const std::vector<EffectDescription>& SimpleAnimView::getEffectDescs(AbilityType type) {
    static std::vector<EffectDescription> descs;
    descs.clear();
    const auto anim = [](Type kind) { return describe(kind, EffectUnitAnim::Params{{{0.0f, -70.0f}}}); };
    switch (type) {
    case AbilityType::PierceArmor:
    case AbilityType::VyxAbilityPierceArmor:
        descs.push_back(anim(Type::PierceArmor));
        break;
    case AbilityType::InjuryCommander:
        descs.push_back(anim(Type::InjuryCommander));
        break;
    case AbilityType::DamageSight:
        descs.push_back(anim(Type::DamageSight));
        break;
    case AbilityType::Disorientation:
        descs.push_back(anim(Type::Disorientation));
        break;
    default:
        TOLMAR_SOFT_ASSERT_MSG(!"Wrong ability type.", "type %d", int(type));
        break;
    }
    descs.push_back(describe(
        Type::Glow,
        EffectGlow::Params{{155.0f, 155.0f}, 0xFFFA0505u, 0.0f, 0.8f, 0.0f, 1.5f, false, {0.0f, -70.0f}}));
    return descs;
}

void SimpleAnimView::_showOn(SquadView& squad) const {
    squad.addAction([&squad, type = mType] {
        const std::vector<EffectDescription>& descs = getEffectDescs(type);
        if (descs.size() > 1)
            launchAttached(squad, descs.front(), following(squad, 9023, 1.0f));
        Effect::DynamicParams glow = following(squad, 9022, 1.0f);
        glow.delayLeft = 0.5f;
        launchAttached(squad, descs.back(), glow);
    });
}

void SimpleAnimView::_onBulletHit(const Event& event) {
    SquadView* squad = findTarget(event.get<int32_t>(kBulletTarget));
    if (!squad)
        return;
    _showOn(*squad);
    switch (mType) {
    case AbilityType::DamageSight:
        return _playSFX("Ability_Damage_Sight", 0.0f);
    case AbilityType::InjuryCommander:
        return _playSFX("Ability_Injuired_Commander", 0.0f);
    case AbilityType::PierceArmor:
        return _playSFX("Ability_Pierce_Armour", 0.0f);
    default:
        return;
    }
}

void SimpleAnimView::_onStartOrderSeveralTargets(const Event& event) {
    if (mType != AbilityType::VyxAbilityPierceArmor)
        return;
    for (const int32_t uid : orders::readSeveralTargets(event).targetsUIDs) {
        if (SquadView* squad = findTarget(uid)) {
            _showOn(*squad);
            _playSFX("Ability_Pierce_Armour", 0.0f);
        }
    }
}

// Ricochet.

AbilityType RicochetView::getAbilityType() const {
    return AbilityType::Ricochet;
}

const std::vector<EffectDescription>& RicochetView::getEffectDescs() {
    static const std::vector<EffectDescription> descs{
        describe(Type::ExplosionSmall, EffectSimple::Params{1.0f, false, {0.0f, 0.0f}, false, 1.0f})};
    return descs;
}

void RicochetView::_onApplyAbilityRicochet(const Event& event) {
    const battle::ShotRecord hitting = event.get<battle::ShotRecord>(kHittingBullet);
    const battle::ShotRecord additional = event.get<battle::ShotRecord>(kAdditionalBullet);
    const SquadView* first = findTarget(hitting.targetId);
    if (!first)
        return;
    BattlefieldView* field = getBattlefieldView();
    const SquadView* addtionalTargetSquadView = field ? field->findSquadView(additional.targetId) : nullptr;
    if (!TOLMAR_SOFT_ASSERT(addtionalTargetSquadView))
        return;
    const glm::vec2 from = first->getPosition();
    const glm::vec2 size = addtionalTargetSquadView->getSize();
    const float scale = params::getScale();
    // The bounce strikes the near half of the second squad.
    const float u = from.x < addtionalTargetSquadView->getPosition().x
                        ? math::randomFloat(0.0f, size.x / 2.0f)
                        : math::randomFloat(size.x / 2.0f, size.x);
    const float v = math::randomFloat(0.0f, size.y);
    const glm::vec2 offset{0.4f * scale * (u - size.x / 2.0f), 0.4f * scale * (v - size.y)};
    shot_effects::playRicochetImpact(0, from, addtionalTargetSquadView->getHandle(), offset,
                                     params::getLayer(from, 1000), flightOf(hitting), flightOf(additional));
}

// Recoloured shots.

AbilityType PureDamageView::getAbilityType() const {
    return AbilityType::PureDamage;
}

const std::vector<EffectDescription>& PureDamageView::getEffectDescs() {
    static const std::vector<EffectDescription> descs = tracers({1.0f, 0.85f, 0.4f});
    return descs;
}

const EffectDescription* PureDamageView::getProjectileEffect(int attackStyle) const {
    return tracerOfStyle(getEffectDescs(), attackStyle);
}

AbilityType FinishingView::getAbilityType() const {
    return AbilityType::Finishing;
}

const std::vector<EffectDescription>& FinishingView::getEffectDescs() {
    static const std::vector<EffectDescription> descs = tracers({0.9f, 0.15f, 0.15f});
    return descs;
}

const EffectDescription* FinishingView::getProjectileEffect(int attackStyle) const {
    return tracerOfStyle(getEffectDescs(), attackStyle);
}

} // namespace battle::view
