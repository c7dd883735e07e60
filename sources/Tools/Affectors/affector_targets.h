// Weak references to the sprites that follow and glow affectors track: the
// owner of a target sprite registers it and ends the registration before it
// destroys the sprite, so an affector holding the handle sees null and ends
// instead of reading a dead sprite. Main thread only; the owner keeps the
// sprite, the registry only maps handles to it.
#pragma once

#include "TolmarEngine/native/tools/handle_pool.h"

class Sprite;

namespace affector_targets {

using TargetHandle = Handle<Sprite>;

// A handle for `sprite`, valid until `untrack`; the invalid handle for null.
TargetHandle track(Sprite* sprite);
// Every copy of the handle resolves to null from now on.
void untrack(TargetHandle handle);
// The tracked sprite, or null once untracked.
Sprite* resolve(TargetHandle handle);

} // namespace affector_targets
