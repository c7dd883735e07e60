// A test fixture with the unit and commander configs installed and both
// systems read from them (commander uids from 500), and the collections'
// logic stand-ins installed for the test. Main thread of the test only.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "tests/support/game/collection_logic.h"
#include "tests/support/game/unit_configs.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace game_test {

// Adds every unit ability's numbers that battles read
// (tests/fixtures/configs/battle_abilities_stats.plist) to the installed
// abilities config, replacing the values they name.
inline void installBattleAbilityStats() {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/configs/battle_abilities_stats.plist",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    plist::Elem root(plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size())));
    ASSERT_TRUE(root.isValid());
    mergePlist(configDict(3, ""), root);
    root.destroy();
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
