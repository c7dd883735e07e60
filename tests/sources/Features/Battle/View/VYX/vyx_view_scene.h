// A VYX battle under its view: the battle scene's engine with the game's
// configs and the VYX ones as config 27, a VYX battle of its own made
// current with empty formation slots, the layout of the test's choice, the
// view installed, and scripted squads and abilities as the translators show
// them. Main thread of the test; the scene owns the battle, the view is
// installed until the scene ends.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/VYX/VYXBattlefieldView.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/game/commander_configs.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace vyx_view_test {

using battle::Team;
using battle::api::VYXBattlefield;
using battle::view::VYXBattlefieldView;
using Name = gameAPI::Unit::Name;
namespace vyx = battle::api::vyx_current_battle_context;

// A squad of the battle as the translators show one.
class ScriptedSquad : public battle::proxy::SquadTranslator {
public:
    ScriptedSquad(int uid, Name name, Team team, int level = 1,
                  std::vector<gameAPI::AbilityType> abilities = {})
        : mUid(uid), mName(name), mTeam(team), mLevel(level), mAbilities(std::move(abilities)) {}
    int getUid() const override { return mUid; }
    Team getTeam() const override { return mTeam; }
    Name getName() const override { return mName; }
    gameAPI::Unit::Tier getTier() const override { return gameAPI::Unit::Tier::Rare; }
    int getLevel() const override { return mLevel; }
    int getModeValue() const override { return 0; }
    std::vector<gameAPI::AbilityType> getAbilityTypes() const override { return mAbilities; }

private:
    int mUid;
    Name mName;
    Team mTeam;
    int mLevel;
    std::vector<gameAPI::AbilityType> mAbilities;
};

class ScriptedAbility : public battle::proxy::AbilityTranslator {
public:
    ScriptedAbility(uint32_t uid, gameAPI::AbilityType type) : AbilityTranslator(uid), mType(type) {}
    gameAPI::AbilityType getAbilityType() const override { return mType; }

private:
    gameAPI::AbilityType mType;
};

class VYXViewScene : public battle_test::BattleScene {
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
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(27, "vyx/battle"));
        // The model's unit configs hold neither defense building, whose
        // packs every VYX battle asks for.
        test_support::logs().expectLog("rootElem.isValid()");
        vyx::testing::reset();
        road = std::make_unique<battle_test::BattleOf<VYXBattlefield>>(1);
        battle::api::Battlefield::setDefaultInstance(road->field.get());
        road->field->getUnitSlots()->reset();
    }
    void TearDown() override {
        battle::view::destroyBattlefieldView();
        if (road) {
            battle::api::Battlefield::destroy(road->field.release());
            road.reset();
        }
        battle::api::Battlefield::setDefaultInstance(nullptr);
        battle::api::BattleContext::get()->reset();
        vyx::testing::reset();
        config::shutdown();
        BattleScene::TearDown();
    }

    // The view of a mission of that layout, installed.
    VYXBattlefieldView& install(bool threeRoads = true, bool defenseBuildings = false) {
        vyx::testing::setLayout(threeRoads, defenseBuildings);
        battle::view::params::init(battle::view::params::kVYX);
        view = new VYXBattlefieldView(UIElement::getScreen());
        battle::view::setBattlefieldView(view);
        return *view;
    }
    // The VYX pack in, as the page's required packs bring it.
    static void loadVYXPack() {
        PacksManager::get()->wantPacks({"vyx"});
        PacksManager::get()->applyPackStates(true);
    }
    // A record of a fresh unit, kept by the scene.
    const gameAPI::EquippedUnitWithState& record(Name name, uint32_t level = 1) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, level, true));
        return records.emplace_back(model);
    }
    // The record in the team's slot, told to the view as the slot keeper does.
    const gameAPI::Unit& putInSlot(Team team, unsigned slot, const gameAPI::EquippedUnitWithState& unit) {
        road->field->getUnitSlots()->getSlots(team)[slot].setUnit(&unit);
        view->onUnitInSlotAdded(&unit.getUnit());
        return unit.getUnit();
    }
    // Runs the packs manager until the packs are in and the view is loaded.
    void loadAll() {
        ASSERT_GE(frames.pumpUntilReal([] {
            PacksManager::get()->update(0.0f);
            return PacksManager::get()->getNumNotifications() == 0 &&
                   battle::view::getBattlefieldView()->isLoaded();
        }),
                  0);
    }
    // The placeholder sound banks, loaded before the test goes on.
    void loadSoundBanks() {
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() == 1; }), 0);
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
    }
    // A fresh battle made current in place of the scene's.
    void renewBattle() {
        battle::api::Battlefield::destroy(road->field.release());
        road = std::make_unique<battle_test::BattleOf<VYXBattlefield>>(1);
        battle::api::Battlefield::setDefaultInstance(road->field.get());
    }

    static int& banksLoaded() {
        static int loaded = 0;
        return loaded;
    }
    static void onBanksLoaded() { ++banksLoaded(); }

    std::unique_ptr<battle_test::BattleOf<VYXBattlefield>> road;
    VYXBattlefieldView* view = nullptr;
    std::deque<gameAPI::EquippedUnitWithState> records;
};

} // namespace vyx_view_test
