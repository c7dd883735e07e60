// The common reward popup's name and its own parameter: the reward to show,
// the sound played when the cards have flown, and whether resources the
// rewards logic drops are shown. Main thread only; the parameter is copied
// into the popup.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Rewards/Reward.h"

namespace rewards_logic::ui {

class RewardPopup {
public:
    struct CustomParam {
        gameAPI::Reward reward;
        // Empty: "Resource_Collect_Other".
        String collectSound;
        bool showSkippedResources = false;
    };

    static const char* getPageName();
};

} // namespace rewards_logic::ui
