#include "sources/Features/EquipLogic/Api/equip_logic_facts.h"

#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"

#include <algorithm>
#include <utility>

namespace equip_logic::api {
namespace {

MedalReads& medalReads() {
    static MedalReads reads;
    return reads;
}

bool isMedalKind(gameAPI::resource::Type kind) {
    using namespace gameAPI::resource;
    return isMedalSet(kind) || isRandomMedalSet(kind) || isMedalToken(kind);
}

} // namespace

unsigned getColorTier(gameAPI::Equip::Tier tier) {
    constexpr unsigned kNoUnitTier = 115;
    return tier == gameAPI::Equip::Tier::Crude ? kNoUnitTier : static_cast<unsigned>(tier) - 1;
}

int getTokenGradePoints(gameAPI::resource::Type token) {
    const uint32_t points = EquipLogic::getUpgradeTokenMultiplier(token);
    return static_cast<int>(std::clamp<uint32_t>(points, 1, INT32_MAX));
}

int getMedalTokenMultiplier(gameAPI::resource::Type token) {
    const MedalReads& reads = medalReads();
    return reads.tokenMultiplier ? reads.tokenMultiplier(token) : 1;
}

unsigned getResourceTier(gameAPI::resource::Type kind) {
    if (isMedalKind(kind)) {
        const MedalReads& reads = medalReads();
        return reads.tier ? reads.tier(kind) : 0;
    }
    return static_cast<unsigned>(EquipSummonLogic::getTierOfSet(kind));
}

void setMedalReads(MedalReads reads) {
    medalReads() = std::move(reads);
}

} // namespace equip_logic::api
