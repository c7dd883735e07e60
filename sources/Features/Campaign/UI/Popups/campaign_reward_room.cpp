#include "sources/Features/Campaign/UI/Popups/campaign_reward_room.h"

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Profile/PlayerProfile.h"

namespace campaign::ui::lib {

bool canTakeMissionReward(int32_t missionIndex, bool warn) {
    const api::Campaign* campaign = api::Campaign::get();
    if (!TOLMAR_SOFT_ASSERT(campaign))
        return false;
    const api::Campaign::MissionInfo& mission = campaign->getMissionInfo(missionIndex);
    gameAPI::Reward reward = mission.getReward();
    reward.addReward(mission.getBonusReward(false), true);

    const auto units = static_cast<uint32_t>(reward.getUnits().size());
    if (units > 0) {
        const gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
        if (uint64_t(inventory.getUnitSlots()) < uint64_t(inventory.getUnits().size()) + units) {
            if (warn)
                units_logic::ui::lib::showBuyUnitSlotsPopup(true, units);
            return false;
        }
    }
    const auto commanders = static_cast<uint32_t>(reward.getCommanders().size());
    if (commanders > 0) {
        const std::shared_ptr<gameAPI::CommandersInventory> inventory =
            PlayerProfile::getCommandersInventory();
        const uint64_t held = inventory ? inventory->getCommanders().size() : 0;
        const int64_t slots = inventory ? inventory->getCommanderSlots() : 0;
        if (slots < 0 || uint64_t(slots) < held + commanders) {
            if (warn)
                commanders_logic::ui::lib::showBuyCommanderSlotsPopup(true, commanders);
            return false;
        }
    }
    return true;
}

} // namespace campaign::ui::lib
