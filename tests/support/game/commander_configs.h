// A test fixture with the unit and commander configs installed and both
// systems read from them (commander uids from 500), and the collections'
// logic stand-ins installed for the test. Main thread of the test only.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "tests/support/game/collection_logic.h"
#include "tests/support/game/unit_configs.h"

#include <memory>
#include <string>

namespace game_test {

// Merges tests/fixtures/configs/<name>.plist into config `index`,
// replacing the values it names.
inline void mergeConfigPlist(unsigned index, const std::string& name) {
    plist::Elem root(loadConfigFixture(name));
    ASSERT_TRUE(root.isValid()) << name;
    mergePlist(configDict(index, ""), root);
    root.destroy();
}

// What battles read of abilities and orders: every unit ability's numbers
// (battle_abilities_stats over the abilities config), every commander
// order's (battle_commander_orders as the orders config), and the energy
// amounts and type modificators (battle_commanders_config over the
// commanders config).
inline void installBattleAbilityStats() {
    mergeConfigPlist(3, "battle_abilities_stats");
    installConfigPlist(15, "battle_commander_orders");
    mergeConfigPlist(14, "battle_commanders_config");
}

class CommanderConfigTest : public UnitConfigTest {
protected:
    void SetUp() override {
        UnitConfigTest::SetUp();
        installCommanderConfigs();
        gameAPI::Commander::initSystem(500);
        logic = std::make_unique<CollectionLogic>();
    }
    void TearDown() override {
        logic.reset();
        UnitConfigTest::TearDown();
    }

    std::unique_ptr<CollectionLogic> logic;
};

} // namespace game_test
