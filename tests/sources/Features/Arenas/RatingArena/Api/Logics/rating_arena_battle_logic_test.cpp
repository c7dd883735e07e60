// The rating arena's battle logic on the ra_basic owner: the pool and its
// highest difficulty, the free refresh (the flag is whether the answered
// pool had enemies), the token timer against its limit, the last defender,
// and what a won or lost attack records and changes, in order.
#include "tests/sources/Features/Arenas/RatingArena/Api/rating_arena_fixture.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/event_sink.h"

#include <string>
#include <vector>

namespace {

using namespace rating_arena_test;
using rating_arena::api::PlayerDifficulty;
using rating_arena::api::RatingArenaBattleLogic;
using rating_arena::api::RatingArenaHistoryLogic;

constexpr const char* kRefreshPath = "/proto_gs_api/rating_arena/refresh_enemy_pool";

// One line per step an attack takes that others can see: rewards collected,
// resources added and spent, quest events.
struct Trail : event::SmartListener, gameAPI::QuestEvent::Listener {
    Trail() {
        regEvent(event::number(game_event::Id::ResourceAdded), [this](void* param) {
            const auto* added = static_cast<const gameAPI::ResourceInfo*>(param);
            steps.push_back("add " + std::to_string(int(added->type)) + " " + std::to_string(added->amount));
        });
        regEvent(event::number(game_event::Id::ResourcesSpent), [this](void* param) {
            const auto* spent = reinterpret_cast<const PlayerProfile::SpendInfo*>(param);
            steps.push_back("spend " + std::to_string(spent->type) + " " + spent->reason);
        });
        gameAPI::QuestEvent::addListener(this);
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) {
            steps.push_back("collect " + std::to_string(reward.getResources().getAmount(Type::Gold)));
        });
    }
    ~Trail() override {
        gameAPI::Reward::setCollector(nullptr);
        gameAPI::QuestEvent::removeListener(this);
    }
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        steps.push_back("quest " + std::to_string(int(type)) + " " + std::to_string(value));
    }
    std::vector<std::string> steps;
};

class BattleLogicTest : public RatingArenaTest {
protected:
    static RatingArenaBattleLogic& logic() { return *RatingArenaBattleLogic::get(); }
    static std::string pool(const std::vector<std::string>& difficulties, int64_t freeRefresh) {
        std::string text = "enemy_pool { ";
        int n = 0;
        for (const std::string& difficulty : difficulties)
            text += "enemies { profile { account_id: \"p" + std::to_string(++n) +
                    "\" } difficulty: " + difficulty + " } ";
        return text + "free_refresh_timestamp: " + std::to_string(freeRefresh) + " }";
    }
    // Answers the running refresh with a pool of `enemies` enemies.
    void answerRefresh(int enemies) {
        const GSProtocol::RequestHandle request = started(kRefreshPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        proto_vantor::rating_arena::RefreshEnemyPoolResponse response;
        for (int i = 0; i < enemies; ++i)
            response.mutable_enemy_pool()->add_enemies()->mutable_profile()->set_account_id(
                "new" + std::to_string(i));
        response.mutable_enemy_pool()->set_free_refresh_timestamp(uint32_t(api_tools::getServerTime()));
        answer(request, response);
        frame();
    }
    void finish(gameAPI::BattleResult result, const char* replayId) {
        battle::api::FinishInfo info;
        info.result = result;
        info.replayId = replayId;
        arena().onBattleFinished(info);
    }
};

TEST_F(BattleLogicTest, ThePoolsHighestDifficultyAndItsOpponents) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(logic().getPlayersCount(), 10u);
    EXPECT_EQ(logic().getMaxDifficulty(), 5u) << "a boss";
    EXPECT_EQ(logic().getPlayerIndex("ra-09"), 8u);
    ASSERT_TRUE(reload(pool({"ENEMY_NORMAL", "ENEMY_IMPOSSIBLE", "ENEMY_HARD"}, kNow)));
    EXPECT_EQ(logic().getMaxDifficulty(), 4u);
    EXPECT_EQ(logic().getPlayer(1).getProfile().getAccountId(), "p2");

    test_support::logs().expectLog(
        test_support::checkReport("!\"Fail to \" \"index < mPlayers.size()\"\" !!!\""));
    test_support::logs().expectLog(test_support::checkReport("!\"Unknown accountId\""));
    EXPECT_TRUE(logic().getPlayer(3).getProfile().getAccountId().empty());
    EXPECT_EQ(logic().getPlayerIndex("nobody"), 0u);
}

TEST_F(BattleLogicTest, ALongPoolKeepsItsFirstOpponentsWithOneReport) {
    ASSERT_NO_FATAL_FAILURE(enter());
    std::vector<std::string> difficulties(RatingArenaBattleLogic::kMaxEnemies + 3, "ENEMY_NORMAL");
    difficulties.back() = "ENEMY_IMPOSSIBLE";
    const std::string report =
        test_support::checkReport("!\"pool.enemies_size()\" \" greater than \" \"kMaxEnemies\"");
    test_support::logs().expectLog(report);
    ASSERT_TRUE(reload(pool(difficulties, kNow)));
    EXPECT_EQ(test_support::logs().count(report), 1u);
    EXPECT_EQ(logic().getPlayersCount(), uint32_t(RatingArenaBattleLogic::kMaxEnemies));
    EXPECT_EQ(logic().getMaxDifficulty(), 1u) << "of the kept opponents only";
}

TEST_F(BattleLogicTest, AFreeRefreshAnswersWhetherThePoolHadEnemies) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // ra_basic's pool came 600 s ago with a cooldown of an hour.
    EXPECT_FALSE(logic().canUpdateEnemiesForFree());
    EXPECT_EQ(logic().getSecondsUntilFreeRefresh(), 3000u);
    game_test::EventSink sink({game_event::Id::RatingArenaFreeRefreshAvailable});
    runFor(3000);
    EXPECT_EQ(sink.count(game_event::Id::RatingArenaFreeRefreshAvailable), 1u);

    // Without a cooldown the refresh is due at once and arms nothing.
    game_test::installConfigText(rating_arena::api::RatingArenaSettings::kConfig, "");
    ASSERT_TRUE(reload(pool({"ENEMY_EASY"}, api_tools::getServerTime() - 10)));
    proto_vantor::rating_arena::EnemyPool due;
    due.add_enemies();
    due.set_free_refresh_timestamp(uint32_t(api_tools::getServerTime() - 10));
    EXPECT_FALSE(logic()._loadEnemyPool(due));
    ASSERT_TRUE(logic().canUpdateEnemiesForFree());

    std::vector<bool> heard;
    ASSERT_TRUE(logic().updateEnemiesForFree([&](bool replaced) { heard.push_back(replaced); }));
    ASSERT_NO_FATAL_FAILURE(answerRefresh(2));
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(logic().getPlayersCount(), 2u);

    ASSERT_TRUE(logic().updateEnemiesForFree([&](bool replaced) { heard.push_back(replaced); }));
    ASSERT_NO_FATAL_FAILURE(answerRefresh(0));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(logic().getPlayersCount(), 2u) << "the old list stays";
    EXPECT_EQ(sink.count(game_event::Id::RatingArenaFreeRefreshAvailable), 1u);
}

TEST_F(BattleLogicTest, TheTokenTimerAddsOnlyBelowTheLimitAndMovesADayOn) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The limit is 5.
    for (const auto& [before, after] : {std::pair{5u, 5u}, std::pair{6u, 6u}, std::pair{4u, 5u}}) {
        SCOPED_TRACE(before);
        ASSERT_TRUE(reload("attack_tokens_next_collect_timestamp: " +
                           std::to_string(api_tools::getServerTime() + 10)));
        hold(Type::RatingArenaAttackToken, before);
        runFor(10);
        EXPECT_EQ(held(Type::RatingArenaAttackToken), after);
        const uint32_t left = logic().getSecondsUntilNextToken();
        EXPECT_GT(left, 86400u - 5u);
        EXPECT_LE(left, 86400u);
    }
}

TEST_F(BattleLogicTest, TheLastDefenderCannotBeConsumed) {
    ASSERT_NO_FATAL_FAILURE(enter());
    int hooks = 0;
    const int hook = RatingArenaBattleLogic::addDefenceChangedHook([&] { ++hooks; });
    EXPECT_TRUE(logic().canConsumeUnit(1)) << "units 1 and 2 defend";
    logic().saveDefenceFormation(gameAPI::Formation({{1, 1}, {2, 999}}, {}));
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(logic().canConsumeUnit(1)) << "999 is not owned";
    EXPECT_TRUE(logic().canConsumeUnit(3));
    RatingArenaBattleLogic::removeDefenceChangedHook(hook);
    const auto batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_TRUE(batch.actions(0).rating_arena_actions().has_rating_arena_save_defense_formation());
}

TEST_F(BattleLogicTest, AWinRecordsCollectsScoresAndLogsInOrder) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // ra-09 is impossible (8 points in league 12) with a reward of 100 gold.
    const uint32_t index = logic().getPlayerIndex("ra-09");
    ASSERT_TRUE(logic().canAttack(index));
    logic().setOpponent(index);
    Trail trail;
    finish(gameAPI::BattleResult::Win, "replay-7");
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"collect 100", "add 61 8", "quest 82 1",
                                                     "spend 62 StartRatingArena", "quest 138 128"}));
    const auto batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    const auto& attack = batch.actions(0).rating_arena_actions().rating_arena_attack_finish();
    EXPECT_EQ(attack.result(), proto_vantor::WIN);
    EXPECT_EQ(attack.rating_arena_info().account_id(), "ra-09");
    EXPECT_EQ(attack.rating_arena_info().replay_id(), "replay-7");
    EXPECT_EQ(attack.replay_id(), "replay-7");

    EXPECT_FALSE(logic().canAttack(index)) << "attacked";
    EXPECT_EQ(logic().getOwnResult().pointsBefore, 120u);
    EXPECT_EQ(logic().getOwnResult().pointsAfter, 128u);
    EXPECT_TRUE(logic().getOwnResult().isWinner);
    EXPECT_FALSE(logic().getEnemyResult().isWinner);
    const RatingArenaHistoryLogic& history = arena().getHistoryLogic();
    const auto* log = history.getLog(RatingArenaHistoryLogic::Type::Attack, 0);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->time, uint64_t(api_tools::getServerTime())) << "no replay kept";
    EXPECT_EQ(log->player.getProfile().getAccountId(), "ra-09");
    EXPECT_EQ(log->points, 8u);
    EXPECT_EQ(log->reward.getResources().getAmount(Type::Gold), 100u);
    EXPECT_FALSE(arena().hasEarlyPromotionMarker());
}

TEST_F(BattleLogicTest, ALossSpendsTheTokenOnly) {
    ASSERT_NO_FATAL_FAILURE(enter());
    logic().setOpponent(0);
    Trail trail;
    finish(gameAPI::BattleResult::Lose, "");
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"spend 62 StartRatingArena", "quest 138 120"}));
    EXPECT_EQ(logic().getOwnResult().pointsDelta, 0u);
    EXPECT_FALSE(logic().canAttack(0));
    EXPECT_EQ(
        game_test::takePendingBatch().actions(0).rating_arena_actions().rating_arena_attack_finish().result(),
        proto_vantor::LOSE);
}

TEST_F(BattleLogicTest, ABossWinEarnsNoPointsButTheEarlyPromotion) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const uint32_t boss = logic().getPlayerIndex("ra-10");
    EXPECT_EQ(logic().getReward(boss, true).getResources().getAmount(Type::RatingArenaLeaguePoint), 0u);
    EXPECT_EQ(logic().getReward(8, true).getResources().getAmount(Type::RatingArenaLeaguePoint), 8u);
    logic().setOpponent(boss);
    Trail trail;
    finish(gameAPI::BattleResult::Win, "");
    EXPECT_EQ(held(Type::RatingArenaLeaguePoint), 120u);
    EXPECT_TRUE(arena().hasEarlyPromotionMarker());
    EXPECT_TRUE(arena().isOutOfDate());
}

TEST_F(BattleLogicTest, TheBattleContextFacesTheOpponentOnARecordedField) {
    ASSERT_NO_FATAL_FAILURE(enter());
    logic().setOpponent(2);
    battle::api::AttackContext context;
    arena().fillBattleContext(context);
    EXPECT_EQ(context.enemyProfile.getAccountId(), "ra-03");
    EXPECT_EQ(context.enemySquad.equippedUnits().size(), 1u);
    EXPECT_EQ(context.ownerSquad.getFormation().getUnits().size(), 3u) << "the saved attack formation";
    EXPECT_TRUE(context.writeReplay);
    EXPECT_GE(int(context.country), 2);
    EXPECT_LE(int(context.country), 47);

    arena().saveFormation({{1, 2}}, {});
    EXPECT_EQ(game_test::takePendingBatch()
                  .actions(0)
                  .rating_arena_actions()
                  .rating_arena_attack_start()
                  .rating_arena_info()
                  .account_id(),
              "ra-03");
}

} // namespace
