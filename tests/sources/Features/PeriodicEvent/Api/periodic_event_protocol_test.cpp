// The periodic-event wrappers: each call against the owner action it records
// or the request it posts.
#include "sources/Features/PeriodicEvent/Api/periodic_event_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace event = periodic_event::api::protocol;
using gameAPI::BattleResult;
using gameAPI::protocol::InputPolicy;

constexpr int kUncategorized = 3, kEvent = 7;

class PeriodicEventWrappers : public game_test::WrapperTest {};

TEST_F(PeriodicEventWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"unlock", [] { event::action_unlockEvent(); }, kUncategorized, 20, "feature: 4"},
        {"gain", [] { event::action_claimGain(3); }, kEvent, 2, "index: 3"},
        {"gain 0", [] { event::action_claimGain(0); }, kEvent, 2, ""},
        // These three always carry complete, so they are never empty.
        {"level reward", [] { event::action_claimLevelReward(); }, kEvent, 1, "complete: true"},
        {"next level", [] { event::action_goToNextLevel(); }, kEvent, 3, "complete: true"},
        {"total recovery", [] { event::action_totalRecovery(); }, kEvent, 6, "complete: true"},
        {"reinforcement",
         [] {
             event::action_addReinforcement({4, 5}, 77);
         },
         kEvent, 4, "position { x: 4 y: 5 } unit_id: 77"},
        // A unit listed twice keeps its first points.
        {"treatment",
         [] {
             event::action_treatment({1, 0}, {{9, 20}, {8, 0}, {9, 35}});
         },
         kEvent, 5,
         "position { x: 1 } points_by_unit_id { key: 8 value: 0 } points_by_unit_id { key: 9 value: 20 }"},
        {"stop", [] { event::action_stopMission(); }, kEvent, 9, ""},
        {"attack start",
         [] {
             event::action_attackStart({2, 3}, {{1, 40}, {1, 41}, {0, 42}}, {{2, 50}});
         },
         kEvent, 7,
         "formation { formation { key: 0 value: 42 } formation { key: 1 value: 40 } commanders { key: 2 "
         "value: 50 } "
         "} event_info { x: 2 y: 3 }"},
        // Commander states and no mode info.
        {"won",
         [] {
             event::action_attackFinish(BattleResult::Win, {{3, 80, 20, 2}}, {{6, 42.5f}}, {{9, 0, 0, 0}});
         },
         kEvent, 8,
         "result: 1 player_unit_states { unit_states { unit_id: 3 unit_health: 80 unit_energy: 20 } } "
         "enemy_unit_states { unit_states { unit_id: 9 } } player_commander_states { commander_states { "
         "commander_id: 6 commander_energy: 42.5 } }"},
        {"lost", [] { event::action_attackFinish(BattleResult::Lose, {}, {}, {}); }, kEvent, 8,
         "result: 2 player_unit_states { } enemy_unit_states { } player_commander_states { }"},
    };
    expectActions(cases);
}

TEST_F(PeriodicEventWrappers, StartingAMissionPostsItWithTheLateIndicator) {
    const struct {
        bool useMultiplier;
        const char* fields;
        size_t bytes;
    } cases[] = {
        // false is left off the wire: the mission alone.
        {false, "mission: 12", 2},
        {true, "mission: 12 use_multiplier: true", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useMultiplier);
        const game_test::PostedRequest request =
            post<proto_vantor::event::EventStartMissionRequest, proto_vantor::event::Event>(
                [&](event::StartCallback cb) {
                    return event::request_startMission(12, c.useMultiplier, cb);
                });
        EXPECT_NE(request.id, 0u);
        EXPECT_EQ(request.path, "/proto_gs_api/event/event_start_mission");
        EXPECT_EQ(request.fields, c.fields);
        EXPECT_EQ(request.bytes.size(), c.bytes);
        EXPECT_EQ(request.policy, static_cast<int>(InputPolicy::BlockInputLateIndicator));
        EXPECT_TRUE(request.restartOnError);
    }
}

} // namespace
