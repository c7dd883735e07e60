// The grid battle's numbers from "base_defense": lines by y, summon costs,
// waves from element 1, the random merge text, enemy stop positions, the
// bounded grid and formation sizes, and the cell geometry.
#include "sources/Features/Battle/Api/Random.h"
#include "tests/sources/Features/Battle/Api/ZUL/zul_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zul_battle_params_test {
namespace {

using namespace zul_test;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;

using ZULParams = ZULTest;

TEST_F(ZULParams, LineOfYIsTruncatedAndClampedToTheLines) {
    const std::pair<float, int> cases[] = {{100.0f, 2}, {-5.0f, 0}, {33.3f, 0}, {33.4f, 1}, {66.7f, 2}};
    for (const auto& [y, line] : cases)
        EXPECT_EQ(zul_getLineByY(y), line) << y;
}

TEST_F(ZULParams, SummonCostsCountFromElementOne) {
    EXPECT_EQ(zul_getSummonCost(1), 1) << "no array";
    setIntArray("summon_cost", {5, 10, 20});
    EXPECT_EQ(zul_getSummonCost(1), 10);
    EXPECT_EQ(zul_getSummonCost(2), 20);
    EXPECT_EQ(zul_getSummonCost(7), 20);
    setIntArray("summon_cost", {5});
    EXPECT_EQ(zul_getSummonCost(1), 5);
    EXPECT_EQ(zul_getSummonCost(3), 5);
}

TEST_F(ZULParams, WavesAreTheElementsAfterTheFirst) {
    EXPECT_EQ(zul_getWavesCount(false), 0u);
    setWaves(0, 2);
    EXPECT_EQ(zul_getWavesCount(false), 0u) << "one element";
    setWaves(3, 2);
    EXPECT_EQ(zul_getWavesCount(false), 3u);
    plist::Elem third = params().getElem("waves_config").getElemAt(3);
    third.removeElem("units_amount");
    third.addInt("units_amount", 5);
    third.addFloat("hp_coef", 2.5f);
    EXPECT_EQ(zul_getWaveUnitsAmount(3, false), 5);
    EXPECT_FLOAT_EQ(zul_getWaveCoef(3, "hp_coef", false), 2.5f);
    EXPECT_FLOAT_EQ(zul_getWaveCoef(2, "dps_coef", false), 0.5f) << "default";
    EXPECT_EQ(zul_getWavesCount(true), 0u) << "the tutorial reads its own array";
}

TEST_F(ZULParams, OnlyTheExactTextMakesMergesRandom) {
    const std::pair<const char*, bool> cases[] = {{"random", true}, {"Random", false}, {"random ", false}};
    for (const auto& [text, random] : cases) {
        setString("merge_result_hero", text);
        EXPECT_EQ(zul_isMergeResultHeroRandom(), random) << text;
    }
}

TEST_F(ZULParams, EnemiesStopWithinTheSpreadAroundTheirPosition) {
    battle::Random random(5);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(zul_getEnemyStopPosition(Unit::Type::Tank, random));
    EXPECT_EQ(*seen.begin(), 130);
    EXPECT_EQ(*seen.rbegin(), 150);
    EXPECT_EQ(seen.size(), 21u);

    // A negative spread is a spread of its size, not a reversed range.
    setInt("enemies_in_line_position_offset_rand.tank", "x", -3);
    setInt("position_for_enemy_stop", "tank", 100);
    seen.clear();
    for (int i = 0; i < 100; ++i)
        seen.insert(zul_getEnemyStopPosition(Unit::Type::Tank, random));
    EXPECT_EQ(*seen.begin(), 97);
    EXPECT_EQ(*seen.rbegin(), 103);
}

TEST_F(ZULParams, GridAndFormationSizesOutsideTheirRangeFallBack) {
    logs().expectLog(checkReport("value >= 1"));
    logs().expectLog(checkReport("unsigned(value) <= cap"));
    struct Case {
        int value;
        unsigned expected;
        bool reported;
    };
    const auto reported = [](const std::string& path, int value) {
        return logs().contains(path + ": " + std::to_string(value));
    };
    for (const Case& c : {Case{4, 4, false}, Case{0, 3, true}, Case{-2, 3, true}, Case{40, 16, true}}) {
        setInt("grid_format", "y", c.value);
        EXPECT_EQ(zul_getGridFormatY(), c.expected) << c.value;
        EXPECT_EQ(reported("grid_format.y", c.value), c.reported) << c.value;
    }
    for (const Case& c : {Case{5, 5, false}, Case{0, 7, true}, Case{33, 32, true}}) {
        setInt("", "num_units_for_battle", c.value);
        EXPECT_EQ(zul_getNumUnitsForBattle(), c.expected) << c.value;
        EXPECT_EQ(reported("num_units_for_battle", c.value), c.reported) << c.value;
    }
}

TEST_F(ZULParams, CellCentresSplitTheGridEvenly) {
    const float xs[] = {13.333333f, 40.0f, 66.666664f};
    const float ys[] = {16.666666f, 50.0f, 83.333336f};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(zul_getCellPosition(i, 0).x, xs[i]);
        EXPECT_FLOAT_EQ(zul_getCellPosition(0, i).y, ys[i]);
        EXPECT_FLOAT_EQ(zul_getLineCenterY(i), ys[i]);
    }
}

TEST_F(ZULParams, TutorialHintsLastUntilTheConfiguredMission) {
    setInt("tutorial.tutorial_hint.hint_disable_condition", "campaign_stage", 2);
    setInt("tutorial.tutorial_hint.hint_disable_condition", "campaign_mission", 3);
    EXPECT_TRUE(zul_isTutorialHintAllowed(0, 9));
    EXPECT_TRUE(zul_isTutorialHintAllowed(1, 2));
    EXPECT_FALSE(zul_isTutorialHintAllowed(1, 3));
    EXPECT_FALSE(zul_isTutorialHintAllowed(2, 0));
}

} // namespace
} // namespace zul_battle_params_test
