// The single-arena wrappers: each call against the owner action it records
// or the request it posts.
#include "sources/Features/Arenas/SingleArena/Api/single_arena_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace arena = single_arena::api::protocol;
using gameAPI::BattleResult;
using gameAPI::protocol::InputPolicy;

constexpr int kUncategorized = 3, kSingleArena = 11;

class SingleArenaWrappers : public game_test::WrapperTest {};

TEST_F(SingleArenaWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"unlock", [] { arena::action_unlockSingleArena(); }, kUncategorized, 20, "feature: 9"},
        {"attack start", [] { arena::action_attackStart(); }, kSingleArena, 5, ""},
        {"cancel", [] { arena::action_cancelArena(); }, kSingleArena, 4, ""},
        // No commander states and no replay id.
        {"won",
         [] {
             arena::action_attackFinish(BattleResult::Win, "p-7", {{3, 50, 10, 0}}, {{4, 0, 0, 1}}, 12);
         },
         kSingleArena, 6,
         "result: 1 player_unit_states { unit_states { unit_id: 3 unit_health: 50 unit_energy: 10 } } "
         "enemy_unit_states { unit_states { unit_id: 4 } } single_arena_info { arena_points: 12 player_id: "
         "\"p-7\" }"},
        {"lost", [] { arena::action_attackFinish(BattleResult::Lose, "", {}, {}, 0); }, kSingleArena, 6,
         "result: 2 player_unit_states { } enemy_unit_states { } single_arena_info { }"},
        {"other result", [] { arena::action_attackFinish(BattleResult(5), "", {}, {}, 0); }, kSingleArena, 6,
         "result: 2 player_unit_states { } enemy_unit_states { } single_arena_info { }"},
        // A player listed twice keeps the first points.
        {"save",
         [] {
             arena::action_saveState(40, {{"b", 5}, {"a", 7}, {"b", 9}});
         },
         kSingleArena, 1,
         "arena_points: 40 arena_points_by_player_id { key: \"a\" value: 7 } arena_points_by_player_id { "
         "key: \"b\" "
         "value: 5 }"},
        {"save alone", [] { arena::action_saveState(40, {}); }, kSingleArena, 1, "arena_points: 40"},
        {"finish", [] { arena::action_finishArena(3); }, kSingleArena, 2, "place: 3"},
        {"season reward", [] { arena::action_collectSeasonReward(); }, kSingleArena, 3, ""},
    };
    expectActions(cases);
}

TEST_F(SingleArenaWrappers, TheAttackStartIsZeroBytesUnlessTheCallerFillsIt) {
    arena::action_attackStart();
    arena::action_attackStart()->mutable_formation()->mutable_formation()->insert({1, 2});
    const auto batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(0).single_arena_actions().single_arena_attack_start().ByteSizeLong(), 0u);
    EXPECT_EQ(
        batch.actions(1).single_arena_actions().single_arena_attack_start().formation().formation().at(1),
        2u);
    const auto finish = arena::action_finishArena(1);
    finish->set_place(2);
    EXPECT_EQ(takeBatch().actions(0).single_arena_actions().finish_arena().place(), 2u);
}

TEST_F(SingleArenaWrappers, StartingAnArenaPostsKindAndFormation) {
    const struct {
        const char* name;
        int kind;
        const char* fields;
    } cases[] = {
        {"gold arena", 2,
         "arena_type: 2 formation { formation { key: 1 value: 30 } formation { key: 2 value: 31 } "
         "commanders { key: 1 value: 90 } }"},
        {"unknown kind", 7,
         "formation { formation { key: 1 value: 30 } formation { key: 2 value: 31 } commanders { "
         "key: 1 value: 90 } }"},
    };
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"ArenaType\" \" enum value!!!\""));
    // Position 1 given twice keeps its first unit.
    const gameAPI::Formation formation({{1, 30}, {2, 31}, {1, 32}}, {{1, 90}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const game_test::PostedRequest request =
            post<proto_vantor::StartSingleArenaRequest, proto_vantor::StartSingleArenaResponse>(
                [&](arena::StartCallback cb) {
                    return arena::request_startSingleArena(c.kind, formation, cb);
                });
        EXPECT_NE(request.id, 0u);
        EXPECT_EQ(request.path, "/proto_gs_api/single_arena_attack/start_single_arena");
        EXPECT_EQ(request.fields, c.fields);
        EXPECT_EQ(request.policy, static_cast<int>(InputPolicy::BlockInput));
        EXPECT_TRUE(request.restartOnError);
    }
}

} // namespace
