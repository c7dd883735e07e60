#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"

#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"

namespace rewards_logic::ui {
void registerPopups() {
    static PopupCreator<RewardPopup> rewardPopup(RewardPopup::getPageName());
}

} // namespace rewards_logic::ui
