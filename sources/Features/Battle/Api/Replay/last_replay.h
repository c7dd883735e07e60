// The last replay saved since the program started, with its body, so the
// replay page can show it again without fetching it. Main thread only; the
// store keeps copies, and what it hands out stays the store's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"

#include <cstdint>
#include <vector>

namespace battle::api {

// Keeps copies of both, replacing the replay kept before.
void rememberLastReplay(const ReplayInfo& info, const void* body, unsigned size);
// The kept info when it is valid, has the id of `info` and has a body;
// otherwise null.
const ReplayInfo* findLastReplay(const ReplayInfo& info);
// The kept body (empty when none).
const std::vector<uint8_t>& getLastReplayBody();
// The kept id; empty when the kept info is invalid or no body is kept.
String getLastReplayId();

namespace testing {
// Forgets the kept replay.
void forgetLastReplay();
} // namespace testing

} // namespace battle::api
