// The single-arena wrappers through real libcurl at the loopback fixture
// server: a batch of actions as the server received it, and the arena start
// whose scripted answer reaches the callback.
#include "sources/Features/Arenas/SingleArena/Api/single_arena_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace arena = single_arena::api::protocol;
using gameAPI::BattleResult;

class SingleArenaLoopback : public game_test::WrapperLoopback {};

TEST_F(SingleArenaLoopback, ABatchOfArenaActionsArrivesInOrder) {
    arena::action_attackStart();
    arena::action_attackFinish(BattleResult::Lose, "rival", {{1, 25, 50, 0}}, {}, 8);
    arena::action_saveState(30, {{"rival", 8}});
    arena::action_finishArena(2);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
    EXPECT_TRUE(batch.actions(0).single_arena_actions().has_single_arena_attack_start());
    const auto& finish = batch.actions(1).single_arena_actions().single_arena_attack_finish();
    EXPECT_EQ(finish.result(), proto_vantor::LOSE);
    EXPECT_EQ(finish.single_arena_info().player_id(), "rival");
    EXPECT_FALSE(finish.has_player_commander_states());
    EXPECT_TRUE(finish.replay_id().empty());
    EXPECT_EQ(
        batch.actions(2).single_arena_actions().save_single_arena_state().arena_points_by_player_id().at(
            "rival"),
        8u);
    EXPECT_EQ(batch.actions(3).single_arena_actions().finish_arena().place(), 2u);
}

TEST_F(SingleArenaLoopback, StartingAnArenaPostsItsBytesAndGetsTheScriptedArena) {
    constexpr const char* kPath = "/proto_gs_api/single_arena_attack/start_single_arena";
    proto_vantor::StartSingleArenaResponse scripted;
    scripted.mutable_single_arena()->set_league(3);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    int league = -1;
    ASSERT_NE(arena::request_startSingleArena(1, gameAPI::Formation({{1, 11}}, {}),
                                              [&](const proto_vantor::StartSingleArenaResponse* response) {
                                                  league =
                                                      static_cast<int>(response->single_arena().league());
                                              }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return league >= 0; }));
    EXPECT_EQ(league, 3);

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["path"], kPath);
    EXPECT_EQ(decoded("proto_vantor.StartSingleArenaRequest", "single_arena.proto", messageOf(records[0])),
              "arena_type: COMMON_ARENA\nformation {\n  formation {\n    key: 1\n    value: 11\n  }\n}\n");
}

} // namespace
