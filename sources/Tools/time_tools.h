// Durations written in configs, such as "1d12h", "90s" or "1m500l": number
// and unit pairs in the order weeks, days, hours, minutes, seconds,
// milliseconds ("wdhmsl", either case). Any thread; plain values.
#pragma once

#include <cstdint>

namespace tools {

// Milliseconds; 0 for a null or empty text or one without unit letters. Each
// unit is taken once, in the order above, with the number that starts the
// remaining text.
double parseTimeIntervalMs(const char* text);
// Whole seconds, saturating at 4294967295.
uint32_t parseTimeIntervalSec(const char* text);
float parseTimeIntervalSecF(const char* text);

} // namespace tools
