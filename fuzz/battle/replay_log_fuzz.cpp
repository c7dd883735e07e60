// Checks and parses an inflated replay log as the replay reader's task does;
// whatever it accepts holds exactly the announced events, each with a finite
// time not before the one before it and lists within their capacity. The
// same log, compressed as the writer sends it, is then read by the replay
// executor's own worker task, which must come to the same verdict, and
// played by the executor through the replay translator into recording views
// within its caps, every event and the end delivered once.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "TolmarEngine/native/tools/compression/compression.h"
#include "fuzz/fuzz_support.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "sources/Features/Battle/Api/Replay/replay_log_format.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "tests/support/battle/recording_views.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using battle::api::LogReplayReader;

struct PlayCounter : battle::api::ReplayExecutor::Listener {
    size_t delivered = 0;
    int finished = 0;
    void onBattleEvent(const battle::BattleEvent&) override { ++delivered; }
    void onReplayFinished() override { ++finished; }
    void onReplaySpeedChanged(float) override {}
};

// The reader's worker task run to its end and its answer delivered on this
// thread, as a frame would deliver it.
void readThroughTask(LogReplayReader& reader, const MemoryBuffer& body) {
    if (reader.load(body.getData(), body.getSize())) {
        fuzz_support::require(task::waitForActiveJobs(60000));
        task::update(0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    event::init();
    // The task pump stands in queue 0 of the default manager.
    vary::init();
    vary::createQueue(0, {32, 0.01f, 0.05f, "FUZZ_QUEUE"});
    task::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<battle::BattleEvent> events;
    const bool accepted = battle::api::parseReplayLog(data, unsigned(size), events);
    if (accepted) {
        uint32_t announced = 0;
        fuzz_support::require(size >= battle::api::replay_log::kEventsPos);
        std::memcpy(&announced, data + battle::api::replay_log::kEventsCountPos, sizeof(announced));
        fuzz_support::require(events.size() == announced && announced <= battle::api::replay_log::kMaxEvents);
        float last = 0;
        for (const battle::BattleEvent& event : events) {
            fuzz_support::require(std::isfinite(event.time) && event.time >= last);
            last = event.time;
        }
    }

    unsigned compressedSize = 0;
    void* compressed = zip_compress(data, unsigned(size), &compressedSize, false);
    if (!compressed)
        return 0;
    const MemoryBuffer body(compressed, compressedSize, MemoryBuffer::fOwnsBuffer);
    battle::api::ReplayExecutor executor;
    PlayCounter played;
    battle::proxy::BattlefieldReplayTranslator translator;
    executor.addListener(&played);
    executor.addListener(&translator);
    readThroughTask(executor.getReader(), body);
    const bool ready = executor.getReader().getState() == LogReplayReader::State::Ready;
    // A log without events plays nothing and reads as failed.
    fuzz_support::require(ready == (accepted && !events.empty()));
    if (!ready)
        return 0;
    fuzz_support::require(executor.getReader().getParsedEvents().size() == events.size());

    battle_test::RecordingBattlefieldView views;
    translator.addListener(&views);
    battle::api::BattleContext noSquads;
    translator.createSquads({}, {}, &noSquads);
    // The largest step takes the clock past any finite time in a few
    // updates; each order's pause holds it for one more.
    const size_t updates = 2 * events.size() + 4;
    for (size_t i = 0; i < updates && !executor.isFinished(); ++i)
        executor.update(std::numeric_limits<float>::max());
    executor.update(std::numeric_limits<float>::max());
    // Every event once, the end once.
    fuzz_support::require(executor.isFinished() && played.finished == 1 && played.delivered == events.size());
    fuzz_support::require(views.squads.size() <= battle::proxy::BattlefieldReplayTranslator::kMaxSquads &&
                          views.abilities.size() <=
                              battle::proxy::BattlefieldReplayTranslator::kMaxAbilities);
    return 0;
}
