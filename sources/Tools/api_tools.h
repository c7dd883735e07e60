// Server time, the one clock of game rules: now, days, and distances to
// deadlines. Main thread (the protocol client owns the clock); plain values.
#pragma once

#include <cstdint>

namespace api_tools {

constexpr int64_t kSecondsPerDay = 86400;

// Seconds since the epoch as the server counts them.
int64_t getServerTime();
// Days since the epoch (UTC); a day starts at each multiple of 86400.
uint32_t getServerDay();
uint32_t getSecondsToNextDay();
// 0 once `time` has passed; saturates at 4294967295.
uint32_t getSecondsUntil(int64_t time);
// 0 while `time` lies ahead; saturates at 4294967295.
uint32_t getSecondsSince(int64_t time);
// As getSecondsSince, but a time of 0 (never recorded, e.g. a field the server
// left out) is 0 seconds, so it never reads as the decades since the epoch.
uint32_t getSecondsSinceRecorded(int64_t time);
bool isInFuture(int64_t time);
bool isTimeReached(int64_t time);
int64_t getServerTimeAfter(uint32_t seconds);
// The localization language of a protocol language number: 1..18 give 0..17,
// 0 (not set) gives -1; 19 or more is reported and gives 0.
int languageFromProto(int protoLanguage);

} // namespace api_tools
