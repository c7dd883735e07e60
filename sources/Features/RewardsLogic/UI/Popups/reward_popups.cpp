#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"

#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"

namespace rewards_logic::ui {
namespace {

PopupCreator<RewardPopup> CreatorRewardPopup(RewardPopup::getPageName());

} // namespace

void keepPopups() {}

} // namespace rewards_logic::ui
