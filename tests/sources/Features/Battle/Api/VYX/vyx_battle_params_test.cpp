// The VYX field's roads and lanes on the three-road and the five-road
// field, the road count's bounds, and the parameters from the
// "experiments" config.
#include "sources/Features/Battle/Api/Random.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

namespace vyx_battle_params_test {
namespace {

namespace vyx = battle::api::vyx_current_battle_context;
using test_support::checkReport;
using test_support::logs;

constexpr unsigned kExperimentsConfig = 27;

class VyxBattleParams : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installConfigText(kExperimentsConfig, "");
    }
    void TearDown() override {
        vyx::testing::reset();
        ContextTest::TearDown();
    }
};

TEST_F(VyxBattleParams, ViewParametersComeFromExperimentsWithTheirDefaults) {
    EXPECT_FLOAT_EQ(battle::vyx_getCraterWipeDelay(), 10.0f);
    EXPECT_FLOAT_EQ(battle::vyx_getExplosionsBulletScale(), 0.7f);
    EXPECT_FLOAT_EQ(battle::vyx_getCorpseWipeDelay(), 7.0f);
    EXPECT_FLOAT_EQ(battle::vyx_getTankAoeRadius(), 40.0f);
    EXPECT_EQ(battle::vyx_getTankAoeMaxTargets(), 3);
    EXPECT_FLOAT_EQ(battle::vyx_getExplosionsScale(), 0.7f);

    game_test::installConfigText(kExperimentsConfig,
                                 "<key>vyx</key><dict><key>explosions_bullet_scale</key><real>0.25</real>"
                                 "<key>location</key><dict><key>crater_wipe_delay</key><integer>4</integer>"
                                 "</dict></dict>");
    EXPECT_FLOAT_EQ(battle::vyx_getCraterWipeDelay(), 4.0f);
    EXPECT_FLOAT_EQ(battle::vyx_getExplosionsBulletScale(), 0.25f);
}

TEST_F(VyxBattleParams, ThreeRoadLanesMeetHalfwayAcrossTheirGaps) {
    vyx::testing::setLayout(true, false);
    EXPECT_EQ(3u, battle::vyx_getRoadsCount());
    struct Case {
        float across;
        int lane;
    };
    for (const Case& c : {Case{34, 2}, Case{34.01f, 3}, Case{63, 5}, Case{63.5f, 6}, Case{0, 0}, Case{-5, 0},
                          Case{100.5f, 8}, Case{9, 0}, Case{9.01f, 1}}) {
        EXPECT_EQ(c.lane, battle::vyx_getLineByPosition(true, c.across)) << c.across;
        EXPECT_EQ(c.lane / 3, battle::vyx_getLineByPosition(false, c.across)) << c.across;
        EXPECT_EQ(c.lane / 3, battle::vyx_getRoadByPosition(c.across)) << c.across;
    }
    EXPECT_FLOAT_EQ(48.5f, battle::vyx_getLinePosition(4, true, nullptr));
    EXPECT_FLOAT_EQ(43.5f, battle::vyx_getLinePosition(1, false, nullptr));
    EXPECT_FLOAT_EQ(74.5f, battle::vyx_getLinePosition(2, false, nullptr));
    // A drawn place stays within the middle 60 % of its lane.
    battle::Random random(7);
    for (int i = 0; i < 20; ++i) {
        const float position = battle::vyx_getLinePosition(4, true, &random);
        EXPECT_GE(position, 46 + 5 * 0.2f);
        EXPECT_LE(position, 46 + 5 * 0.8f);
    }
    logs().expectLog(checkReport("lineIndexOfLane < std::size(LINES)"));
    EXPECT_FLOAT_EQ(100.0f, battle::vyx_getLinePosition(3, false, nullptr));
    EXPECT_FLOAT_EQ(100.0f, battle::vyx_getLinePosition(9, true, nullptr));
}

TEST_F(VyxBattleParams, OtherFieldsCutRoadsAndLanesEvenly) {
    vyx::testing::setLayout(false, false);
    EXPECT_EQ(5u, battle::vyx_getRoadsCount());
    EXPECT_EQ(2, battle::vyx_getLineByPosition(false, 55));
    EXPECT_EQ(8, battle::vyx_getLineByPosition(true, 55));
    // The road of a position is the third of the field, whatever the count.
    EXPECT_EQ(1, battle::vyx_getRoadByPosition(55));
    EXPECT_EQ(0, battle::vyx_getLineByPosition(false, -3));
    EXPECT_EQ(14, battle::vyx_getLineByPosition(true, 100));
    EXPECT_FLOAT_EQ(50.0f, battle::vyx_getLinePosition(2, false, nullptr));
    EXPECT_NEAR(100.0f / 30 + 200.0f / 15, battle::vyx_getLinePosition(2, true, nullptr), 1e-4);
    EXPECT_FLOAT_EQ(100.0f, battle::vyx_getLinePosition(7, false, nullptr));
}

TEST_F(VyxBattleParams, TheRoadCountFallsBackBelowOneAndIsCappedAboveSixteen) {
    vyx::testing::setLayout(false, false);
    struct Case {
        int configured;
        uint32_t count;
        const char* report;
    };
    for (const Case& c :
         {Case{3, 3, nullptr}, Case{16, 16, nullptr}, Case{0, 5, "!\"vyx.location.road_count below 1\""},
          Case{-2, 5, "!\"vyx.location.road_count below 1\""},
          Case{1000000, 16, "!\"vyx.location.road_count above 16\""}}) {
        game_test::setConfigInt(kExperimentsConfig, "vyx.location", "road_count", c.configured);
        if (c.report)
            logs().expectLog(checkReport(c.report));
        EXPECT_EQ(c.count, battle::vyx_getRoadsCount()) << c.configured;
        // Every position still falls on a road of the field.
        EXPECT_LT(battle::vyx_getLineByPosition(false, 99.9f), int(c.count)) << c.configured;
        EXPECT_LE(battle::vyx_getLinePosition(c.count - 1, false, nullptr), 100.0f);
    }
}

} // namespace
} // namespace vyx_battle_params_test
