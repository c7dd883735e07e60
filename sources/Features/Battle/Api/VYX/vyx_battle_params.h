// The VYX field's geometry (roads, lanes across the field) and the mode's
// numeric parameters, from the "experiments" config (27) on every call.
// Main thread, or the battle's thread; plain values. Random placements draw
// from the source of the battle that asks.
#pragma once

#include <cstdint>

namespace battle {

class Random;

// 3 on the three-road field; else "vyx.location.road_count", 5 when absent
// or below 1 and at most 16 (both reported).
uint32_t vyx_getRoadsCount();
// The lane (`lanes`) or road containing a position across the field (percent).
int vyx_getLineByPosition(bool lanes, float across);
// The road of a position across: on the three-road field its road, elsewhere
// the third of the field.
int vyx_getRoadByPosition(float across);
// The position across of a lane (`lanes`) or road: its middle, or a draw
// from `random` around it when one is given.
float vyx_getLinePosition(unsigned lineIndex, bool lanes, Random* random);

float vyx_getCorpseWipeDelay();
// Seconds before craters are wiped: "vyx.location.crater_wipe_delay", 10 when absent.
float vyx_getCraterWipeDelay();
float vyx_getTankAoeRadius();
int vyx_getTankAoeMaxTargets();
float vyx_getExplosionsScale();
// The scale of bullet impact effects: "vyx.explosions_bullet_scale", 0.7 when absent.
float vyx_getExplosionsBulletScale();

} // namespace battle
