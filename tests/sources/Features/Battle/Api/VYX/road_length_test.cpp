// The road length and the VYX mission layout from the player's gameplay
// type, the main campaign's position and the "experiments" config, on an
// owner enter, and the length a battle context takes as it loads.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace road_length_test {

namespace vyx = battle::api::vyx_current_battle_context;

constexpr unsigned kExperiments = 27;

class RoadLength : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        campaign = game_test::FakeCampaign::get();
        ASSERT_NE(campaign, nullptr);
        PlayerProfile::get().setGameplayType(3);
        vyx::testing::reset();
        game_test::configDict(kExperiments, "vyx").removeElem("3_roads_battlefield_by_campaign");
        game_test::configDict(kExperiments, "vyx.defense_buildings").removeElem("road_length");
        // Missions 2 to 4 of the second stage, counted from 1.
        window(2, 2, 2, 4);
        at(1, 1);
    }

    // The current stage (zero-based) and mission index.
    void at(uint32_t stage, uint32_t mission) {
        campaign->setProgress(campaign->getCurrentCountry(), mission);
        campaign->setCurrentStageIndex(stage);
    }
    static void window(int fromStage, int fromMission, int toStage, int toMission) {
        const char* path = "vyx.defense_buildings.enabled_missions";
        game_test::setConfigInt(kExperiments, path, "from_chapter", fromStage);
        game_test::setConfigInt(kExperiments, path, "from_mission", fromMission);
        game_test::setConfigInt(kExperiments, path, "to_chapter", toStage);
        game_test::setConfigInt(kExperiments, path, "to_mission", toMission);
    }
    static void threeRoadsFrom(int stage, int mission) {
        game_test::setConfigInt(kExperiments, "vyx.3_roads_battlefield_by_campaign", "campaign_stage", stage);
        game_test::setConfigInt(kExperiments, "vyx.3_roads_battlefield_by_campaign", "campaign_mission",
                                mission);
    }

    game_test::FakeCampaign* campaign = nullptr;
};

TEST_F(RoadLength, TheWindowCountsTheCurrentMissionAsReachedButNotPassed) {
    // Mission index 1 is mission 2: the window's first.
    EXPECT_TRUE(vyx::isDefenseBuildingsEnabled());
    EXPECT_EQ(600, vyx::getRoadLength());
    game_test::setConfigInt(kExperiments, "vyx.defense_buildings", "road_length", 450);
    EXPECT_EQ(450, vyx::getRoadLength());
    // A length the field cannot be laid on takes the default, with the report.
    for (int length : {0, -5}) {
        const std::string report = "vyx.defense_buildings.road_length: " + std::to_string(length);
        test_support::logs().expectLog(test_support::checkReport("length >= 1"));
        game_test::setConfigInt(kExperiments, "vyx.defense_buildings", "road_length", length);
        EXPECT_EQ(600, vyx::getRoadLength()) << length;
        EXPECT_EQ(1u, test_support::logs().count(report));
    }
    // A window that begins and ends at the current mission is open.
    window(2, 2, 2, 2);
    EXPECT_TRUE(vyx::isDefenseBuildingsEnabled());
    // One whose end lies before its start, or behind the player, is shut.
    window(2, 2, 2, 1);
    EXPECT_FALSE(vyx::isDefenseBuildingsEnabled());
    EXPECT_EQ(200, vyx::getRoadLength());
    window(2, 2, 2, 4);
    struct Case {
        uint32_t stage;
        uint32_t mission;
        bool open;
    };
    // Before the first mission, at the last one, past it, a stage on.
    for (const Case& c :
         {Case{1, 0, false}, Case{1, 3, true}, Case{1, 4, false}, Case{2, 0, false}, Case{0, 5, false}}) {
        at(c.stage, c.mission);
        EXPECT_EQ(c.open, vyx::isDefenseBuildingsEnabled()) << c.stage << " " << c.mission;
    }
    game_test::configDict(kExperiments, "vyx.defense_buildings").removeElem("enabled_missions");
    at(1, 1);
    EXPECT_FALSE(vyx::isDefenseBuildingsEnabled());
}

TEST_F(RoadLength, TheThreeRoadFieldShutsTheWindow) {
    EXPECT_FALSE(vyx::isThreeRoadsBattlefield());
    // Stage 0 and mission 0: from the very first mission on.
    threeRoadsFrom(0, 0);
    at(0, 0);
    EXPECT_TRUE(vyx::isThreeRoadsBattlefield());
    at(1, 1);
    EXPECT_TRUE(vyx::isThreeRoadsBattlefield());
    EXPECT_FALSE(vyx::isDefenseBuildingsEnabled());
    EXPECT_EQ(200, vyx::getRoadLength());
    threeRoadsFrom(3, 1);
    EXPECT_FALSE(vyx::isThreeRoadsBattlefield());
    EXPECT_EQ(600, vyx::getRoadLength());
}

TEST_F(RoadLength, OtherGameplayTypesAlwaysGetTheShortRoadAndTheContextKeepsItsOwn) {
    battle::api::BattleContext context;
    context.loadAsync({});
    EXPECT_EQ(600, context.getRoadLength());
    for (int type : {0, 1, 2}) {
        PlayerProfile::get().setGameplayType(type);
        EXPECT_FALSE(vyx::isDefenseBuildingsEnabled()) << type;
        EXPECT_EQ(200, vyx::getRoadLength()) << type;
    }
    // Taken as it loaded; read again only by the next load.
    EXPECT_EQ(600, context.getRoadLength());
    context.loadAsync({});
    EXPECT_EQ(200, context.getRoadLength());
}

} // namespace road_length_test
