// The rating arena's actions through real libcurl at the loopback fixture
// server, as protoc decodes the batch the server received: an attack's start
// and finish, each its own action.
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"

#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = rating_arena::api::protocol;

class RatingArenaLoopback : public game_test::WrapperLoopback {};

TEST_F(RatingArenaLoopback, AnAttacksStartAndFinishArriveAsTwoActions) {
    protocol::ratingArenaAttackStart({{1, 11}, {1, 12}}, {{1, 21}}, "enemy-1");
    protocol::ratingArenaAttackFinish(gameAPI::BattleResult::Lose, "enemy-1", "replay-9");
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(1).uid(), batch.actions(0).uid() + 1);
    EXPECT_EQ(decoded("proto_vantor.RatingArenaActions", "user_actions.proto",
                      batch.actions(0).rating_arena_actions().SerializeAsString()),
              "rating_arena_attack_start {\n  formation {\n    formation {\n      key: 1\n      value: 11\n    }\n"
              "    commanders {\n      key: 1\n      value: 21\n    }\n  }\n  rating_arena_info {\n"
              "    account_id: \"enemy-1\"\n  }\n}\n");
    EXPECT_EQ(decoded("proto_vantor.RatingArenaActions", "user_actions.proto",
                      batch.actions(1).rating_arena_actions().SerializeAsString()),
              "rating_arena_attack_finish {\n  result: LOSE\n  rating_arena_info {\n    account_id: \"enemy-1\"\n"
              "    replay_id: \"replay-9\"\n  }\n  replay_id: \"replay-9\"\n}\n");
}

} // namespace
