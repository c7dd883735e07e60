// A test fixture with the model and unit configs installed and the unit
// system read from them, and the bonuses that leak between tests (the
// arena league, the owner's researches) cleared around each test. Main
// thread of the test only.
#pragma once

#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/league_bonus.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "tests/support/game/config_plists.h"

#include <initializer_list>

namespace game_test {

class UnitConfigTest : public ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        installUnitConfigs();
        gameAPI::Unit::initSystem(100);
        single_arena::api::setLeague(0);
        gameAPI::ParameterResearches::setCurrent(nullptr);
    }
    void TearDown() override {
        gameAPI::power_calc::shutdown();
        single_arena::api::setLeague(0);
        gameAPI::ParameterResearches::setCurrent(nullptr);
        ModelConfigTest::TearDown();
    }

    // Replaces units."special_levels" and rereads the unit system.
    static void setSpecialLevels(std::initializer_list<int> levels) {
        plist::Elem root = configDict(56, "");
        root.removeElem("special_levels");
        plist::Elem array = root.addArray("special_levels");
        for (int level : levels)
            array.addInt(nullptr, level);
        gameAPI::Unit::initSystem(100);
    }
};

} // namespace game_test
