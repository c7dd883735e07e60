// How the activity reward track tells the server that the player collected
// its rewards (owner actions into the pending batch). Main thread only.
#pragma once

#include <cstdint>

namespace activity_reward::api::protocol {

void action_collectReward(bool bonus, uint32_t rewardNumber);
void action_collectAllRewards();

} // namespace activity_reward::api::protocol
