// Whether the owner's inventories have room for what winning a campaign
// mission pays. Main thread only; nothing is returned to own.
#pragma once

#include <cstdint>

namespace campaign::ui::lib {

// The mission's reward and its bonus: false when its units or its commanders
// do not fit, after showing the matching slots offer when `warn` is set.
bool canTakeMissionReward(int32_t missionIndex, bool warn);

} // namespace campaign::ui::lib
