// The common reward popup as its openers see it: its name and its own
// parameter, the reward to show, the sound played when the cards have flown,
// and whether resources the rewards logic drops are shown; the popup derives
// from it. Main thread only; the parameter is copied into the popup.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Rewards/Reward.h"

namespace rewards_logic::ui {

class RewardPopupParams {
public:
    static const char* getPageName() { return "RewardPopup"; }

    struct CustomParam {
        gameAPI::Reward reward;
        // Empty: "Resource_Collect_Other".
        String collectSound;
        bool showSkippedResources = false;
    };

protected:
    ~RewardPopupParams() = default;
};

} // namespace rewards_logic::ui
