// The VYX battle page's rules that need no page: the pre-fight advertising
// switch, the battle-hint schedule, the wave counter text and bar, the camera's
// range, the energy panel's figures, the video's energy, the units
// inventory parameter of the "ToBaseBtn", the defeat video's bonus gears and
// the new unit roll's stop and speed. Any thread; pure functions.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>

namespace battle::ui::vyx_rules {

// Whether the packs of the pre-fight advertising units are wanted: payers
// only while "available_for_payers", and only for the VYX gameplay type (3)
// while "is_enabled".
bool isPreFightAdsEnabled(bool buyer, bool availableForPayers, bool enabled, int gameplayType);

// A battle hint is due for the indices 1 and 2 anywhere, and for index 0
// only in the first country's fourth mission (index 3).
bool isBattleHintDue(int hintIndex, uint32_t country, int32_t missionIndex);

// "Wave 007", "Wave 042", "Wave 123": three digits, more when needed.
String waveText(int number);

// The wave bar's fill: the share of the wave already sent, 1 − left / total;
// 0 without a total.
float waveBarFill(unsigned left, unsigned total);

// The plain speed button's 4x step: for a payer, or once the speed-up
// videos tried so far, with the coming one, reach `x4TriesNeeded`.
bool isPlainSpeedUp4xAllowed(bool buyer, unsigned triedVideos, int64_t x4TriesNeeded);

// Half the scrolled span of the field beyond the screen; never below 0 (a
// screen wider than the field does not scroll).
float cameraLimit(float fieldLength, float fieldScale, float screenWidth);
float clampCamera(float x, float limit);

// The energy panel: the whole energy for the text and the fraction's bar in
// percent (at most 100).
struct EnergyShown {
    int whole = 0;
    float barPercent = 0;
};
EnergyShown energyShown(float energy);

// The energy a watched video gives: ⌈bonus × production⌉, saturating.
uint32_t videoEnergy(float bonus, float production);

// The enemy army power shown: ⌊power × factor⌋, saturating.
uint32_t enemyPower(uint32_t power, float factor);

// The units inventory parameter of the before-battle "ToBaseBtn": tab 0,
// then by the battle's feature the close mode and its two values.
struct InventoryParam {
    int32_t tab = 0;
    int32_t closeMode = 0;
    int32_t first = 0;
    int32_t second = 0;
};
InventoryParam inventoryParam(gameAPI::Feature::Type featureType, int32_t faction, int32_t factionValue);

// The gears the defeat popup's video adds: the larger of `minimum` and
// ⌈factor × gears⌉, rounded up to a multiple of 10 above 100, else of 5;
// saturating.
uint32_t defeatVideoBonus(float factor, int32_t minimum, uint32_t gears);

// The new unit roll: 190-point items pass at 1500 points a second, slowing
// for the last 1330 points to no less than 100.
constexpr float kRollItemWidth = 190.0f;
constexpr float kRollSpeed = 1500.0f;
constexpr float kRollSlowDistance = 1330.0f;
constexpr float kRollMinSpeed = 100.0f;
// The stop item never lies so far that float positions lose whole points.
constexpr int kRollMaxStopIndex = 65535;
// The item that passes after `seconds` at full speed, capped.
int rollStopIndex(uint32_t seconds);
// The strip offset that centres item `index` in a strip `width` wide.
float rollStopPos(int index, float width);
// The speed with `remaining` points to go; true in `slowing` once it brakes.
float rollSpeed(float remaining, bool& slowing);

} // namespace battle::ui::vyx_rules
