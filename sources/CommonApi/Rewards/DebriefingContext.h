// What a finished battle hands to the debriefing popups: the feature's
// rewards and what they owe to the accelerator, VIP and quests, empty until
// the feature fills them. Main thread only; a plain value
// copied into the popups' parameters.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <vector>

namespace gameAPI {

struct AttackingFeature::DebriefingContext {
    Reward reward;
    Reward bonusReward;
    // The shop accelerator adds to this battle's reward.
    bool hasAccelerator = false;
    // The first VIP level whose ability adds to the reward.
    uint32_t vipLevel = 0;
    // The quest-event types the battle may have advanced.
    std::vector<uint32_t> questEventTypes;
};

} // namespace gameAPI
