// Whole grid battles on the harness's seeded clock: three waves of two
// enemies against summoned units, to a victory and to a defeat, checked at
// every step (enemies of a type per line within the limit, resources falling
// only by a summon's cost) and compared with golden texts.
#include "tests/sources/Features/Battle/Api/ZUL/zul_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace zul_scenario_test {
namespace {

using namespace zul_test;

class ZULScenario : public ZULTest {
protected:
    void SetUp() override {
        ZULTest::SetUp();
        setWaves(3, 2);
        owner = squadOf({Name::UssrInfantry, Name::T34}, 2);
        enemy = squadOf({Name::Stg44Soldiers, Name::Panther}, 2);
    }

    // Runs to the finish and 3 s past it (at most 180 s), summoning each
    // second while allowed; returns the text the golden file holds.
    std::string run(bool summons) {
        std::string log;
        const auto note = [&](int step, const std::string& what) {
            log += "step " + std::to_string(step) + " " + what + "\n";
        };
        unsigned resources = generator().getResources();
        unsigned summonsMade = 0;
        size_t enemiesSeen = 0;
        int finishStep = -1;
        size_t heard = recorder.lines.size();
        for (int step = 1; step <= 180 * 60 && (finishStep < 0 || step <= finishStep + 180); ++step) {
            const unsigned cost = generator().getSummonCost();
            if (summons && step % 60 == 0 && !field().isFinished() && generator().canSummon() == 0) {
                EXPECT_EQ(generator().summon(), 1u);
                note(step, "summon");
            }
            zul->step();
            std::map<std::pair<int, int>, int> perLine;
            for (ZULBattleUnit* enemy : liveEnemies()) {
                const int count = ++perLine[{enemy->getLine(), int(enemy->getType())}];
                EXPECT_LE(count, zul_getLineLimit(enemy->getType())) << "step " << step;
            }
            const size_t enemies = field().getUnits(battle::Team::Right, -1, false).size();
            if (enemies != enemiesSeen)
                note(step, "enemy wave " + std::to_string(generator().getWaveNumber()));
            enemiesSeen = enemies;
            if (generator().getResources() < resources) {
                EXPECT_EQ(generator().getSummons(), summonsMade + 1) << "step " << step;
                EXPECT_EQ(resources - generator().getResources(), cost) << "step " << step;
            } else if (generator().getResources() > resources) {
                note(step, "reward " + std::to_string(generator().getResources() - resources));
            }
            resources = generator().getResources();
            summonsMade = generator().getSummons();
            for (; heard < recorder.lines.size(); ++heard)
                note(step, "zul " + recorder.lines[heard]);
            if (finishStep < 0 && field().isFinished()) {
                finishStep = step;
                note(step, "finished");
            }
        }
        log += "resources " + std::to_string(resources) + " summons " + std::to_string(summonsMade) + "\n";
        return log + zul->summary();
    }
    // The step of the first line of `text` that ends with `what`.
    static int stepOf(const std::string& text, const std::string& what) {
        const size_t at = text.find(" " + what + "\n");
        if (at == std::string::npos)
            return -1;
        const size_t begin = text.rfind("step ", at);
        return std::stoi(text.substr(begin + 5));
    }
    void beginBattle(int hqHealth) {
        begin(owner, enemy);
        realHQ()->setMaxHealth(hqHealth);
    }

    // Kept over a restart, so the same units fight again.
    gameAPI::Squad owner;
    gameAPI::Squad enemy;
};

TEST_F(ZULScenario, SummonedUnitsHoldOffThreeWaves) {
    beginBattle(100000);
    const std::string text = run(true);
    EXPECT_EQ(stepOf(text, "zul finish 0"), stepOf(text, "finished")) << text;
    EXPECT_NE(stepOf(text, "enemy wave 3"), -1) << text;
    expectGoldenText("zul_three_waves", text);
}

TEST_F(ZULScenario, AFallenHeadquartersIsHeardTwoSecondsLate) {
    beginBattle(50);
    const std::string text = run(false);
    const int finished = stepOf(text, "finished");
    ASSERT_NE(finished, -1) << text;
    const int heard = stepOf(text, "zul finish 1");
    EXPECT_GE(heard - finished, 120) << text;
    EXPECT_LE(heard - finished, 121) << text;
    expectGoldenText("zul_headquarters_falls", text);
}

TEST_F(ZULScenario, TheSameSeedPlaysTheSameBattle) {
    beginBattle(100000);
    const std::string first = run(true);
    restart();
    beginBattle(100000);
    EXPECT_EQ(run(true), first);
}

} // namespace
} // namespace zul_scenario_test
