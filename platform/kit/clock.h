// The one clock of the process: seconds on a monotonic time base whose origin is
// the first reading. Real by default; hosts and tests switch it to a virtual clock
// that moves only when told. Any thread may read it; only the main thread moves it.
#pragma once

#include <cstdint>

namespace kit {

double absoluteTime();
// The same clock in nanoseconds, away from 0 as monotonic tick counters are:
// an engine tick source that follows the clock, virtual or real.
uint64_t absoluteTicks();

namespace driver {
// Freezes the clock at its latest reading; from then on only advanceClock moves it.
void useVirtualClock();
void useRealClock();
bool isVirtualClock();
// Moves the virtual clock forward (negative steps are ignored).
void advanceClock(double seconds);
// Sets the virtual clock to `time` when that is later than now.
void advanceClockTo(double time);
} // namespace driver

} // namespace kit
