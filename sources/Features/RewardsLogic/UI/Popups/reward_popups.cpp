#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"

#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/library/ui_library_reward.h"

namespace rewards_logic::ui {
void registerPopups() {
    static PopupCreator<RewardPopup> rewardPopup(RewardPopup::getPageName());
    ui_lib::reward::setResourceSkipped([](gameAPI::resource::Type type) {
        const api::RewardsLogic* logic = api::RewardsLogic::get();
        return logic && logic->isResourceSkipped(type);
    });
}

} // namespace rewards_logic::ui
