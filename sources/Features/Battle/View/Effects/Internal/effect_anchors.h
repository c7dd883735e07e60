// Anchors of the files whose effect classes join the factory at static
// initialisation: naming them from the effect base keeps the linker from
// dropping those files out of the static library. Main thread only; empty.
#pragma once

namespace battle::view::effect_anchors {

void simple();
void glow();
void zarin();
void smoke();
void barricadeDust();
void projectiles();
void waves();
void decals();
void markers();
void statusIcons();
void stun();
void genericFire();
void burningFlag();
void zulSpawn();

} // namespace battle::view::effect_anchors
