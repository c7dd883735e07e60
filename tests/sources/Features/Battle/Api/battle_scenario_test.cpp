// A whole battle on the harness's clock: each second a seeded strike hits a
// random live unit until a side is gone or the clock runs out. The same seed
// gives the same golden text, run again or beside a battle of another seed.
#include "tests/support/battle/battle_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace battle_scenario_test {

using namespace battle_test;

class Strikes {
public:
    Strikes(uint64_t seed, const AttackContext& attack) : mBattle(seed) {
        EXPECT_TRUE(mBattle.context.load(&mFeature, attack));
        EXPECT_TRUE(mBattle.begin(90));
        mBattle.field->createTimer([this] { strike(); }, true, 1.0f, false);
    }

    void step() { mBattle.step(); }
    bool isFinished() const { return mBattle.field->isFinished(); }
    std::string text() const {
        std::string text = mBattle.summary();
        for (const std::string& call : mFeature.calls)
            text += "feature " + call + "\n";
        return text;
    }

private:
    void strike() {
        LineBattlefield& field = *mBattle.field;
        if (field.isFinished())
            return;
        std::vector<BattleUnit*> live = field.getUnits(Team::Both, -1, false);
        std::erase_if(live, [](const BattleUnit* unit) { return unit->getHealth() <= 0; });
        BattleUnit* target = live[size_t(field.getRandom().randomInt(0, int(live.size()) - 1))];
        const float health = std::max(target->getHealth() - field.getRandom().randomFloat(10, 40), 0.0f);
        battle::BattleEvent event(battle::BattleEvent::UnitHealth, target->getUID(), target->getUID(),
                                  field.getBattleTime());
        event.set<int32_t>(16, int32_t(health));
        event.set<uint8_t>(22, health <= 0);
        field.getBattleLog().onEvent(event);
        target->setHealth(health);
    }

    Battle mBattle;
    RecordingFeature mFeature;
};

class Scenario : public BattleTest {
protected:
    std::string runAlone(uint64_t seed) {
        Strikes strikes(seed, attack("ussr_squad.textproto", "enemy_squad.textproto"));
        for (int i = 0; i < 100 * 60 && !strikes.isFinished(); ++i)
            strikes.step();
        return strikes.text();
    }
};

TEST_F(Scenario, ASeededBattleGivesItsGoldenTextAgainAndBesideAnotherSeed) {
    const std::string first = runAlone(7);
    EXPECT_NE(first.find("onBattleFinish"), std::string::npos);
    expectGoldenText("strikes_seed_7", first);
    EXPECT_EQ(runAlone(7), first);

    // Stepped in turns, two battles share nothing: no random source, no ids.
    Strikes seven(7, attack("ussr_squad.textproto", "enemy_squad.textproto"));
    Strikes eight(8, attack("ussr_squad.textproto", "enemy_squad.textproto"));
    for (int i = 0; i < 100 * 60 && !(seven.isFinished() && eight.isFinished()); ++i) {
        eight.step();
        seven.step();
    }
    EXPECT_EQ(seven.text(), first);
    EXPECT_NE(eight.text(), first);
}

} // namespace battle_scenario_test
