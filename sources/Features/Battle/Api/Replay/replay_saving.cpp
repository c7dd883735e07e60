#include "sources/Features/Battle/Api/Replay/replay_saving.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/Api/Replay/replay_log_format.h"
#include "sources/Features/Battle/Api/battle_requests.h"

namespace battle::api {
namespace {

void reportSaved(bool success, unsigned bodySize) {
    LOG_INFO("Replay saved: %s, size_kb: %u", success ? "successful" : "failed", bodySize / 1024);
    game_analytics::logReplaySaved(success, bodySize);
}

} // namespace

bool saveRecordedReplay(const LogReplayWriter& writer, const ReplayInfo& info) {
    // A longer log would be refused by every reader.
    if (!writer.isFinished() || !info.isValid() || writer.getEventsCount() > replay_log::kMaxEvents) {
        TOLMAR_SOFT_ASSERT(!"Fail to generate replay!");
        return false;
    }
    const MemoryBuffer body = writer.getCompressedData();
    rememberLastReplay(info, body.getData(), body.getSize());
    const unsigned size = body.getSize();
    protocol::request_saveReplay(info, body, [size](bool success) { reportSaved(success, size); });
    return true;
}

} // namespace battle::api
