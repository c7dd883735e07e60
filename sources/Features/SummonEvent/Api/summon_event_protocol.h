// How the summon event tells the server that a checkpoint's reward was
// collected (an owner action into the pending batch). Main thread only.
#pragma once

#include <cstdint>

namespace gameAPI::protocol {

// The checkpoint's index from 0.
void collectSummonEventRewards(uint32_t checkpointIndex);

} // namespace gameAPI::protocol
