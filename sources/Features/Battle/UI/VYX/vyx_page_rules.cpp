#include "sources/Features/Battle/UI/VYX/vyx_page_rules.h"

#include "sources/Features/Battle/UI/battle_ui_lib.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace battle::ui::vyx_rules {

namespace {
constexpr int kVYXGameplay = 3;
constexpr int32_t kHintMission = 3;
// The campaign battles' own inventory close mode and value.
constexpr int32_t kCampaignValue = 6;
} // namespace

bool isPreFightAdsEnabled(bool buyer, bool availableForPayers, bool enabled, int gameplayType) {
    return !(buyer && !availableForPayers) && enabled && gameplayType == kVYXGameplay;
}

bool isBattleHintDue(int hintIndex, uint32_t country, int32_t missionIndex) {
    if (hintIndex == 1 || hintIndex == 2)
        return true;
    return hintIndex == 0 && country == 0 && missionIndex == kHintMission;
}

String waveText(int number) {
    return String("Wave %03d", number);
}

float waveBarFill(unsigned left, unsigned total) {
    return total > 0 ? 1.0f - float(std::min(left, total)) / float(total) : 0.0f;
}

bool isPlainSpeedUp4xAllowed(bool buyer, unsigned triedVideos, int64_t x4TriesNeeded) {
    return buyer || int64_t(triedVideos) + 1 >= x4TriesNeeded;
}

float cameraLimit(float fieldLength, float fieldScale, float screenWidth) {
    const float limit = (fieldLength + 400.0f) * 0.5f * fieldScale - 0.5f * screenWidth;
    return std::max(limit, 0.0f);
}

float clampCamera(float x, float limit) {
    return std::clamp(x, -limit, limit);
}

EnergyShown energyShown(float energy) {
    EnergyShown shown;
    const float whole = std::floor(energy);
    shown.whole = int(lib::toUnsignedSaturated(whole));
    shown.barPercent = std::min((energy - whole) * 100.0f, 100.0f);
    return shown;
}

uint32_t videoEnergy(float bonus, float production) {
    return lib::toUnsignedSaturated(std::ceil(bonus * production));
}

uint32_t enemyPower(uint32_t power, float factor) {
    return lib::toUnsignedSaturated(float(double(power) * double(factor)));
}

InventoryParam inventoryParam(gameAPI::Feature::Type featureType, int32_t faction, int32_t factionValue) {
    using Type = gameAPI::Feature::Type;
    if (featureType == Type::Campaign || featureType == Type::TutorialLogic)
        return {0, 0, kCampaignValue, 0};
    if (featureType == Type::CampaignFaction)
        return {0, 1, faction, factionValue};
    return {0, 2, 0, 0};
}

uint32_t defeatVideoBonus(float factor, int32_t minimum, uint32_t gears) {
    const uint32_t scaled = lib::toUnsignedSaturated(float(std::ceil(double(factor) * double(gears))));
    const uint64_t bonus = std::max<uint64_t>(uint64_t(std::max(minimum, 0)), scaled);
    const uint64_t step = bonus > 100 ? 10 : 5;
    const uint64_t rounded = (bonus + step - 1) / step * step;
    return uint32_t(std::min<uint64_t>(rounded, UINT32_MAX / step * step));
}

int rollStopIndex(uint32_t seconds) {
    const int64_t index = int64_t(seconds) * int64_t(kRollSpeed) / int64_t(kRollItemWidth);
    return int(std::min<int64_t>(index, kRollMaxStopIndex));
}

float rollStopPos(int index, float width) {
    return (float(index) + 0.5f) * kRollItemWidth - 0.5f * width;
}

float rollSpeed(float remaining, bool& slowing) {
    if (!(remaining < kRollSlowDistance))
        return kRollSpeed;
    slowing = true;
    return std::max(kRollSpeed * std::sqrt(std::max(remaining, 0.0f) / kRollSlowDistance), kRollMinSpeed);
}

} // namespace battle::ui::vyx_rules
