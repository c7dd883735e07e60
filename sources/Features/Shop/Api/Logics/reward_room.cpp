#include "sources/Features/Shop/Api/Logics/reward_room.h"

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Profile/PlayerProfile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace shop::api::reward_room {
namespace {

uint64_t countOf(const std::vector<gameAPI::RewardItem>& items) {
    uint64_t total = 0;
    for (const gameAPI::RewardItem& item : items)
        total += item.getCount();
    return total;
}

} // namespace

bool unitsFit(const gameAPI::Reward& reward) {
    return countOf(reward.getUnits()) <= PlayerProfile::getUnitsInventory().getFreeSlots();
}

bool commandersFit(const gameAPI::Reward& reward) {
    const uint64_t commanders = countOf(reward.getCommanders());
    if (commanders == 0)
        return true;
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    return inventory && commanders <= UINT32_MAX && inventory->canAdd(static_cast<uint32_t>(commanders));
}

} // namespace shop::api::reward_room
