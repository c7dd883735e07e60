// Checks and parses an inflated replay log as the replay reader's task does;
// whatever it accepts holds exactly the announced events, each with a finite
// time not before the one before it and lists within their capacity, and
// plays through the replay translator into recording views within its caps.
#include "fuzz/fuzz_support.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Replay/LogReplayReader.h"
#include "sources/Features/Battle/Api/Replay/replay_log_format.h"
#include "sources/Features/Battle/Proxy/BattlefieldReplayTranslator.h"
#include "tests/support/battle/recording_views.h"

#include <cmath>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceLogs();
    std::vector<battle::BattleEvent> events;
    const bool accepted = battle::api::parseReplayLog(data, unsigned(size), events);
    if (!accepted)
        return 0;
    uint32_t announced = 0;
    fuzz_support::require(size >= battle::api::replay_log::kEventsPos);
    std::memcpy(&announced, data + battle::api::replay_log::kEventsCountPos, sizeof(announced));
    fuzz_support::require(events.size() == announced && announced <= battle::api::replay_log::kMaxEvents);
    float last = 0;
    for (const battle::BattleEvent& event : events) {
        fuzz_support::require(std::isfinite(event.time) && event.time >= last);
        last = event.time;
    }
    battle::proxy::BattlefieldReplayTranslator translator;
    battle_test::RecordingBattlefieldView views;
    translator.addListener(&views);
    battle::api::BattleContext noSquads;
    translator.createSquads({}, {}, &noSquads);
    for (const battle::BattleEvent& event : events)
        translator.onBattleEvent(event);
    fuzz_support::require(views.squads.size() <= battle::proxy::BattlefieldReplayTranslator::kMaxSquads &&
                          views.abilities.size() <=
                              battle::proxy::BattlefieldReplayTranslator::kMaxAbilities);
    return 0;
}
