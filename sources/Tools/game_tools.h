// Small helpers several features share: animation frame lists from numbered
// materials, text splitting, the wide-screen test and the device memory.
// Main thread only; returned containers are the caller's.
#pragma once

#include <string>
#include <vector>

namespace game_tools {

// The most frames one list holds, ping-pong copies included.
constexpr int kMaxAnimFrames = 1024;

// Stores the materials named by `format` (printf-style, one int) for the
// numbers from `first` (1 when negative) to `last` (rising or falling; when
// negative, up to the first missing material) and answers the frames storage
// id, -1 when nothing was stored. Ping-pong appends the frames backwards
// without the last one. A missing material ends the run, reported unless
// `optional`.
int _loadAnimFrames(const char* format, int first, int last, bool pingPong, bool optional);

// The parts of `text` between delimiters; an empty rest is kept only with
// `keepEmptyRest`. An empty delimiter answers the text whole.
std::vector<std::string> split(std::string text, const std::string& delimiter, bool keepEmptyRest);

// The logical screen is wider than 16:9.
bool isWideScreen();

// The device memory in MB, measured once per engine start; -1 when unknown.
int getRAMSizeMB();

} // namespace game_tools
