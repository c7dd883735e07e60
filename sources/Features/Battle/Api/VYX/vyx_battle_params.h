// The VYX mode's numeric battle parameters that the battle view reads, from
// the "experiments" config (27) on every call. Main thread only; plain values.
#pragma once

namespace battle {

// Seconds before craters are wiped: "vyx.location.crater_wipe_delay", 10 when absent.
float vyx_getCraterWipeDelay();
// The scale of bullet impact effects: "vyx.explosions_bullet_scale", 0.7 when absent.
float vyx_getExplosionsBulletScale();

} // namespace battle
