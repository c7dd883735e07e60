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
#include <string>

namespace game_test {

// A copy of `value` under `name` in `container` (null names in arrays).
inline void copyPlist(plist::Elem container, const char* name, plist::Elem value) {
    switch (value.getType()) {
    case plist::tDict: {
        plist::Elem dict = container.addDict(name);
        for (plist::Element* child : value)
            copyPlist(dict, plist::Elem(child).getName(), plist::Elem(child));
        break;
    }
    case plist::tArray: {
        plist::Elem array = container.addArray(name);
        for (plist::Element* child : value)
            copyPlist(array, nullptr, plist::Elem(child));
        break;
    }
    case plist::tInt:
        container.addInt(name, value.getInt());
        break;
    case plist::tBool:
        container.addBool(name, value.getBool());
        break;
    case plist::tString:
        container.addString(name, value.getString());
        break;
    default:
        container.addFloat(name, value.getFloat());
        break;
    }
}

// Dictionaries of `source` merge into those of `target`; any other entry
// replaces the one of its name.
inline void mergePlist(plist::Elem target, plist::Elem source) {
    for (plist::Element* child : source) {
        const plist::Elem entry(child);
        plist::Elem existing = target.getElem(entry.getName());
        if (entry.getType() == plist::tDict && existing.getType() == plist::tDict) {
            mergePlist(existing, entry);
            continue;
        }
        target.removeElem(entry.getName());
        copyPlist(target, entry.getName(), entry);
    }
}

// Adds the fighting numbers of three units per type, a barricade and a
// headquarters gun, and the bonuses and medal abilities of what the battle
// squads wear
// (tests/fixtures/configs/battle_units_stats.plist), to the installed unit,
// equipment and medal stats, replacing the values they name.
inline void installBattleUnitStats() {
    plist::Elem root(loadConfigFixture("battle_units_stats"));
    ASSERT_TRUE(root.isValid());
    mergePlist(configDict(65, "stats"), root.getElem("stats"));
    mergePlist(configDict(58, "equipment"), root.getElem("equipment"));
    mergePlist(configDict(63, "medals"), root.getElem("medals"));
    mergePlist(configDict(62, ""), root.getElem("medals_config"));
    root.destroy();
}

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
