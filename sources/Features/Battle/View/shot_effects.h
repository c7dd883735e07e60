// What a shot looks and sounds like: per shot type a table of effect
// templates by role, the muzzle flash with its projectile, the impact (the
// projectile's end, a hit burst or a miss burst, the impact sound) and the
// impact of a ricochet. Main thread only, during the battle view's update;
// the effects started live on in the battle view's run lists.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/View/Units/SquadAnchor.h"

#include <glm/vec2.hpp>

namespace battle {
struct ShotRecord;
}

namespace battle::view {

struct EffectDescription;

// The direction of an aiming sector 1..14 in degrees: 1..7 sweep one
// facing's arc from 20°, 8..14 the other's from 200°.
float sectorToAngle(int sector);

namespace shot_effects {

// What part of a shot an entry draws.
enum Role : int {
    Projectile = 0,
    Muzzle = 1,
    // 2..6: the hit burst on the ground.
    Crater = 2,
    Wave = 3,
    Burst = 4,
    BurstGlow = 5,
    BurstSmoke = 6,
    // 7, 8: the impact that stays on the target.
    Impact = 7,
    ImpactGlow = 8,
};

// The template of the type's first entry with the role; null when the type
// (0..9) has no table or the table no such entry.
const EffectDescription* getEffectTemplate(int shotType, int role);
// The effect kind of every entry of the type's table, in table order.
SimpleArray<int, 32> getEffectTypes(int shotType);

// The flash of one shot: the projectile from the muzzle to the target and,
// when the two differ, the muzzle effect turned along the sector.
void playShotFlash(int shotType, glm::vec2 muzzle, glm::vec2 target, int shooterDepth, int sector,
                   float duration, float delay);
// The landing of a shot: the projectile (or an ability's in its place), the
// hit or miss burst, the impact on the target and the impact sound. An
// expired target draws and plays nothing.
void playImpact(int shotType, const ShotRecord& attack, glm::vec2 muzzle, const SquadHandle& target,
                glm::vec2 offset, int shooterDepth, bool burst, int sector);
// A ricochet: the impact without abilities, miss or muzzle effect.
void playRicochetImpact(int shotType, glm::vec2 muzzle, const SquadHandle& target, glm::vec2 offset,
                        int shooterDepth, float delay, float duration);

} // namespace shot_effects

} // namespace battle::view
