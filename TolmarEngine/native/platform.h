// The table of platform callbacks: one slot per platform operation, filled by
// the shell and the game; an empty slot gives the operation's default.
// Setters and wrappers run on the calling thread.
#pragma once

namespace platform {
using OnAssertFn = bool (*)(const char* file, int line, const char* expression, const char* detail);
void setOnAssert(OnAssertFn fn);
// Reports an assertion to the game's crash reporting; false when no one listens.
bool onAssert(const char* file, int line, const char* expression, const char* detail);
} // namespace platform
