// What the commander order views share: the order events' fields, the target
// lookup, depth layers, the effect records that recur, effect placement and
// the battle timers of timed sounds. Main thread only; the staged effects
// belong to the effect run lists, the timers to whoever holds them.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"

#include <glm/vec2.hpp>

#include "TolmarEngine/native/tools/Timer.h"

#include <memory>
#include <vector>

namespace battle::view {

class SquadView;

namespace orders {

// Event 38: an order without target.
struct PlainOrder {
    bool teamFlag = false;
    float actionTime = 0.0f;
    float pauseTime = 0.0f;
};
// Event 39: up to 16 targets.
struct SeveralTargetsOrder {
    SimpleArray<int32_t, 16> targetsUIDs;
    float actionTime = 0.0f;
    float pauseTime = 0.0f;
    bool teamFlag = false;
};
// Event 40: one target.
struct SingleTargetOrder {
    int32_t uid = 0;
    float actionTime = 0.0f;
    bool teamFlag = false;
    float pauseTime = 0.0f;
};
// Event 27: a unit's last order.
struct LastOrder {
    int32_t uid = 0;
    float firstImpact = 0.0f;
    float lastImpact = 0.0f;
    uint32_t bombs = 0;
    float radius = 0.0f;
};

PlainOrder readPlainOrder(const BattleEvent& event);
// At most the list's 16 uids, whatever count the record says.
SeveralTargetsOrder readSeveralTargets(const BattleEvent& event);
// False, reported, for an order without targets.
bool hasTargets(const SeveralTargetsOrder& order);
SingleTargetOrder readSingleTarget(const BattleEvent& event);
LastOrder readLastOrder(const BattleEvent& event);

// +1 for an order fired with the team flag set, else -1.
inline float side(bool teamFlag) {
    return teamFlag ? 1.0f : -1.0f;
}
// Order views find their targets as every ability view does.
using staging::findTarget;
// The depth layer of a view position with a layer offset.
int depth(glm::vec2 position, int layer);

// The records that recur.
EffectDescription groundExplosion();
EffectDescription yellowGlow();
EffectDescription greenGlow();
EffectProjectile::Params standardShell(float spriteScale = 1.0f);
inline EffectSimple::Params simpleRecord(float scale, bool looped, glm::vec2 offset, bool additive) {
    return EffectSimple::Params{scale, looped, offset, additive, 1.0f};
}

// One mortar shell falling at `impact` seconds on a point beside the target
// at `target`, with its explosion, glow and sound 0.05 s before the impact.
void fireMortarShell(glm::vec2 target, float impact, bool teamFlag, float pauseTime,
                     Timer::OwnerList& sounds);
// The mortar views' effects: shell, ground explosion, yellow glow.
const std::vector<EffectDescription>& mortarTemplates();

// A placement at scale 1 and of the effect's own length whose start waits `delay` and whose run list
// follows the order's pause time.
Effect::DynamicParams place(glm::vec2 position, int layer, float delay, float pauseTime);
// Makes and starts the effect; the run list keeps it.
void stage(const EffectDescription& description, const Effect::DynamicParams& placement);

// Plays the sound after `delay` seconds on a battle timer, in the pause
// queue while the order pauses the battle; empty when the queue refused it.
std::shared_ptr<Timer> timedSound(const char* name, float delay, float pauseTime);

} // namespace orders
} // namespace battle::view
