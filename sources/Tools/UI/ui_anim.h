// The UI's shared frame animations (faction fire, dust wave, big explosion):
// each lives in atlases of its own, loaded from the first use and released
// with the last. Main thread only; the module owns the frame sets and the
// atlases, a caller holds one use per load until its unload.
#pragma once

namespace ui_anim {

enum AnimType : int { FactionFire = 0, DustWave = 1, BigExplosion = 2, Num = 3 };

// The animation's frame-set id, loading it on first use; -1 for an invalid
// type, negative when the frames could not be loaded.
int load(AnimType type);
// One use fewer; the last one releases the frames and the atlases. An id of
// no loaded animation is ignored.
void unload(int animId);

} // namespace ui_anim
