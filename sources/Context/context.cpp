#include "sources/Context/context.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace gameAPI::context {
namespace {

struct State {
    Mode mode = Mode::Num;
    GSProtocol::QueueHandle gameAPIQueue;
};
State _;

constexpr uint32_t kGameQueueSize = 16;
int32_t gGameQueueTimeoutSeconds = 15;
constexpr int32_t kGameQueueRetryCount = 0;

} // namespace

void globalInit() {
    _.mode = Mode::Num;
    _.gameAPIQueue =
        GSProtocol::createQueue(kGameQueueSize, false, gGameQueueTimeoutSeconds, kGameQueueRetryCount, false);
    TOLMAR_ASSERT(_.gameAPIQueue != GS_QUEUE_INVALID);
}

void globalShutdown() {
    GSProtocol::removeQueue(_.gameAPIQueue);
    _ = State{};
}

Mode getMode() {
    return _.mode;
}

bool isReady() {
    return _.mode < Mode::Num;
}

GSProtocol::QueueHandle getGameAPIQueue() {
    return _.gameAPIQueue;
}

Result getResult(const GSProtocol::Response* response) {
    if (!response)
        return Result::UnknownError;
    if (response->errorCode == 505)
        return Result::AppNeedUpdate;
    if (response->errorCode == 503)
        return Result::ServerMaintenance;
    switch (response->result) {
    case GSProtocol::RESULT_SUCCESS:
    case GSProtocol::RESULT_CANCELLED:
        return Result::OK;
    case GSProtocol::RESULT_ERROR:
        return Result::ServerError;
    case GSProtocol::RESULT_CONNECTION_ERROR:
        return Result::NetworkError;
    case GSProtocol::RESULT_TIMEOUT:
        return Result::NetworkTimeout;
    default:
        return Result::UnknownError;
    }
}

namespace testing {
void setMode(Mode mode) {
    _.mode = mode;
}
void setGameQueueTimeout(int32_t seconds) {
    gGameQueueTimeoutSeconds = seconds;
}
} // namespace testing

} // namespace gameAPI::context
