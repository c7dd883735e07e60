#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"

#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>

namespace battle {
namespace {

constexpr unsigned kModesConfig = 27;
constexpr int kLanes = 3;
constexpr int kBuckets = 9;
constexpr float kFieldWidth = 100.0f;
constexpr float kDefaultLines[kBuckets] = {5, 15, 25, 35, 45, 55, 70, 80, 90};

// Of y's share of the field, `parts` equal pieces, clamped to the pieces.
int pieceOf(float y, int parts) {
    const int piece = api::clampedTrunc<int>(double(y / kFieldWidth * float(parts)));
    return std::clamp(piece, 0, parts - 1);
}

} // namespace

unsigned qor_getNumUnitsForBattle() {
    return 7;
}

unsigned qor_getNumSpawnInfos() {
    return 4;
}

int qor_getLineByY(float y) {
    return pieceOf(y, kLanes);
}

int qor_getLineBucketByY(float y) {
    return pieceOf(y, kBuckets);
}

float qor_getLinePosition(unsigned int index) {
    if (index >= unsigned(kBuckets))
        return kFieldWidth;
    const plist::Elem lines = api::remoteConfig(kModesConfig).getElemByPath("trench_assault.lines");
    return lines.getElemAt(index).getFloat(kDefaultLines[index]);
}

} // namespace battle
