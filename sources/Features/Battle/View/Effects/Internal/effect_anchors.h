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

} // namespace battle::view::effect_anchors
