// The engine's outside work in flight (requests, downloads, loader runs) as
// one count, so a host that steps a virtual clock can wait for that work in
// real time before its next step and give the same frames on any machine.
// Any thread may call these.
#pragma once

#include <cstdint>

namespace work_in_flight {

// Names one piece of work; 0 names none.
using Id = uint64_t;

// Work without a time-out of its own (loading and unpacking files) is waited
// for at most this long.
inline constexpr double kUntimedLimitSeconds = 30.0;

// Counts work that ends within `limitSeconds` of real time, or is no longer
// waited for after that.
Id begin(double limitSeconds);
// Once the work's result is where the main thread looks for it; 0 and ids
// already ended are ignored.
void end(Id id);

// Waits until no work is in flight (each piece at most until its limit), or
// at most `seconds`; true when nothing is left to wait for.
bool waitForAll(double seconds);
// Work begun and not ended, within its limit or not.
unsigned count();

} // namespace work_in_flight
