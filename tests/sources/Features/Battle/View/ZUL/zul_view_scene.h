// A base defence battle under its view: the battle scene's engine with the
// game's configs, a grid battle of its own made current and initialised, and
// the view installed and set up. Main thread of the test; the scene owns
// the battle, the view is installed until the scene ends.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/game/commander_configs.h"

#include <memory>
#include <vector>

namespace zul_view_test {

using battle::Team;
using battle::api::ZULBattlefield;
using battle::view::ZULBattlefieldView;
using Name = gameAPI::Unit::Name;

class ZULViewScene : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        config::init();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
        gameAPI::Unit::initSystem(100);
        gameAPI::Commander::initSystem(500);
        game_test::installBattleUnitStats();
        game_test::installBattleAbilityStats();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(10, "battle"));
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(9, "battle_auras"));
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(27, "battle_experiments"));
        game_test::configDict(27, "").removeElem("base_defense");
        game_test::configDict(27, "").addDict("base_defense");
    }
    void TearDown() override {
        battle::view::destroyBattlefieldView();
        if (view)
            PacksManager::get()->unwantPacks(battle::view::ZULBackground::getPacks());
        if (zul) {
            battle::api::Battlefield::destroy(zul->field.release());
            zul.reset();
        }
        battle::api::Battlefield::setDefaultInstance(nullptr);
        config::shutdown();
        BattleScene::TearDown();
    }

    // A grid of `columns` × 3 cells, its battle initialised with one
    // infantry unit a side in the formations, and the view set up over it.
    void begin(int columns = 3) {
        if (columns != 3)
            game_test::setConfigInt(27, "base_defense.grid_format", "x", columns);
        zul = std::make_unique<battle_test::BattleOf<ZULBattlefield>>(1);
        battle::api::Battlefield::setDefaultInstance(zul->field.get());
        battle::api::AttackContext context;
        context.ownerSquad = squadOf(Name::UssrInfantry);
        context.enemySquad = squadOf(Name::Stg44Soldiers);
        ASSERT_TRUE(zul->context.load(&feature, context));
        ASSERT_TRUE(zul->field->init(&zul->context, &zul->manager, 90));
        install();
    }
    ZULBattlefieldView& install() {
        battle::view::zul_background_testing::setVariants(1, 2);
        PacksManager::get()->wantPacks(battle::view::ZULBackground::getPacks());
        PacksManager::get()->applyPackStates(true);
        battle::view::params::init(battle::view::params::kZUL);
        view = new ZULBattlefieldView();
        battle::view::setBattlefieldView(view);
        view->onInited();
        return *view;
    }
    static gameAPI::Squad squadOf(Name name) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 1, true));
        gameAPI::Squad::Records records;
        records.emplace_back(model);
        gameAPI::Formation formation;
        formation.set(1, {{1u, model.getUID()}}, {});
        gameAPI::Squad squad;
        squad.set(std::move(records), std::move(formation), {});
        return squad;
    }
    // A unit of the kind and stars in the cell, as a merge puts one.
    battle::api::ZULBattleUnit* placeIn(unsigned cell, Name name, unsigned stars) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 1, true));
        battle::api::ZULBattleUnit* unit =
            zul->field->_makeUnit(Team::Left, gameAPI::EquippedUnitWithState(model), stars, 0);
        const battle::api::ZULGridSlot& slot = zul->field->getSlots()[cell];
        const battle::EventPoint centre =
            zul_getCellPosition(unsigned(slot.getColumn()), unsigned(slot.getRow()));
        unit->setPosition(centre.x, centre.y);
        EXPECT_TRUE(zul->field->_placeUnit(unit, cell));
        return unit;
    }
    UIElement* cell(unsigned index) const { return view->getSlotViews()[index]->getElement(); }

    battle_test::RecordingFeature feature;
    std::unique_ptr<battle_test::BattleOf<ZULBattlefield>> zul;
    ZULBattlefieldView* view = nullptr;
};

} // namespace zul_view_test
