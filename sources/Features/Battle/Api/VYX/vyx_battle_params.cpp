#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"

namespace battle {
namespace {

constexpr int kExperimentsConfig = 27;

float experimentsFloat(const char* path, float fallback) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    return experiments.getElemByPath(path).getFloat(fallback);
}

} // namespace

float vyx_getCraterWipeDelay() {
    return experimentsFloat("vyx.location.crater_wipe_delay", 10.0f);
}

float vyx_getExplosionsBulletScale() {
    return experimentsFloat("vyx.explosions_bullet_scale", 0.7f);
}

} // namespace battle
