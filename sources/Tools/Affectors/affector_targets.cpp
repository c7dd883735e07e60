#include "sources/Tools/Affectors/affector_targets.h"

namespace affector_targets {
namespace {

HandlePool<Sprite>& targets() {
    static HandlePool<Sprite> pool;
    return pool;
}

} // namespace

TargetHandle track(Sprite* sprite) {
    return sprite ? targets().add(sprite) : TargetHandle();
}

void untrack(TargetHandle handle) {
    targets().remove(handle);
}

Sprite* resolve(TargetHandle handle) {
    return targets().get(handle);
}

} // namespace affector_targets
