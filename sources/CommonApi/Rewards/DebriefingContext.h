// What a finished battle hands to the debriefing popups: the feature's
// rewards, empty until the feature fills them. Main thread only; a plain value
// copied into the popups' parameters.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/Reward.h"

namespace gameAPI {

struct AttackingFeature::DebriefingContext {
    Reward reward;
    Reward bonusReward;
};

} // namespace gameAPI
