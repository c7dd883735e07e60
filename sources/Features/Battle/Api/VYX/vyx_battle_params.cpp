#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Random.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include <algorithm>
#include <iterator>

namespace battle {
namespace {

constexpr int kExperimentsConfig = 27;
constexpr int kDefaultRoadCount = 5;
constexpr int kMaxRoadCount = 16;

// The lanes of the three-road field, percent across.
struct Lane {
    float from;
    float to;
};
constexpr Lane LINES[] = {{0, 9},   {9, 18},  {18, 27}, {41, 46}, {46, 51},
                          {51, 56}, {70, 79}, {79, 89}, {89, 100}};

plist::Elem experimentsEntry(const char* path) {
    const plist::Elem experiments(config::getNum() > kExperimentsConfig ? config::get(kExperimentsConfig)
                                                                        : nullptr);
    return experiments.getElemByPath(path);
}

float experimentsFloat(const char* path, float fallback) {
    return experimentsEntry(path).getFloat(fallback);
}

bool isThreeRoads() {
    return api::vyx_current_battle_context::isThreeRoadsBattlefield();
}

bool checkThreeRoads() {
    return TOLMAR_SOFT_ASSERT(battle::vyx_getRoadsCount() == 3u);
}

// int(x / 100 × n) within 0 .. n − 1; a position that is no number is the first.
int cellOf(float across, uint32_t count) {
    const float cell = across / 100.0f * float(count);
    if (!(cell >= 0))
        return 0;
    return cell >= float(count) ? int(count) - 1 : int(cell);
}

} // namespace

uint32_t vyx_getRoadsCount() {
    if (isThreeRoads())
        return 3;
    const int count = experimentsEntry("vyx.location.road_count").getInt(kDefaultRoadCount);
    if (count < 1) {
        TOLMAR_SOFT_ASSERT_MSG(!"vyx.location.road_count below 1", "value '%d'", count);
        return kDefaultRoadCount;
    }
    if (count > kMaxRoadCount) {
        TOLMAR_SOFT_ASSERT_MSG(!"vyx.location.road_count above 16", "value '%d'", count);
        return kMaxRoadCount;
    }
    return uint32_t(count);
}

int vyx_getLineByPosition(bool lanes, float across) {
    if (!isThreeRoads())
        return cellOf(across, vyx_getRoadsCount() * (lanes ? 3 : 1));
    if (!checkThreeRoads())
        return 0;
    // Lane i reaches up to the middle of the gap after it.
    int lane = 0;
    while (lane + 1 < int(std::size(LINES)) && across > (LINES[lane].to + LINES[lane + 1].from) / 2)
        ++lane;
    return lanes ? lane : lane / 3;
}

int vyx_getRoadByPosition(float across) {
    if (isThreeRoads())
        return vyx_getLineByPosition(false, across);
    return cellOf(across, 3);
}

float vyx_getLinePosition(unsigned lineIndex, bool lanes, Random* random) {
    if (isThreeRoads()) {
        if (!checkThreeRoads())
            return 0;
        const unsigned lineIndexOfLane = lanes ? lineIndex : lineIndex * 3;
        if (!TOLMAR_SOFT_ASSERT(lineIndexOfLane < std::size(LINES)))
            return 100;
        const float share = 0.5f + (random ? random->randomFloat(-0.3f, 0.3f) : 0.0f);
        const Lane& lane = LINES[lineIndexOfLane];
        return lane.from + (lane.to - lane.from) * share;
    }
    const float count = float(vyx_getRoadsCount());
    const float lanesPerRoad = lanes ? 3.0f : 1.0f;
    const float half = 100.0f / (2.0f * count) / lanesPerRoad;
    const float start = float(lineIndex) * 100.0f / count / lanesPerRoad;
    const float position = std::min(std::max(half + start, 0.0f), 100.0f);
    return random ? position + random->randomFloat(0, half * 0.5f) : position;
}

float vyx_getCorpseWipeDelay() {
    return experimentsFloat("vyx.location.corpse_wipe_delay", 7.0f);
}

float vyx_getCraterWipeDelay() {
    return experimentsFloat("vyx.location.crater_wipe_delay", 10.0f);
}

float vyx_getTankAoeRadius() {
    return experimentsFloat("vyx.bonus.tank_aoe_radius", 40.0f);
}

int vyx_getTankAoeMaxTargets() {
    return experimentsEntry("vyx.bonus.tank_aoe_max_targets").getInt(3);
}

float vyx_getExplosionsScale() {
    return experimentsFloat("vyx.explosions_scale", 0.7f);
}

float vyx_getExplosionsBulletScale() {
    return experimentsFloat("vyx.explosions_bullet_scale", 0.7f);
}

} // namespace battle
