// Index: the parameter blocks and the eight tables; the flash; the common
// impact with its sound; the two impact entries.
#include "sources/Features/Battle/View/shot_effects.h"

#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectDecals/EffectDecals.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace battle::view {

float sectorToAngle(int sector) {
    constexpr float kStep = 140.0f / 6.0f;
    return sector < 8 ? 20.0f + float(sector - 1) * kStep : 200.0f + float(sector - 8) * kStep;
}

namespace shot_effects {
namespace {

using Kind = Effect::Type;

constexpr int kNumShotTypes = 10;
constexpr int kTopLayer = 9000;
constexpr int kGroundLayer = 11;
constexpr int kDepthBase = 1000;
constexpr int kSpreadShot = 8;
constexpr int kFlippedMuzzleShot = 3;
// Out of 0..100: how often a plain hit also bursts on the ground.
constexpr int kHitBurstChance = 41;
constexpr float kSameSpot = 0.001f;

struct Entry {
    int role = 0;
    EffectDescription effect;
};
using Table = SimpleArray<Entry, 16>;

template <class Params> Entry entry(int role, Kind kind, const Params& params) {
    return {role, {kind, UniParam<128u>(params)}};
}

EffectSimple::Params simple(float scale, bool additive = false) {
    return {scale, false, {0.0f, 0.0f}, additive, 1.0f};
}
EffectGlow::Params flash(glm::vec2 size, float peak, float fadeOut) {
    return {size, 0xffffbb00, 0.0f, peak, 0.0f, fadeOut, false, {0.0f, 0.0f}};
}
EffectProjectile::Params projectile(int kind, bool trail, bool big, glm::vec3 trailColour) {
    EffectProjectile::Params params;
    params.noTrail = !trail;
    params.blendMode = trail ? 0 : 1;
    params.kind = kind;
    params.trailColor = trailColour;
    params.big = big;
    return params;
}

// A cannon, howitzer or rocket shot: projectile, muzzle, the five parts of
// the ground burst and the two of the impact on the target, by size.
Table explosive(const Entry& projectileEntry, Kind muzzle, float size, Kind impact) {
    Table table;
    table.add(projectileEntry);
    table.add(entry(Muzzle, muzzle, simple(size, true)));
    table.add(entry(Crater, Kind::DecalsQOR, EffectDecalsBase::Params{0.8f * size, 10.0f}));
    table.add(entry(Wave, Kind::ExplosionWave,
                    EffectExplosionWave::Params{0.8f * size, 1.6f * size, 0.4f, 0.5f, 0.05f, 0.0f, 0.3f}));
    table.add(entry(Burst, Kind::ExplosionGround, simple(size)));
    table.add(entry(BurstGlow, Kind::Glow, flash(glm::vec2(200.0f, 150.0f) * size, 0.8f, 0.4f)));
    table.add(entry(BurstSmoke, Kind::ExplosionSmallGround, simple(size)));
    table.add(entry(Impact, impact, simple(0.9f * size)));
    table.add(entry(ImpactGlow, Kind::Glow, flash(glm::vec2(120.0f, 90.0f) * size, 0.7f, 0.3f)));
    return table;
}

// A bullet: tracer, muzzle, the ground puff and the spark on the target.
Table bullets(Kind muzzle, float size) {
    Table table;
    table.add(entry(Projectile, Kind::SmallBulletProjectile,
                    projectile(EffectProjectile::kTracer, false, false, glm::vec3(1.0f))));
    table.add(entry(Muzzle, muzzle, simple(size, true)));
    table.add(entry(Burst, Kind::BulletGroundHit, simple(size)));
    table.add(entry(Impact, Kind::BulletMetalHit, simple(size)));
    return table;
}

const std::array<Table, 8>& tables() {
    static const std::array<Table, 8> all = [] {
        const Entry bigBullet = entry(Projectile, Kind::BigBulletProjectile,
                                      projectile(EffectProjectile::kTracer, false, true, glm::vec3(1.0f)));
        const Entry rocket = entry(Projectile, Kind::RocketProjectile,
                                   projectile(0, true, false, glm::vec3(0.6f, 0.6f, 0.6f)));
        Table flame;
        flame.add(entry(Projectile, Kind::FlameProjectile, projectile(0, false, false, glm::vec3(1.0f))));
        return std::array<Table, 8>{
            explosive(bigBullet, Kind::MazzleBig, 1.0f, Kind::ExplosionSmall),
            explosive(bigBullet, Kind::MazzleBig, 1.1f, Kind::ExplosionGround),
            explosive(bigBullet, Kind::MazzleBig, 1.25f, Kind::ExplosionGround),
            bullets(Kind::MazzleGun, 0.7f),
            bullets(Kind::MazzleMachinegun, 0.7f),
            bullets(Kind::MazzleMachinegun, 0.9f),
            explosive(rocket, Kind::MazzleGun, 1.0f, Kind::ExplosionSmall),
            flame,
        };
    }();
    return all;
}

// Types 1 and 3 share a table, and so do 4 and 8.
const Table* tableOf(int shotType) {
    static constexpr int kTableOf[kNumShotTypes] = {0, 1, 2, 1, 3, 4, 5, 6, 3, 7};
    return shotType >= 0 && shotType < kNumShotTypes ? &tables()[size_t(kTableOf[shotType])] : nullptr;
}

bool isBullet(int shotType) {
    return shotType == 4 || shotType == 5 || shotType == 6 || shotType == 8;
}

bool isCannon(int shotType) {
    return shotType >= 0 && shotType <= 3;
}

// What the impact made in place of a burst when it cannot stay on the ground.
const EffectDescription& spotExplosion() {
    static const EffectDescription description{Kind::ExplosionSmall, UniParam<128u>(simple(1.196f))};
    return description;
}
const EffectDescription& spotGlow() {
    static const EffectDescription description{Kind::Glow,
                                               UniParam<128u>(flash(glm::vec2(160.0f, 120.0f), 0.8f, 0.4f))};
    return description;
}

// One launch through the factory; the started effect lives on in its run list.
struct Launch {
    Launch(glm::vec2 start, int layer, float delay, float time, float rotation, float scale,
           glm::vec2 end = {}, SquadHandle target = {}, glm::vec2 offset = {})
        : start(start), layer(layer), delay(delay), time(time), rotation(rotation), scale(scale), end(end),
          target(std::move(target)), offset(offset) {}
    glm::vec2 start;
    int layer;
    float delay;
    float time;
    float rotation;
    float scale;
    glm::vec2 end;
    SquadHandle target;
    glm::vec2 offset;
};

void launch(const EffectDescription* description, const Launch& how) {
    if (!description)
        return;
    Effect::DynamicParams params(how.start, how.layer);
    params.delay = how.delay;
    params.delayLeft = how.delay;
    params.time = how.time;
    params.rotation = how.rotation;
    params.scale = how.scale;
    params.targetPosition = how.end;
    params.target = how.target;
    params.targetOffset = how.offset;
    Effect::createAndStart(description, params);
}

glm::vec2 rotateAbout(glm::vec2 point, glm::vec2 centre, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const glm::vec2 d = point - centre;
    return centre + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

const char* impactSound(int shotType, bool miss, int armourClass) {
    const bool bullets = isBullet(shotType) || shotType == 9;
    if (miss)
        return bullets ? nullptr : "Impact_Cannon_Miss";
    if (shotType == 7)
        return armourClass < 2 ? "Impact_Rocket_Launcher_Infantry" : "Impact_Rocket_Launcher_Armour";
    if (bullets)
        return armourClass == 0 ? "Impact_Bullets_Flesh" : "Impact_Bullets_Metal";
    if (isCannon(shotType)) {
        static constexpr const char* kMetal[] = {"Impact_Metal_Light", "Impact_Metal_Medium",
                                                 "Impact_Metal_Heavy"};
        return armourClass >= 1 && armourClass <= 3 ? kMetal[armourClass - 1] : nullptr;
    }
    return nullptr;
}

struct Landing {
    int shotType;
    std::span<const int32_t> abilityIds;
    bool miss;
    glm::vec2 muzzle;
    SquadHandle target;
    glm::vec2 offset;
    int shooterDepth;
    bool burst;
    float delay;
    float duration;
    // The shooter's aiming sector; absent for a ricochet.
    int sector;
    bool hasSector;
};

const EffectDescription* projectileOf(const Landing& impact) {
    const EffectDescription* chosen = getEffectTemplate(impact.shotType, Projectile);
    if (!chosen)
        return nullptr;
    for (int32_t id : impact.abilityIds)
        if (const AbilityView* view = AbilityView::find(id))
            if (const EffectDescription* replacement = view->getProjectileEffect(impact.shotType))
                chosen = replacement;
    return chosen;
}

void launchMuzzle(const Landing& impact, float scale) {
    if (!impact.hasSector)
        return;
    const float turn = impact.shotType == kFlippedMuzzleShot ? -90.0f : 90.0f;
    launch(getEffectTemplate(impact.shotType, Muzzle), {impact.muzzle, impact.shooterDepth + 1, impact.delay,
                                                        0.0f, sectorToAngle(impact.sector) + turn, scale});
}

// Launches the projectile and the muzzle; answers where the shot lands and
// whether the ground burst follows.
std::pair<glm::vec2, bool> launchFlight(const Landing& impact, glm::vec2 target, float scale) {
    const EffectDescription* flying = projectileOf(impact);
    const glm::vec2 muzzle = impact.muzzle;
    glm::vec2 landing = target;
    bool burst;
    if (impact.shotType == kSpreadShot) {
        for (float turn : {0.0f, -5.0f, -10.0f, 5.0f, 10.0f}) {
            const float jitter = turn == 0.0f ? 0.0f : math::randomFloat(-0.01f, 0.01f);
            launch(flying, {muzzle, kTopLayer, impact.delay + jitter, impact.duration, 1.0f, scale,
                            rotateAbout(target, muzzle, turn)});
        }
        burst = impact.burst;
    } else if (impact.miss) {
        const float x = math::randomFloat(0.5f, 1.5f);
        const float y = math::randomFloat(-1.0f, 1.0f);
        landing = target + 0.3f * (target - muzzle) * glm::vec2(x, y);
        launch(flying, {muzzle, kTopLayer, impact.delay, impact.duration * 1.3f, 1.0f, scale, landing});
        burst = true;
    } else {
        const std::shared_ptr<const SquadAnchor> anchor = impact.target.lock();
        if (params::getGameplayType() != params::kZUL || (anchor && anchor->attachImpacts))
            launch(flying, {muzzle,
                            kTopLayer,
                            impact.delay,
                            impact.duration,
                            0.0f,
                            1.0f,
                            {},
                            impact.target,
                            impact.offset});
        else
            launch(flying, {muzzle, kTopLayer, impact.delay, impact.duration, 1.0f, scale, target});
        burst = math::randomInt(0, 100) < kHitBurstChance;
    }
    launchMuzzle(impact, scale);
    return {landing, burst};
}

void launchSpot(glm::vec2 point, float delay, float scale) {
    const int layer = params::getLayer(point, kDepthBase);
    launch(&spotExplosion(), {point, layer, delay, 0.0f, 0.0f, scale});
    launch(&spotGlow(), {point, layer, delay, 0.0f, 0.0f, scale});
}

void playCommonImpact(const Landing& impact) {
    const std::shared_ptr<const SquadAnchor> anchor = impact.target.lock();
    if (!anchor)
        return;
    const int s = impact.shotType;
    const float scale = params::getScale();
    const glm::vec2 target = anchor->position + impact.offset;
    const auto [landing, burst] = launchFlight(impact, target, scale);

    const bool vyx = params::getGameplayType() == params::kVYX;
    const float arrival = impact.delay + impact.duration;
    const float effectScale = vyx ? scale * vyx_getExplosionsBulletScale() : scale;
    const bool onGround = params::getGameplayType() != params::kZUL || s > 3;
    const int depth = params::getLayer(landing, kDepthBase);
    if (!onGround) {
        launchSpot(landing, arrival, effectScale);
    } else if (burst) {
        const int first = isBullet(s) ? kGroundLayer : depth;
        launch(getEffectTemplate(s, Crater),
               {landing, kGroundLayer, arrival, vyx ? vyx_getCraterWipeDelay() : 0.0f, 0.0f, effectScale});
        launch(getEffectTemplate(s, Wave), {landing, kGroundLayer, arrival, 0.0f, 0.0f, effectScale});
        for (int role : {Burst, BurstGlow, BurstSmoke})
            launch(getEffectTemplate(s, role),
                   {landing, first + role - Burst, arrival, 0.0f, 0.0f, effectScale});
    } else {
        for (int role : {Impact, ImpactGlow})
            launch(getEffectTemplate(s, role),
                   {landing, depth, arrival, 0.0f, 0.0f, effectScale, {}, impact.target, impact.offset});
    }

    if (const char* sound = impactSound(s, impact.miss, params::getImpactClass(anchor->name)))
        tolmar_fmod::playEventDelayed(sound, &landing, arrival);
}

} // namespace

const EffectDescription* getEffectTemplate(int shotType, int role) {
    const Table* table = tableOf(shotType);
    if (!table)
        return nullptr;
    for (const Entry& candidate : *table)
        if (candidate.role == role)
            return &candidate.effect;
    return nullptr;
}

SimpleArray<int, 32> getEffectTypes(int shotType) {
    SimpleArray<int, 32> kinds;
    if (const Table* table = tableOf(shotType))
        for (const Entry& candidate : *table)
            kinds.add(int(candidate.effect.type));
    return kinds;
}

void playShotFlash(int shotType, glm::vec2 muzzle, glm::vec2 target, int shooterDepth, int sector,
                   float duration, float delay) {
    const float scale = params::getScale();
    const float lead = math::randomFloat(0.0f, duration * 0.2f);
    const float stretch = math::randomFloat(0.7f, 1.3f);
    launch(getEffectTemplate(shotType, Projectile),
           {muzzle, kTopLayer, lead + delay, duration * stretch - lead, 1.0f, scale, target});
    if (glm::distance(muzzle, target) < kSameSpot)
        return;
    launch(getEffectTemplate(shotType, Muzzle),
           {muzzle, shooterDepth + 1, delay, 0.0f, sectorToAngle(sector) + 90.0f, scale});
}

void playImpact(int shotType, const ShotRecord& attack, glm::vec2 muzzle, const SquadHandle& target,
                glm::vec2 offset, int shooterDepth, bool burst, int sector) {
    const float flight =
        std::isfinite(attack.flightDuration) && attack.flightDuration > 0.0f ? attack.flightDuration : 0.0f;
    const float delay = math::randomFloat(0.0f, flight * 0.5f);
    const float duration = flight * math::randomFloat(0.9f, 1.1f) - delay;
    // The count comes from the event: never past the ids the record holds.
    const size_t count =
        size_t(std::clamp<int32_t>(attack.abilityCount, 0, int32_t(std::size(attack.abilityIds))));
    playCommonImpact(Landing{shotType, std::span<const int32_t>(attack.abilityIds, count), attack.dodged != 0,
                             muzzle, target, offset, shooterDepth, burst, delay, duration, sector, true});
}

void playRicochetImpact(int shotType, glm::vec2 muzzle, const SquadHandle& target, glm::vec2 offset,
                        int shooterDepth, float delay, float duration) {
    playCommonImpact(
        {shotType, {}, false, muzzle, target, offset, shooterDepth, false, delay, duration, 0, false});
}

} // namespace shot_effects

} // namespace battle::view
