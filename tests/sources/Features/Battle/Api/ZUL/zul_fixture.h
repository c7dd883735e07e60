// The grid battle on the harness's clock and manager: a "base_defense"
// dictionary of the test's own in the modes' config, squads made of named
// units, and shortcuts to the battlefield, its generator and its cells.
// Main thread of the test; the fixture owns the battle.
#pragma once

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/ZUL/BattleUnitSlots/ZULBattleUnitSlots.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnitHQ.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/game/config_plists.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zul_test {

using namespace battle_test;
using battle::api::ZULBattlefield;
using battle::api::ZULBattleUnit;
using battle::api::ZULBattleUnitHQ;
using battle::api::ZULGridSlot;
using battle::api::ZULUnitGenerator;
using Name = gameAPI::Unit::Name;

constexpr unsigned kModesConfig = 27;

// What the grid battle tells its listeners, one line per call.
class ZULRecorder : public battle::api::BattlefieldListener {
public:
    std::vector<std::string> lines;

    void zul_onMerge(unsigned int cell) override { lines.push_back("merge " + std::to_string(cell)); }
    void zul_onUnitChanged(int uid) override { lines.push_back("dead " + std::to_string(uid)); }
    void zul_onCellFilled(int cell, const gameAPI::EquippedUnitWithState&) override {
        lines.push_back("filled " + std::to_string(cell));
    }
    void zul_onCellPlaced(int cell) override { lines.push_back("placed " + std::to_string(cell)); }
    void zul_onCellsSwapped(int cell, int other) override {
        lines.push_back("swap " + std::to_string(cell) + " " + std::to_string(other));
    }
    void onBattleFinish(const battle::api::FinishInfo& info, const gameAPI::Reward&) override {
        lines.push_back("finish " + std::to_string(int(info.result)));
    }
};

class ZULTest : public BattleTest {
protected:
    using ZULBattle = BattleOf<ZULBattlefield>;

    void SetUp() override {
        BattleTest::SetUp();
        plist::Elem root = game_test::configDict(kModesConfig, "");
        root.removeElem("base_defense");
        root.addDict("base_defense");
        Battlefield::destroy(battle->field.release());
        restart();
    }
    // A fresh battlefield, the current one, its predecessor gone.
    void restart() {
        if (zul)
            Battlefield::destroy(zul->field.release());
        zul = std::make_unique<ZULBattle>(1);
        zul->field->addListener(&recorder);
        Battlefield::setDefaultInstance(zul->field.get());
        recorder.lines.clear();
    }
    void TearDown() override {
        Battlefield::destroy(zul->field.release());
        zul.reset();
        BattleTest::TearDown();
    }

    // Numbers under "base_defense" (a path of dictionaries, made as needed).
    static plist::Elem params(const std::string& path = "") {
        return game_test::configDict(kModesConfig, path.empty() ? "base_defense" : "base_defense." + path);
    }
    static void setInt(const std::string& path, const char* key, int value) {
        game_test::setConfigInt(kModesConfig, path.empty() ? "base_defense" : "base_defense." + path, key,
                                value);
    }
    static void setFloat(const std::string& path, const char* key, float value) {
        game_test::setConfigFloat(kModesConfig, path.empty() ? "base_defense" : "base_defense." + path, key,
                                  value);
    }
    static void setBool(const char* key, bool value) {
        params().removeElem(key);
        params().addBool(key, value);
    }
    static void setString(const char* key, const char* text) {
        params().removeElem(key);
        params().addString(key, text);
    }
    // "waves_config": an unused element 0, then `waves` waves of `units` enemies each.
    static void setWaves(int waves, int units, int resources = 10) {
        params().removeElem("waves_config");
        plist::Elem array = params().addArray("waves_config");
        for (int i = 0; i <= waves; ++i) {
            plist::Elem wave = array.addDict(nullptr);
            wave.addInt("units_amount", units);
            wave.addInt("resource_amount", resources);
        }
    }
    static void setIntArray(const char* key, std::initializer_list<int> values) {
        params().removeElem(key);
        plist::Elem array = params().addArray(key);
        for (int value : values)
            array.addInt(nullptr, value);
    }

    // A squad of fresh units of these kinds at `level`, the first
    // `inFormation` of them in slots 1, 2, ...
    static gameAPI::Squad squadOf(const std::vector<Name>& names, size_t inFormation = 0,
                                  uint32_t level = 1) {
        gameAPI::Squad::Records records;
        gameAPI::Formation::Pairs pairs;
        for (Name name : names) {
            gameAPI::Unit model;
            EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, level, true));
            records.emplace_back(model);
            if (pairs.size() < inFormation)
                pairs.emplace_back(uint32_t(pairs.size() + 1), model.getUID());
        }
        gameAPI::Formation formation;
        formation.set(1, std::move(pairs), {});
        gameAPI::Squad squad;
        squad.set(std::move(records), std::move(formation), {});
        return squad;
    }

    // Loads the squads, inits, gives the headquarters its health and starts.
    void begin(const gameAPI::Squad& owner, const gameAPI::Squad& enemy, float duration = 90) {
        battle::api::AttackContext context;
        context.ownerSquad = owner;
        context.enemySquad = enemy;
        ASSERT_TRUE(zul->context.load(&feature, context));
        ASSERT_TRUE(zul->field->init(&zul->context, &zul->manager, duration));
        field().applyHQHealth();
        zul->field->start();
    }
    // One infantry unit on each side in the formations.
    void beginSimple() { begin(squadOf({Name::UssrInfantry}, 1), squadOf({Name::Stg44Soldiers}, 1)); }

    ZULBattlefield& field() { return *zul->field; }
    ZULUnitGenerator& generator() { return *field().getUnitGenerator(); }
    // The real headquarters.
    ZULBattleUnitHQ* realHQ() {
        for (battle::api::BattleUnit* unit : field().getUnits(battle::Team::Left, -1, false)) {
            if (unit->isHQ() && !static_cast<ZULBattleUnitHQ*>(unit)->isProxy())
                return static_cast<ZULBattleUnitHQ*>(unit);
        }
        return nullptr;
    }
    // A 0-star player unit of the formation's first kind spawned in the cell.
    ZULBattleUnit* spawnIn(unsigned cell) {
        const auto& slot = field().getUnitSlots()->getSlots(battle::Team::Left).front();
        EXPECT_TRUE(field().setPendingUnit(*slot.getUnit(), cell));
        zul->runFor(0.5f);
        return field().findSlot(cell)->getZULUnit();
    }
    // A unit of the kind and stars put into the cell, as a merge puts one.
    ZULBattleUnit* placeIn(unsigned cell, Name name, unsigned stars, battle::Team team = battle::Team::Left) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 1, true));
        ZULBattleUnit* unit = field()._makeUnit(team, gameAPI::EquippedUnitWithState(model), stars, 0);
        const battle::EventPoint centre = zul_getCellPosition(cell % 3, cell / 3);
        unit->setPosition(team == battle::Team::Left ? centre.x : 150, centre.y);
        EXPECT_TRUE(field()._placeUnit(unit, team == battle::Team::Left ? cell : cell / 3));
        return unit;
    }
    std::vector<ZULBattleUnit*> liveEnemies() {
        std::vector<ZULBattleUnit*> enemies;
        for (battle::api::BattleUnit* unit : field().getUnits(battle::Team::Right, -1, false)) {
            if (unit->getHealth() > 0)
                enemies.push_back(static_cast<ZULBattleUnit*>(unit));
        }
        return enemies;
    }

    std::unique_ptr<ZULBattle> zul;
    ZULRecorder recorder;
};

} // namespace zul_test
