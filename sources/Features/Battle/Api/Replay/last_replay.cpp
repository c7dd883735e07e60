#include "sources/Features/Battle/Api/Replay/last_replay.h"

namespace battle::api {
namespace {

struct LastReplay {
    ReplayInfo info;
    std::vector<uint8_t> body;
};

LastReplay& lastReplay() {
    static LastReplay kept;
    return kept;
}

bool hasUsableReplay() {
    return lastReplay().info.isValid() && !lastReplay().body.empty();
}

} // namespace

void rememberLastReplay(const ReplayInfo& info, const void* body, unsigned size) {
    LastReplay& kept = lastReplay();
    kept.info = info;
    const auto* bytes = static_cast<const uint8_t*>(body);
    kept.body.assign(bytes, bytes ? bytes + size : bytes);
}

const ReplayInfo* findLastReplay(const ReplayInfo& info) {
    if (!hasUsableReplay() || !(lastReplay().info.replayId == info.replayId))
        return nullptr;
    return &lastReplay().info;
}

const std::vector<uint8_t>& getLastReplayBody() {
    return lastReplay().body;
}

String getLastReplayId() {
    return hasUsableReplay() ? lastReplay().info.replayId : String();
}

void testing::forgetLastReplay() {
    lastReplay() = LastReplay();
}

} // namespace battle::api
