// Battle-unit tests: the harness's battle, units made from model units of the test's
// choosing, stats set per unit name, and a unit listener that writes one
// line per call. Main thread of the test; the battlefield owns the units.
#pragma once

#include "TolmarEngine/native/tools/tools.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/game/config_plists.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace battle_test {

using Name = gameAPI::Unit::Name;

class UnitListenerRecorder : public BattleUnit::Listener {
public:
    std::vector<std::string> lines;

    void onHealthChanged(int kind, const ActionParams*, float delta) override {
        lines.push_back("onHealthChanged " + std::to_string(kind) + " " + number(delta));
    }
    void onDamage(int kind, bool crit, const ActionParams*, bool, bool, float damage) override {
        lines.push_back("onDamage " + std::to_string(kind) + " " + std::to_string(crit) + " " +
                        number(damage));
    }
    void onTeamChanged() override { lines.push_back("onTeamChanged"); }
    void onModifiersChanged(const ModifierGroups& groups) override {
        std::string line = "onModifiersChanged";
        for (const ModifierGroup& group : groups)
            line += " " + std::to_string(int(group.type)) + "x" + std::to_string(group.count);
        lines.push_back(line);
    }
    void onAbilityUsed(Team, gameAPI::Unit::Name) override { lines.push_back("onAbilityUsed"); }
    void onUpdate(bool stunned) override { lines.push_back("onUpdate " + std::to_string(stunned)); }
    void onFire(Bullet*, float reload) override { lines.push_back("onFire " + number(reload)); }
    void onMove(bool, float) override { lines.push_back("onMove"); }
    void onDodge() override { lines.push_back("onDodge"); }
    void onDeath(Team team, gameAPI::Unit::Name, int killerUid) override {
        lines.push_back("onDeath " + std::to_string(int(team)) + " " + std::to_string(killerUid));
    }
};

class UnitTest : public BattleTest {
protected:
    // The battle set up without squads, so units join its logic queue.
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_TRUE(battle->field->init(&battle->context, &battle->manager, 90));
    }

    // Sets numbers of a kind's stats.
    static void setStats(Name name, std::initializer_list<std::pair<const char*, float>> values) {
        const std::string path = std::string("stats.") + gameAPI::Unit::nameToString(name);
        for (const auto& [key, value] : values)
            game_test::setConfigFloat(65, path, key, value);
    }

    // A unit of the kind on `field` (the test's battle unless told).
    static BattleUnit* makeUnit(LineBattlefield& field, Name name, Team team = Team::Left, float x = 0,
                                uint32_t level = 1) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, level, true));
        return field.createUnit(team, gameAPI::EquippedUnitWithState(model), x, 0, -1);
    }
    BattleUnit* makeUnit(Name name, Team team = Team::Left, float x = 0) {
        return makeUnit(*battle->field, name, team, x);
    }
};

// One line per recorder, numbered from 1: how many lines it heard and their MD5.
inline std::string listenerDigests(const std::vector<std::unique_ptr<UnitListenerRecorder>>& listeners) {
    std::string text;
    for (size_t i = 0; i < listeners.size(); ++i) {
        std::string joined;
        for (const std::string& line : listeners[i]->lines)
            joined += line + "\n";
        String md5;
        text += "unit " + std::to_string(i + 1) + " lines " + std::to_string(listeners[i]->lines.size()) +
                " md5 " + tools::md5Hex(joined.data(), joined.size(), md5) + "\n";
    }
    return text;
}

} // namespace battle_test
