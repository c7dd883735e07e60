// Three units a side fight on the harness's clock until one side is gone:
// for each seed the finish record and what every unit told its listener are
// golden, and a second run gives them again.
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace unit_scenario_test {

using namespace battle_test;

class ThreeAside {
public:
    explicit ThreeAside(uint64_t seed) : mBattle(seed) {
        EXPECT_TRUE(mBattle.field->init(&mBattle.context, &mBattle.manager, 90));
        const std::pair<Name, float> left[] = {{Name::T34, 20}, {Name::UssrInfantry, 40}, {Name::Su76, 0}};
        const std::pair<Name, float> right[] = {
            {Name::Panther, 300}, {Name::Stg44Soldiers, 280}, {Name::BisonIi, 320}};
        for (const auto& [name, x] : left)
            add(Team::Left, name, x);
        for (const auto& [name, x] : right)
            add(Team::Right, name, x);
        for (BattleUnit* unit : mBattle.field->getUnits(Team::Both, -1, false))
            unit->start(nullptr, false);
        mBattle.field->start();
    }

    // Finish record, battlefield lines and one digest per unit's lines.
    std::string run() {
        mBattle.runToFinish(95);
        std::string text = "finish " + finishText(mBattle.field->getFinishInfo()) + "\n";
        for (const std::string& line : mBattle.listener.of("onUnitDeath"))
            text += line + "\n";
        return text + listenerDigests(mListeners);
    }

private:
    void add(Team team, Name name, float x) {
        gameAPI::Unit model;
        // Server uids of their own, so reruns in one process read the same.
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 10, true));
        model.setUID(uint32_t(1000 + mListeners.size()));
        BattleUnit* unit = mBattle.field->createUnit(team, gameAPI::EquippedUnitWithState(model), x, 0, -1);
        mListeners.push_back(std::make_unique<UnitListenerRecorder>());
        unit->addListener(mListeners.back().get());
    }

    Battle mBattle;
    std::vector<std::unique_ptr<UnitListenerRecorder>> mListeners;
};

class UnitScenario : public UnitTest {};

TEST_F(UnitScenario, EachSeedFightsToItsGoldenEndAgain) {
    for (uint64_t seed : {1, 2, 3}) {
        const std::string first = ThreeAside(seed).run();
        EXPECT_NE(first.find("result"), std::string::npos);
        expectGoldenText("three_aside_seed_" + std::to_string(seed), first);
        EXPECT_EQ(ThreeAside(seed).run(), first) << seed;
    }
}

} // namespace unit_scenario_test
