// The periodic event's side of its battles: the attacked cell, the squads it
// fills, the formation, the debriefing, the outcome with its quest events,
// the restart gate and the reward bonus.
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/PeriodicEvent/Api/periodic_event_feature_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/event_sink.h"

#include <string>

namespace periodic_event_test {
namespace {

using gameAPI::BattleResult;
using periodic_event::api::EnemyInfo;
using Quest = gameAPI::QuestEvent::Type;
using Resource = gameAPI::resource::Type;

class PeriodicEventBattle : public PeriodicEventFeatureTest {
protected:
    // The marker on a done cell of column 2, the enemy at (3, 1) attacked.
    void attackFirstEnemy() {
        PeriodicEvent::testing::setCurrentCell(1);
        event().getCell(1)->isCompleted = true;
        ASSERT_TRUE(event().moveTo(3));
    }
    // On level `level` (from 1), the marker on the done cell (4, 1), the
    // boss attacked.
    void attackBoss(uint32_t level) {
        proto_vantor::event::Event message = owner().event();
        message.set_current_level(level);
        message.mutable_current_position()->set_x(4);
        load(message);
        ASSERT_EQ(event().getCurrentCellIndex(), 6);
        event().getCell(6)->isCompleted = true;
        ASSERT_TRUE(event().moveTo(8));
    }
    static battle::api::FinishInfo outcome(BattleResult result, battle::api::FinishInfo::UnitStates own) {
        battle::api::FinishInfo info;
        info.result = result;
        info.ownerUnitStates = std::move(own);
        return info;
    }
    static void setVipPoints(uint64_t points) {
        PlayerProfile::get().setResourceAmount({Resource::VipPoints, points});
    }
    static gameAPI::Reward eventPoints(uint64_t amount) {
        gameAPI::Reward reward;
        reward.addItem(gameAPI::RewardItem(Resource::EventPoints, amount), true);
        return reward;
    }
};

TEST_F(PeriodicEventBattle, MovingToAnUnreachableCellIsRefused) {
    test_support::logs().expectLog("!\"Fail to \" \"canMoveTo(index)\"\" !!!\"");
    EXPECT_FALSE(event().moveTo(3));
    EXPECT_EQ(event().getAttackingCellIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(attackFirstEnemy());
    EXPECT_EQ(event().getAttackingCellIndex(), 3);
    EXPECT_EQ(event().getCurrentCellIndex(), 1);
}

TEST_F(PeriodicEventBattle, TheSquadLeavesOutBeatenUnitsAndTakesStatelessReinforcementsAtFull) {
    PeriodicEvent::testing::setUnitStates({{1, 40, 10, 1}, {2, 0, 0, 1}});
    event().getCell(0)->isCompleted = true;
    ASSERT_TRUE(event().moveToAndAddReinforcement(1, 1));
    ASSERT_TRUE(event().moveTo(3));

    battle::api::AttackContext context;
    event().fillBattleContext(context);
    std::vector<std::pair<uint32_t, double>> squad;
    for (const gameAPI::EquippedUnitWithState& unit : context.ownerSquad.equippedUnits())
        squad.emplace_back(unit.getUnit().getUID(), unit.getState().health);
    std::sort(squad.begin(), squad.end());
    EXPECT_EQ(squad, (std::vector<std::pair<uint32_t, double>>{{1, 40}, {3, 100}, {902, 100}}));
    EXPECT_EQ(context.enemySquad.equippedUnits().size(), 1u);
    EXPECT_EQ(context.country, gameAPI::Country(7));
    EXPECT_TRUE(context.gains.empty());
}

TEST_F(PeriodicEventBattle, ALossLeavesTheFightersEmptyAndTheMarkerWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(attackFirstEnemy());
    game_test::EventSink sink({});
    event().onBattleFinished(outcome(BattleResult::Lose, {{1, 30}, {2, 80}}));
    EXPECT_EQ(event().getCurrentCellIndex(), 1);
    EXPECT_EQ(event().getAttackingCellIndex(), 0);
    gameAPI::UnitStates states = event().getUnitStates();
    for (uint32_t uid : {1u, 2u}) {
        EXPECT_EQ(states._getState(uid)->health, 0) << uid;
        EXPECT_EQ(states._getState(uid)->energy, 0) << uid;
    }
    EXPECT_EQ(states._getState(1)->battlesCount, 1u);
    EXPECT_TRUE(sink.quests.empty());
    EXPECT_TRUE(collected.empty());
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("result: 2"), std::string::npos) << actions[0];

    // The outcome of no attack is recorded and changes nothing more.
    test_support::logs().expectLog("!\"Fail to \" \"mAttackingCellIndex > 0\"\" !!!\"");
    event().onBattleFinished(outcome(BattleResult::Win, {{3, 10}}));
    EXPECT_EQ(event().getUnitStates()._getState(3)->health, 100);
    EXPECT_EQ(game_test::takeActionTexts().size(), 1u);
}

TEST_F(PeriodicEventBattle, AWonBossBattleSendsItsLevelsQuestEventsAndPaysTheEnemy) {
    struct Case {
        uint32_t level;
        battle::api::FinishInfo::UnitStates own;
        std::vector<game_test::EventSink::Record> quests;
    };
    const Case cases[] = {
        {3,
         {{1, 55}, {2, 100}},
         {{int(Quest::WinEventBattle), 1},
          {int(Quest::WinThirdBossInEvent), 1},
          {int(Quest::WinInEventWithoutLoss), 1}}},
        {2, {{1, 0}, {2, 100}}, {{int(Quest::WinEventBattle), 1}}},
        {1,
         {{1, 55}},
         {{int(Quest::WinEventBattle), 1},
          {int(Quest::WinFirstBossInEvent), 1},
          {int(Quest::WinInEventWithoutLoss), 1}}},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(attackBoss(c.level));
        collected.clear();
        game_test::EventSink sink({});
        event().onBattleFinished(outcome(BattleResult::Win, c.own));
        EXPECT_EQ(sink.quests, c.quests) << c.level;
        EXPECT_EQ(event().getCurrentCellIndex(), 8) << c.level;
        EXPECT_EQ(event().getAttackingCellIndex(), 0) << c.level;
        // The win keeps the stored energy.
        EXPECT_EQ(event().getUnitStates()._getState(1)->energy, 10) << c.level;
        EXPECT_EQ(event().getUnitStates()._getState(1)->health, c.own[0].second) << c.level;
        ASSERT_EQ(collected.size(), 1u) << c.level;
        EXPECT_EQ(collected[0].getResources().getAmount(Resource::EventPoints), 200u + 50 * c.level);
        EXPECT_TRUE(event().getCell(8)->enemyInfo.reward.isCollected());
        game_test::takePendingBatch();
    }
}

TEST_F(PeriodicEventBattle, TheDebriefingIsFilledForAWinOnly) {
    ASSERT_NO_FATAL_FAILURE(attackFirstEnemy());
    gameAPI::AttackingFeature::DebriefingContext debriefing;
    debriefing.vipLevel = 77;
    event().getBattleReward(BattleResult::Lose, debriefing);
    EXPECT_EQ(debriefing.vipLevel, 77u);
    EXPECT_TRUE(debriefing.reward.isEmpty());

    event().getBattleReward(BattleResult::Win, debriefing);
    EXPECT_EQ(debriefing.reward.getResources().getAmount(Resource::EventPoints), 100u);
    EXPECT_EQ(debriefing.vipLevel, 2u);
    EXPECT_FALSE(debriefing.hasAccelerator);
    EXPECT_EQ(debriefing.questEventTypes,
              (std::vector<uint32_t>{9, 12, 28, 60, 64, 65, 62, 63, 58, 50, 51, 48, 49, 59, 61}));
}

TEST_F(PeriodicEventBattle, TheFormationIsKeptAndTheAttackRecordedWithItsCell) {
    ASSERT_NO_FATAL_FAILURE(attackFirstEnemy());
    event().saveFormation({{1, 3}, {2, 1}}, {});
    EXPECT_EQ(event().getFormation().getUnits(), (gameAPI::Formation::Pairs{{1, 3}, {2, 1}}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("event_info { x: 3 y: 1 }"), std::string::npos) << actions[0];
}

TEST_F(PeriodicEventBattle, ARestartNeedsTheVipLevelOfTheAbility) {
    uint32_t needed = 0;
    EXPECT_FALSE(event().canRestartBattle(&needed));
    EXPECT_EQ(needed, 3u);
    EXPECT_TRUE(event().offersRestartOnDefeat());
    setVipPoints(600);
    EXPECT_TRUE(event().canRestartBattle());
}

TEST_F(PeriodicEventBattle, TheVipAddsATenthOfTheFirstEventPointsItemFromAHundred) {
    // Level 1: "event_point_reward" 10, "event_reward" 0.
    setVipPoints(100);
    for (const auto& [points, extra] : {std::pair{250ull, 25ull}, {10ull, 1ull}, {9ull, 0ull}}) {
        EnemyInfo enemy;
        enemy.reward = eventPoints(points);
        enemy.reward.addItem(gameAPI::RewardItem(Resource::EventPoints, 1000), false);
        EXPECT_EQ(PeriodicEvent::getBonusReward(enemy).getResources().getAmount(Resource::EventPoints), extra)
            << points;
        EXPECT_EQ(PeriodicEvent::getBaseReward(enemy).getNumItems(), 2u);
    }
}

} // namespace
} // namespace periodic_event_test
