// A test fixture with the unit and commander configs installed and both
// systems read from them (commander uids from 500), and the collections'
// logic stand-ins installed for the test. Main thread of the test only.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "tests/support/game/collection_logic.h"
#include "tests/support/game/unit_configs.h"

#include <memory>

namespace game_test {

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
