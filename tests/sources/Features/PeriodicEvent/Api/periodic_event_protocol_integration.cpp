// The periodic-event wrappers through real libcurl at the loopback fixture
// server: a batch of actions as the server received it, and the mission
// start whose scripted answer reaches the callback.
#include "sources/Features/PeriodicEvent/Api/periodic_event_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = periodic_event::api::protocol;
using gameAPI::BattleResult;

class PeriodicEventLoopback : public game_test::WrapperLoopback {};

TEST_F(PeriodicEventLoopback, ABatchOfEventActionsArrivesInOrder) {
    protocol::action_claimLevelReward();
    protocol::action_attackStart({3, 4}, {{1, 20}}, {});
    protocol::action_attackFinish(BattleResult::Win, {{20, 60, 5, 0}}, {{2, 15}}, {});
    protocol::action_stopMission();
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
    EXPECT_TRUE(batch.actions(0).event_actions().event_claim_level_reward().complete());
    EXPECT_EQ(batch.actions(1).event_actions().event_attack_start().event_info().y(), 4u);
    const auto& finish = batch.actions(2).event_actions().event_attack_finish();
    EXPECT_EQ(finish.result(), proto_vantor::WIN);
    EXPECT_EQ(finish.player_commander_states().commander_states(0).commander_id(), 2u);
    EXPECT_EQ(finish.mode_info_case(), proto_vantor::AttackFinish::MODE_INFO_NOT_SET);
    EXPECT_TRUE(batch.actions(3).event_actions().has_event_stop_mission());
}

TEST_F(PeriodicEventLoopback, StartingAMissionPostsItsBytesAndGetsTheScriptedEvent) {
    constexpr const char* kPath = "/proto_gs_api/event/event_start_mission";
    proto_vantor::event::Event scripted;
    scripted.set_current_level(6);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    int level = -1;
    ASSERT_NE(protocol::request_startMission(
                  9, false,
                  [&](const proto_vantor::event::Event* answer) { level = int(answer->current_level()); }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return level >= 0; }));
    EXPECT_EQ(level, 6);

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.event.EventStartMissionRequest", "event.proto", messageOf(records[0])),
              "mission: 9\n");
}

} // namespace
