// The battle core's own messages to the game server: saving a replay with
// its information, fetching a replay body, and the saved formations' owner
// actions. Main thread only; answers reach the callbacks on the main thread
// and live during the call only.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Battle/battle_records.h"

#include <cstdint>
#include <functional>

class MemoryBuffer;

namespace proto_vantor::replays {
class GetReplayBodyResponse;
}

namespace battle::api {

class ReplayInfo;

namespace protocol {

// Posts the info (left empty when invalid) and the body on the background
// queue; the callback hears true when the server answered with result 0.
// 0 when nothing was sent (the callback is then never called).
uint32_t request_saveReplay(const ReplayInfo& info, const MemoryBuffer& body,
                            std::function<void(bool)> callback);

// Asks for the body of a replay as a typed request with input policy 1 and
// the error restart; a cached answer comes at once. 0 when nothing is pending.
uint32_t
request_getReplayBody(const String& replayId,
                      std::function<void(const proto_vantor::replays::GetReplayBodyResponse*)> callback);

// Owner actions of the next batch: a position given twice keeps its last id.
void action_saveFormation(const gameAPI::Formation::Pairs& units,
                          const gameAPI::Formation::Pairs& commanders);
void action_deleteFormation(uint32_t formationId);

} // namespace protocol
} // namespace battle::api
