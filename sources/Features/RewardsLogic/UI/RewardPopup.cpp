#include "sources/Features/RewardsLogic/UI/RewardPopup.h"

namespace rewards_logic::ui {

const char* RewardPopup::getPageName() {
    return "RewardPopup";
}

} // namespace rewards_logic::ui
