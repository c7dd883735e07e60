// The game context: which kind of server state is loaded (owner, battle,
// replay), the sequential game request queue, and the result code every
// failed request or restart carries. Main thread only; returns plain values.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"

namespace gameAPI::context {

enum class Mode : int { Owner = 0, Attack = 1, DebugAttack = 2, Replay = 3, Num = 4 };

enum class Result : int {
    OK = 0,
    AppNeedUpdate = 1,
    ServerMaintenance = 2,
    InitialAuthenticationFailed = 3,
    UnknownError = 4,
    NetworkError = 5,
    NetworkTimeout = 6,
    ServerError = 7,
    FailToStartRequest = 8,
    FailToParseResponse = 9,
    FailToSerializeRequest = 10,
    TutorialError = 11,
    ContentDownloadError = 12,
};

// Creates the game queue (16 requests, sequential, 15 s, no retries); the
// mode starts at Num (no context).
void globalInit();
void globalShutdown();

Mode getMode();
// A context is loaded: the mode is below Num.
bool isReady();
GSProtocol::QueueHandle getGameAPIQueue();
// The result code of a finished response; null gives UnknownError.
Result getResult(const GSProtocol::Response* response);

namespace testing {
void setMode(Mode mode);
// The game queue's time-out for the next globalInit.
void setGameQueueTimeout(int32_t seconds);
} // namespace testing

} // namespace gameAPI::context
