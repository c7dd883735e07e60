// What the VYX waves take from the main campaign's position on an owner
// enter: the level preset of the mission (tutorial presets first, then the
// presets in a cycle) and the adaptive power measured against the army of
// an earlier victory.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

namespace vyx_wave_presets_test {

using battle::api::VYXBattlefield;
namespace vyx = battle::api::vyx_current_battle_context;

constexpr unsigned kExperiments = 27;

class VYXWavePresets : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        campaign = game_test::FakeCampaign::get();
        ASSERT_NE(campaign, nullptr);
        vyx::testing::reset();
        game_test::installConfigText(kExperiments, "<key>vyx</key><dict/>");
    }
    void TearDown() override {
        vyx::testing::reset();
        ContextTest::TearDown();
    }
    // In the first country the mission index is the global mission number.
    void atMission(uint32_t global) { campaign->setProgress(0, global); }
    // `count` one-wave presets under `key`.
    static void addPresets(const char* key, int count) {
        plist::Elem presets = game_test::configDict(kExperiments, "vyx").addArray(key);
        for (int i = 0; i < count; ++i)
            presets.addArray(nullptr).addArray(nullptr).addDict(nullptr).addInt("infantry", 1);
    }

    game_test::FakeCampaign* campaign = nullptr;
};

TEST_F(VYXWavePresets, TutorialPresetsComeFirstFromTheFourthMissionThenThePresetsInTurn) {
    addPresets("tutorial_level_presets", 2);
    addPresets("level_presets", 5);
    struct Case {
        uint32_t mission;
        bool tutorial;
        int index;
    };
    for (const Case& c : {Case{0, true, 0}, Case{3, true, 0}, Case{4, true, 1}, Case{5, false, 0},
                          Case{9, false, 4}, Case{10, false, 0}}) {
        atMission(c.mission);
        int index = -1;
        EXPECT_EQ(c.tutorial, VYXBattlefield::getLevelPresetIndex(index)) << c.mission;
        EXPECT_EQ(c.index, index) << c.mission;
    }
}

TEST_F(VYXWavePresets, WithoutPresetsTheIndexStaysZero) {
    atMission(12);
    int index = -1;
    EXPECT_FALSE(VYXBattlefield::getLevelPresetIndex(index));
    EXPECT_EQ(0, index);
}

TEST_F(VYXWavePresets, AdaptivePowerScalesAnEarlierVictorysArmyAgainstTheEnemy) {
    // Mission index 5 of the first country is "1"."6"; with a gap of 2 the
    // army of the victory in global mission 3 counts.
    for (const char* mission : {"6", "7"})
        game_test::setConfigFloat(kExperiments, "vyx.adaptive_power_per_mission.1", mission, 1.5f);
    game_test::setConfigInt(kExperiments, "vyx.adaptive_power_per_mission",
                            "missions_gap_between_power_increase_and_mission_adaptation", 2);
    vyx::saveVictoryPower(3, 400);
    struct Case {
        uint32_t mission;
        int enemyPower;
        float expected;
    };
    for (const Case& c : {Case{5, 200, 3.0f}, Case{5, 600, 1.0f}, Case{5, 0, 1.0f}, Case{5, -5, 1.0f},
                          // No victory recorded, or no entry for the mission.
                          Case{6, 200, 1.0f}, Case{4, 200, 1.0f}}) {
        atMission(c.mission);
        EXPECT_FLOAT_EQ(c.expected, VYXBattlefield::getAdaptivePowerCoefficient(c.enemyPower))
            << c.mission << " " << c.enemyPower;
    }
    // Without a gap, or within it, nothing is adapted.
    game_test::setConfigInt(kExperiments, "vyx.adaptive_power_per_mission",
                            "missions_gap_between_power_increase_and_mission_adaptation", 0);
    atMission(5);
    EXPECT_FLOAT_EQ(1.0f, VYXBattlefield::getAdaptivePowerCoefficient(200));
    game_test::setConfigInt(kExperiments, "vyx.adaptive_power_per_mission",
                            "missions_gap_between_power_increase_and_mission_adaptation", 5);
    EXPECT_FLOAT_EQ(1.0f, VYXBattlefield::getAdaptivePowerCoefficient(200));
}

} // namespace vyx_wave_presets_test
