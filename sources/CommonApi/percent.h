// Percentages that come from outside (a discount the server or a config
// gives), held to 0..100 where they are read, so that none shows as a
// negative or as more than the whole. Any thread.
#pragma once

#include <cstdint>

namespace gameAPI {

// `value` within 0..100; outside, a warning names `what` and the value.
uint32_t heldPercent(int64_t value, const char* what);

} // namespace gameAPI
