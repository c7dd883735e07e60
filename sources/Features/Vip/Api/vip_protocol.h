// How the VIP feature tells the server that a level's reward was collected:
// an owner action into the pending batch. Main thread only.
#pragma once

#include <cstdint>

namespace vip::api::protocol {

// `level` from 1; the action carries it as the reward's index.
void action_collectVipLevelReward(uint32_t level);

} // namespace vip::api::protocol
