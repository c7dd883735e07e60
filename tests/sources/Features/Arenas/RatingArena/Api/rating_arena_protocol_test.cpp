// The rating arena's actions and requests: each builder against the owner
// action it records, and each request against what it posts.
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_protocol.h"

#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace protocol = rating_arena::api::protocol;
namespace arena = proto_vantor::rating_arena;
using gameAPI::BattleResult;
using gameAPI::protocol::InputPolicy;

constexpr int kUncategorized = 3;
constexpr int kRatingArena = 22;

class RatingArenaWrappers : public game_test::WrapperTest {};

TEST_F(RatingArenaWrappers, EachBuilderRecordsItsCasesAndFields) {
    // Slot 1 given twice keeps its first uid.
    const gameAPI::Formation::Pairs units = {{1, 11}, {2, 12}, {1, 13}};
    const gameAPI::Formation::Pairs commanders = {{1, 21}};
    const ActionCase cases[] = {
        {"unlock", [] { protocol::unlockRatingArena(); }, kUncategorized, 20, "feature: 13"},
        {"defence formation", [&] { protocol::ratingArenaSaveDefenseFormation(units, commanders); },
         kRatingArena, 3,
         "formation { formation { key: 1 value: 11 } formation { key: 2 value: 12 } commanders { key: 1 "
         "value: "
         "21 } }"},
        {"attack start", [&] { protocol::ratingArenaAttackStart(units, commanders, "enemy-1"); },
         kRatingArena, 1,
         "formation { formation { key: 1 value: 11 } formation { key: 2 value: 12 } commanders { key: 1 "
         "value: "
         "21 } } rating_arena_info { account_id: \"enemy-1\" }"},
        {"victory", [] { protocol::ratingArenaAttackFinish(BattleResult::Win, "enemy-1", "r-9"); },
         kRatingArena, 2,
         "result: 1 rating_arena_info { account_id: \"enemy-1\" replay_id: \"r-9\" } replay_id: \"r-9\""},
        {"defeat", [] { protocol::ratingArenaAttackFinish(BattleResult::Lose, "e", "r"); }, kRatingArena, 2,
         "result: 2 rating_arena_info { account_id: \"e\" replay_id: \"r\" } replay_id: \"r\""},
        {"no result", [] { protocol::ratingArenaAttackFinish(BattleResult::Num, "e", "r"); }, kRatingArena, 2,
         "result: 2 rating_arena_info { account_id: \"e\" replay_id: \"r\" } replay_id: \"r\""},
        {"welcome reward", [] { protocol::ratingArenaCollectWelcomeReward(40); }, kRatingArena, 4,
         "league_points: 40"},
    };
    expectActions(cases);
}

TEST_F(RatingArenaWrappers, TwoActionsAreTwoEntriesWithTheirOwnUids) {
    protocol::ratingArenaCollectWelcomeReward(1);
    protocol::ratingArenaCollectWelcomeReward(2);
    const proto_vantor::ApplyOwnerActionRequest batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(1).uid(), batch.actions(0).uid() + 1);
}

TEST_F(RatingArenaWrappers, EachRequestPostsEveryTimeAndRestartsOnFailure) {
    const PostCase cases[] = {
        {"free refresh",
         [this] {
             return post<arena::RefreshEnemyPoolRequest, arena::RefreshEnemyPoolResponse>(
                 [](auto callback) { return protocol::ratingArenaRefreshEnemyPool(true, callback); });
         },
         "/proto_gs_api/rating_arena/refresh_enemy_pool", "is_free: true", InputPolicy::BlockInput},
        {"rating",
         [this] {
             return post<arena::GetRatingRequest, arena::GetRatingResponse>(
                 [](auto callback) { return protocol::ratingArenaGetRating(callback); });
         },
         "/proto_gs_api/rating_arena/get_rating", "", InputPolicy::Background},
        {"rating again: nothing cached",
         [this] {
             return post<arena::GetRatingRequest, arena::GetRatingResponse>(
                 [](auto callback) { return protocol::ratingArenaGetRating(callback); });
         },
         "/proto_gs_api/rating_arena/get_rating", "", InputPolicy::Background},
        {"alliances' rating",
         [this] {
             return post<proto_vantor::alliance::GetAllianceRatingRequest,
                         proto_vantor::alliance::GetAllianceRatingResponse>(
                 [](auto callback) { return protocol::alliancesGetRating("a1", callback); });
         },
         "/proto_gs_api/alliances/get_rating", "alliance_id: \"a1\"", InputPolicy::Background},
    };
    expectPosts(cases);
}

} // namespace
