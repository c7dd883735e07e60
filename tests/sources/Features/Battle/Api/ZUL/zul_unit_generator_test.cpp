// The grid battle's waves and economy on the harness's clock: wave numbers,
// the waits between waves, lines restricted to occupied ones, line limits,
// summons for resources, and enemies walking to their stop position.
#include "tests/sources/Features/Battle/Api/ZUL/zul_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zul_unit_generator_test {
namespace {

using namespace zul_test;
using battle::Team;
using test_support::checkReport;
using test_support::logs;

class ZULGenerator : public ZULTest {
protected:
    // Steps until the live enemies number `count` (at most `seconds`);
    // the steps taken.
    int stepUntilEnemies(size_t count, float seconds = 30) {
        int steps = 0;
        while (liveEnemies().size() != count && steps < int(seconds * 60)) {
            zul->step();
            ++steps;
        }
        return steps;
    }
    void beginWithSturdyHQ() {
        beginSimple();
        realHQ()->setMaxHealth(10000000);
    }
    static void killAll(const std::vector<ZULBattleUnit*>& units) {
        for (ZULBattleUnit* unit : units)
            unit->receiveDamage(2, nullptr, false, false, false, false, 1e9f);
    }
};

TEST_F(ZULGenerator, WaveNumbersFollowTheSpawnedEnemies) {
    setWaves(3, 2);
    beginWithSturdyHQ();
    EXPECT_EQ(generator().getTotalWaves(), 3u);
    EXPECT_EQ(generator().getWaveNumber(), 1u);
    std::vector<unsigned> atSpawn;
    for (int i = 0; i < 6; ++i) {
        ASSERT_LT(stepUntilEnemies(1), 30 * 60) << i;
        atSpawn.push_back(generator().getWaveNumber());
        killAll(liveEnemies());
    }
    EXPECT_EQ(atSpawn, (std::vector<unsigned>{1, 1, 2, 2, 3, 3}));
    EXPECT_FALSE(generator().hasWavesLeft());
    EXPECT_EQ(generator().getCurrentWaveUnitsLeft(), 0);
    zul->step(10);
    EXPECT_EQ(generator().getWaveNumber(), 3u);
}

TEST_F(ZULGenerator, AWaveOfNoUnitsEndsAtOnceAndTheBattleGoesOn) {
    setWaves(3, 1);
    params().getElem("waves_config").getElemAt(2).removeElem("units_amount");
    params().getElem("waves_config").getElemAt(2).addInt("units_amount", 0);
    beginWithSturdyHQ();
    std::vector<unsigned> atSpawn;
    for (int i = 0; i < 2; ++i) {
        ASSERT_LT(stepUntilEnemies(1), 30 * 60) << i;
        atSpawn.push_back(generator().getWaveNumber());
        killAll(liveEnemies());
    }
    EXPECT_EQ(atSpawn, (std::vector<unsigned>{1, 3}));
    EXPECT_FALSE(generator().hasWavesLeft());
    zul->step(3);
    EXPECT_TRUE(field().isFinished()) << "the last wave's enemy gone, the battle is won";
}

TEST_F(ZULGenerator, TheFirstEnemyComesOnceTwoSecondsHavePassed) {
    setWaves(1, 1);
    beginWithSturdyHQ();
    // The unit timer passes the 2 s latency in float32 steps of 1/60.
    int expected = 0;
    for (float timer = 0; !(timer > 2.0f); timer += kStep)
        ++expected;
    EXPECT_EQ(stepUntilEnemies(1), expected);
}

TEST_F(ZULGenerator, NoLiveEnemySkipsTheWaitForTheNextWave) {
    setWaves(2, 1);
    beginWithSturdyHQ();
    stepUntilEnemies(1);
    killAll(liveEnemies());
    zul->step();
    EXPECT_EQ(liveEnemies().size(), 1u);
    EXPECT_EQ(generator().getWaveNumber(), 2u);
}

TEST_F(ZULGenerator, AWaveMayStartWhileEnemiesLiveWhenConfiguredSo) {
    setWaves(2, 1);
    setBool("spawn_new_wave_before_destroy_wave", true);
    beginWithSturdyHQ();
    stepUntilEnemies(1);
    zul->runFor(1.9f);
    EXPECT_EQ(liveEnemies().size(), 1u);
    zul->runFor(0.2f);
    EXPECT_EQ(liveEnemies().size(), 2u);

    // Waiting for the wave's end instead, the next never comes while one lives.
    restart();
    setBool("spawn_new_wave_before_destroy_wave", false);
    beginWithSturdyHQ();
    stepUntilEnemies(1);
    zul->runFor(6);
    EXPECT_EQ(liveEnemies().size(), 1u);
}

TEST_F(ZULGenerator, AWaveForOccupiedLinesWaitsForAnyLineTime) {
    setWaves(1, 1);
    plist::Elem wave = params().getElem("waves_config").getElemAt(1);
    wave.addBool("spawn_only_not_empty_line", true);
    beginWithSturdyHQ();
    zul->runFor(2.9f);
    EXPECT_TRUE(liveEnemies().empty()) << "only headquarters stand";
    zul->runFor(0.2f);
    EXPECT_EQ(liveEnemies().size(), 1u);
}

TEST_F(ZULGenerator, AWaveForOccupiedLinesGoesWhereThePlayerStands) {
    setWaves(1, 1);
    plist::Elem wave = params().getElem("waves_config").getElemAt(1);
    wave.addBool("spawn_only_not_empty_line", true);
    beginWithSturdyHQ();
    ASSERT_NE(spawnIn(8), nullptr);
    stepUntilEnemies(1);
    EXPECT_EQ(liveEnemies().front()->getLine(), 2);
}

TEST_F(ZULGenerator, LineLimitsBoundTheLiveEnemiesOfAType) {
    setWaves(1, 6);
    beginWithSturdyHQ();
    size_t most = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        zul->step();
        std::map<int, int> perLine;
        for (ZULBattleUnit* enemy : liveEnemies())
            EXPECT_LE(++perLine[enemy->getLine()], 1) << "step " << i;
        most = std::max(most, liveEnemies().size());
    }
    EXPECT_EQ(most, 3u);
    EXPECT_EQ(generator().getCurrentWaveUnitsLeft(), 3);
    killAll({liveEnemies().front()});
    zul->runFor(2.1f);
    EXPECT_EQ(liveEnemies().size(), 3u);
    EXPECT_EQ(generator().getCurrentWaveUnitsLeft(), 2);
}

TEST_F(ZULGenerator, SummonsSpendResourcesOnlyWhenTheyPlaceAUnit) {
    setWaves(1, 1);
    setInt("", "start_resources", 5);
    setIntArray("summon_cost", {1, 10});
    beginWithSturdyHQ();
    EXPECT_EQ(generator().getSummonCost(), 10u);
    EXPECT_EQ(generator().canSummon(), 1u);
    EXPECT_EQ(generator().summon(), 1u);
    EXPECT_EQ(generator().getResources(), 5u);
    EXPECT_EQ(generator().getSummons(), 0u);
    EXPECT_TRUE(recorder.lines.empty());

    generator().addResources(5);
    EXPECT_EQ(generator().canSummon(), 0u);
    EXPECT_EQ(generator().summon(), 1u);
    EXPECT_EQ(generator().getResources(), 0u);
    EXPECT_EQ(generator().getSummons(), 1u);
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.lines[0].rfind("filled ", 0), 0u);
}

TEST_F(ZULGenerator, AFullGridRefusesSummons) {
    setWaves(1, 1);
    setInt("", "start_resources", 1000);
    beginWithSturdyHQ();
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(generator().summon(), 1u) << i;
    EXPECT_EQ(generator().canSummon(), 2u);
    EXPECT_EQ(generator().summon(), 2u);
    EXPECT_EQ(generator().getSummons(), 9u);
}

TEST_F(ZULGenerator, AnEmptyFormationSummonsNothing) {
    setWaves(1, 1);
    begin(squadOf({}), squadOf({Name::Stg44Soldiers}, 1));
    realHQ()->setMaxHealth(1000);
    logs().expectLog(checkReport("!\"Fail to get random unit info! Units for spawn is empty!\""));
    logs().expectLog(checkReport("!\"Fail to \" \"unitForSpawn\"\" !!!\""));
    EXPECT_EQ(generator().summon(), 0u);
    EXPECT_EQ(generator().getResources(), 50u);
    EXPECT_EQ(generator().getSummons(), 0u);
    EXPECT_TRUE(logs().contains(checkReport("!\"Fail to \" \"unitForSpawn\"\" !!!\"")));
}

TEST_F(ZULGenerator, AnEnemyWalksToItsStopPositionThenFires) {
    setWaves(1, 1);
    setInt("position_for_enemy_stop", "infantry", 140);
    setInt("enemies_in_line_position_offset_rand.infantry", "x", 0);
    beginWithSturdyHQ();
    ZULBattleUnit* enemy = placeIn(4, Name::Stg44Soldiers, 0, Team::Right);
    enemy->setPosition(600, 50);
    EXPECT_EQ(enemy->getStopPosition(), 140);
    battle_test::UnitListenerRecorder heard;
    enemy->addListener(&heard);
    float firedAt = -1;
    for (int i = 0; i < 60 * 60 && firedAt < 0; ++i) {
        zul->step();
        if (!heard.lines.empty() && heard.lines.back().rfind("onFire", 0) == 0)
            firedAt = enemy->getX();
    }
    enemy->removeListener(&heard);
    EXPECT_LT(firedAt, 140.0f);
    EXPECT_GT(firedAt, 130.0f);
    EXPECT_EQ(enemy->getAttackDistance(), ZULBattleUnit::kFieldReach);
}

} // namespace
} // namespace zul_unit_generator_test
