// The VYX enemy waves on the harness's clock: a level preset's groups and
// their counts, the pauses between units, groups and waves, a group that
// cannot spawn, AI waves (when they are due, their power, its road split,
// forced and additional units) and the seeded timetable's golden spawn log.
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/vyx_battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx_waves_test {

using namespace battle_test;
using battle::Team;
using battle::api::BattlefieldListener;
using battle::api::BattleUnit;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
using test_support::checkReport;
using test_support::logs;

constexpr unsigned kExperiments = 27;

// The enemy units the battle spawns (time, kind, place) and the wave
// notifications, one line each, in order.
class WaveLog : public BattlefieldListener {
public:
    explicit WaveLog(VYXBattlefield& field) : mField(field) {}

    std::vector<std::string> lines;
    std::vector<Name> enemies;
    std::vector<float> enemyTimes;
    // The wave progress "left/total" after each group.
    std::vector<std::string> progress;

    void onCreateUnit(BattleUnit& unit, int) override {
        const Name kind = unit.getUnit().getName();
        if (kind == Name::Headquarters)
            return;
        const bool enemy = unit.getCurrentTeam() == Team::Right;
        if (enemy) {
            enemies.push_back(kind);
            enemyTimes.push_back(mField.getBattleTime());
        }
        lines.push_back(std::string(enemy ? "enemy " : "player ") + number(mField.getBattleTime()) + " " +
                        Unit::nameToString(kind) + " at " + number(unit.getX()) + " " + number(unit.getY()));
    }
    void vyx_onNotification(vyx_NotificationType type) override {
        lines.push_back("notification " + std::to_string(int(type)));
    }
    void vyx_onNewWave() override {
        lines.push_back("newWave");
        progress.push_back(progressText(mField));
    }
    static std::string progressText(const VYXBattlefield& field) {
        unsigned left = 0;
        unsigned total = 0;
        field.getWaveProgress(left, total);
        return std::to_string(left) + "/" + std::to_string(total);
    }
    void vyx_onData(const void* data) override {
        lines.push_back("aiWavePower " + std::to_string(*static_cast<const int*>(data)));
    }

    size_t count(const std::string& line) const {
        return size_t(std::count(lines.begin(), lines.end(), line));
    }

private:
    VYXBattlefield& mField;
};

class VYXWaves : public VyxBattleTest {
protected:
    std::string scenario() const override { return "waves"; }

    static void presets(const char* json) {
        game_test::setConfigJson(kExperiments, "vyx", "level_presets", json);
    }

    // A fresh battle on the configs as they are now, the enemy standing in
    // its formation; the player's squad is one infantry.
    void begin(const std::vector<SquadRow>& enemy) {
        renew();
        waveLog = std::make_unique<WaveLog>(field());
        field().addListener(waveLog.get());
        gameAPI::Formation::Pairs formation;
        for (const SquadRow& row : enemy)
            formation.emplace_back(uint32_t(formation.size()) + 1, row.uid);
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}, {Name::UssrInfantry, Tier::Rare, 10, 32}}),
                         squadOf(enemy, formation)));
        start();
    }
    // Two infantry and a tank.
    void beginDefault() {
        begin({{Name::Stg44Soldiers, Tier::Rare, 5, 41},
               {Name::UssrInfantry, Tier::Common, 1, 42},
               {Name::PanzerIv, Tier::Rare, 5, 43}});
    }

    std::unique_ptr<WaveLog> waveLog;
};

TEST_F(VYXWaves, AGroupCountsItsTypeAndItsTypeKeysAndSendsOneOfEachTypeAStep) {
    presets(R"([[[{"type": "tank", "count": 2, "infantry": 1}]]])");
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    ASSERT_EQ(1u, field().getWaves().size());
    const VYXBattlefield::SpawnGroup& group = field().getWaves()[0][0];
    EXPECT_EQ((std::array<uint32_t, 3>{1, 2, 0}), group.unitCounts);

    vyx->runFor(2);
    ASSERT_EQ((std::vector<Name>{Name::Stg44Soldiers, Name::PanzerIv, Name::PanzerIv}), waveLog->enemies);
    EXPECT_EQ(waveLog->enemyTimes[0], waveLog->enemyTimes[1]);
    const float pause = waveLog->enemyTimes[2] - waveLog->enemyTimes[1];
    EXPECT_GE(pause, 0.1f - kStep);
    EXPECT_LE(pause, 0.3f + kStep);
    EXPECT_TRUE(field().getWaves().empty());
}

TEST_F(VYXWaves, TheWaveProgressCountsTheCurrentWavesUnitsToComeAndEndsOnTheLastWaveFull) {
    presets(R"([[[{"infantry": 1}, {"infantry": 3}], [{"infantry": 2}]]])");
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    EXPECT_EQ("4/4", WaveLog::progressText(field()));
    vyx->runFor(30);
    EXPECT_EQ((std::vector<std::string>{"3/4", "2/2", "0/2"}), waveLog->progress);
    EXPECT_EQ("0/2", WaveLog::progressText(field()));

    // A count whose type has no unit never comes, so it is not waited for.
    presets(R"([[[{"infantry": 1, "artillery": 2}]]])");
    logs().expectLog(checkReport("!mRightUnitsInBattle[localType].empty()"));
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    EXPECT_EQ("1/1", WaveLog::progressText(field()));
}

TEST_F(VYXWaves, AGroupWithoutUnitsStopsTheWavesAndSaysSoOnce) {
    presets(R"([[[{"artillery": 2}], [{"infantry": 1}]]])");
    logs().expectLog(checkReport("!mRightUnitsInBattle[localType].empty()"));
    logs().expectLog(checkReport("!spawnGroup.isInited()"));
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    // With no enemy artillery its units go to the infantry, which the group
    // already has: the artillery slot stays empty.
    EXPECT_EQ(nullptr, field().getWaves()[0][0].units[2]);

    vyx->runFor(10);
    EXPECT_TRUE(waveLog->enemies.empty());
    EXPECT_EQ(2u, field().getWaves().size());
    EXPECT_EQ(1u, logs().count(checkReport("!spawnGroup.isInited()")));
}

TEST_F(VYXWaves, PausesComeFromTheGroupsOrFromTheWaveAndGroupDelays) {
    // Inside a wave delay 0 takes the group delay (2 s), between waves the
    // wave delay (5 s); a delay above 0 holds in both places.
    presets(R"([[[{"infantry": 1}, {"infantry": 1}, {"infantry": 1, "delay": 3}],
                 [{"tank": 1}], [{"tank": 1, "delay": 4}]]])");
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    vyx->runFor(20);
    ASSERT_EQ(5u, waveLog->enemyTimes.size());
    const float expected[] = {1, 3, 6, 11, 15};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(expected[i], waveLog->enemyTimes[i], 2 * kStep) << i;
    EXPECT_EQ(5u, waveLog->count("newWave"));
    EXPECT_EQ(3u, waveLog->count("notification 0"));
}

TEST_F(VYXWaves, UnforcedAIWavesBeginOnlyWhileTheMissionUnlocksThem) {
    presets(R"([[[{"infantry": 1}]]])");
    struct Case {
        const char* firstWave;
        const char* unlocked;
        bool aiWave;
    };
    // Without the mission's entry the limit is 0 s: the first second only.
    for (const Case& c : {Case{"0s", nullptr, true}, Case{"2s", nullptr, false}, Case{"2s", "10s", true},
                          Case{"12s", "10s", false}}) {
        game_test::configDict(kExperiments, "vyx.cd").removeElem("first_wave_delay");
        game_test::configDict(kExperiments, "vyx.cd").addString("first_wave_delay", c.firstWave);
        game_test::configDict(kExperiments, "vyx").removeElem("ai_wawes");
        if (c.unlocked)
            game_test::configDict(kExperiments, "vyx.ai_wawes.ai_waves_unlocked.1")
                .addString("1", c.unlocked);
        ASSERT_NO_FATAL_FAILURE(beginDefault());
        // The player's tank outweighs the enemy's waiting army.
        place(Team::Left, Name::T34, {10, 50});
        vyx->runFor(13);
        EXPECT_EQ(c.aiWave ? 1u : 0u, waveLog->count("notification 2")) << c.firstWave;
        EXPECT_EQ(c.aiWave, !vyx->field->getAIWaveRoads().empty()) << c.firstWave;
    }
}

TEST_F(VYXWaves, AForcedWaveSpendsItsPowerOnTheMainRoadByTheUnitsCosts) {
    presets(R"([[[{"infantry": 1, "forced_ai_wave": true, "ai_wave_power_by_energy": 500}]]])");
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    vyx->runFor(12);
    EXPECT_EQ(1u, waveLog->count("aiWavePower 500"));
    // A forced wave is no surprise: no notice 2.
    EXPECT_EQ(0u, waveLog->count("notification 2"));
    EXPECT_EQ(1u, waveLog->count("notification 0"));
    int spent = 0;
    for (Name kind : waveLog->enemies)
        spent += Unit::getTypeByName(kind) == Unit::Type::Tank ? 30 : 10;
    EXPECT_EQ(500, spent);
    // The defaults: tank, artillery (none: the next type, infantry), infantry,
    // tank, infantry; the group took the strongest infantry to the back.
    ASSERT_GE(waveLog->enemies.size(), 5u);
    EXPECT_EQ((std::vector<Name>{Name::PanzerIv, Name::UssrInfantry, Name::UssrInfantry, Name::PanzerIv,
                                 Name::UssrInfantry}),
              std::vector<Name>(waveLog->enemies.begin(), waveLog->enemies.begin() + 5));
    EXPECT_TRUE(field().getWaves().empty());
}

TEST_F(VYXWaves, TheRoadSplitGivesTheSecondRoadTheRest) {
    presets(R"([[[{"infantry": 1, "forced_ai_wave": true, "ai_wave_power_by_energy": 1000}]]])");
    game_test::setConfigInt(kExperiments, "vyx.wave_power_road_split_proportions", "main_road", 70);
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    // Past the first step at 1 s, before the next one 0.1 s or more later.
    vyx->runFor(1.05f);
    ASSERT_EQ(1u, waveLog->count("aiWavePower 1000"));
    // One tank on each road so far: 30 off 700 and off 300.
    ASSERT_EQ(2u, waveLog->enemies.size());
    EXPECT_EQ(670, field().getAIWavePower(false));
    EXPECT_EQ(270, field().getAIWavePower(true));
    EXPECT_EQ(2u, field().getAIWaveRoads().size());
}

TEST_F(VYXWaves, AForcedWaveWithoutPowerEndsAtOnceWithItsAdditionalUnits) {
    presets(R"([[[{"infantry": 1, "forced_ai_wave": true,
                   "forced_ai_wave_additional_units": [{"type": "tank", "count": 2}]}]]])");
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    vyx->runFor(3);
    EXPECT_EQ((std::vector<std::string>{"aiWavePower 0", "newWave"}), waveLog->lines);
    EXPECT_TRUE(field().getWaves().empty());
}

TEST_F(VYXWaves, ForcedAndAdditionalUnitsComeFromTheFrontsLeftByTheStart) {
    presets(R"([[[{"infantry": 1, "forced_ai_wave": true, "ai_wave_power_by_energy": 90,
                   "forced_ai_wave_units": ["tank", "tank", "infantry", "plane"],
                   "forced_ai_wave_additional_units": [{"type": "artillery", "count": 1}]}]]])");
    logs().expectLog(checkReport(R"(!"Invalid " "Type" " name!")"));
    logs().expectLog(checkReport(R"(!"Invalid " "gameAPI::Unit::Type" " enum value!!!")"));
    // The group's start takes the strongest of each type to the back.
    ASSERT_NO_FATAL_FAILURE(begin({{Name::T34, Tier::Rare, 10, 41},
                                   {Name::PanzerIv, Tier::Common, 1, 42},
                                   {Name::UssrInfantry, Tier::Rare, 10, 43},
                                   {Name::Stg44Soldiers, Tier::Common, 1, 44}}));
    const VYXBattlefield::SpawnGroup& group = field().getWaves()[0][0];
    EXPECT_EQ(3u, group.forcedTypes.size());
    EXPECT_EQ(Name::T34, group.units[1]->getName());
    vyx->runFor(5);
    // The additional unit first (artillery: none, so the next type's front),
    // outside the power; its step moves the index on. Then the index walks
    // tank, tank, infantry over 90: 30, 10, 30 and 10, a tank (30) passed
    // over for the infantry once 10 is left.
    EXPECT_EQ((std::vector<Name>{Name::Stg44Soldiers, Name::PanzerIv, Name::Stg44Soldiers, Name::PanzerIv,
                                 Name::Stg44Soldiers, Name::Stg44Soldiers}),
              waveLog->enemies);
}

TEST_F(VYXWaves, TheSeededTimetableGivesItsSpawnLogAndSpendingNeverGoesBelowZero) {
    // waves.plist: [[{"infantry": 2}], [{"tank": 1, "delay": 3}]], first wave after 1 s.
    ASSERT_NO_FATAL_FAILURE(beginDefault());
    field().addEnergy(40);
    const Unit* infantry = field().getUnitSpawn()->getUnitsInBattle(Unit::Type::Infantry)[0];
    for (int step = 0; step < 8 * 60; ++step) {
        // The player taps from 1.5 s on, when the first wave is out: no AI wave.
        if (step >= 90 && step % 30 == 0 && field().getUnitSpawn()->trySpawnUnit(infantry, nullptr)) {
            EXPECT_GE(field().getEnergy(), 0.0f) << step;
        }
        vyx->step();
    }
    EXPECT_EQ(2u, waveLog->count("newWave"));
    EXPECT_EQ(2u, waveLog->count("notification 0"));
    std::string text;
    for (const std::string& line : waveLog->lines)
        text += line + "\n";
    expectGoldenText("vyx_wave_timetable", text);
}

} // namespace vyx_waves_test
