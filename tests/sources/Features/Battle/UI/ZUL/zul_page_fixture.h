// The base defence battle page over an entered owner: the mode's numbers of
// the test's own (three waves, points to spend, hints up to the first
// mission), the page's atlases, the pack loader, a battle of named units and
// shortcuts to the grid, its cells and their screen points.
// Main thread of the test only; the page manager owns the page.
#pragma once

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/ZUL/ZULBackground.h"
#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/sources/Features/Battle/UI/battle_page_fixture.h"
#include "tests/support/battle/vyx_battle.h"
#include "tests/support/engine/touches.h"

#include <map>
#include <string>
#include <vector>

namespace zul_page_test {

using battle::Team;
using battle::api::BattleState;
using battle::api::ZULBattlefield;
using battle::api::ZULUnitGenerator;
using battle::ui::ZULBattlePage;
using Mode = gameAPI::context::Mode;

inline PageCreatorOf<battle_ui_test::PlainPage> gOther("ZULPageTestOther");

inline constexpr int kModesConfig = 27;
inline constexpr int kCountry = 0;
inline constexpr const char* kZULAtlases[] = {"battle_zul_hud", "base_defense_zul"};

inline std::string textOf(UIElement* element) {
    return element ? element->getProp<UIPText>()->getText().data() : "<none>";
}

using Name = gameAPI::Unit::Name;
using Rows = std::vector<battle_test::SquadRow>;

class ZULPage : public battle_ui_test::BattlePageTest {
protected:
    void SetUp() override {
        BattlePageTest::SetUp();
        battle::ui::registerZULBattlePage();
        for (const char* atlas : kZULAtlases)
            ASSERT_TRUE(Material::loadAtlas(atlas, "packs/features/base_defense", file::stData));
        plist::Elem root = game_test::configDict(kModesConfig, "");
        root.removeElem("base_defense");
        root.addDict("base_defense");
        setWaves(3);
        setInt("start_resources", 100);
        plist::Elem condition =
            game_test::configDict(kModesConfig, "base_defense.tutorial.tutorial_hint.hint_disable_condition");
        condition.addInt("campaign_stage", 1);
        condition.addInt("campaign_mission", 1);
        tutorial_logic::ui::lib::testing::forgetMadeHands();
        battle::view::zul_background_testing::setVariants(1, 2);
        // The unit packs load on the pack loader's worker.
        platform::install::createLoadingContext([] { return true; });
        PacksManager::init();
        // Units' powers, which the army panels add.
        gameAPI::power_calc::init();
        loadZULBattle({{Name::UssrInfantry, kTier, 1, 9001}}, {{1, 9001}});
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PacksManager::shutdown();
        gameAPI::power_calc::shutdown();
        for (const char* atlas : kZULAtlases)
            Material::unloadAtlas(atlas);
        BattlePageTest::TearDown();
    }
    static constexpr gameAPI::Unit::Tier kTier = gameAPI::Unit::Tier::Rare;
    // The player's units standing as `formation` says against one enemy
    // squad in slot 1, for `attacker` (the fixture's feature when null).
    void loadZULBattle(const Rows& owner, gameAPI::Formation::Pairs formation,
                       gameAPI::AttackingFeature* attacker = nullptr) {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        attack.ownerSquad = battle_test::vyxSquad(owner, std::move(formation));
        attack.enemySquad =
            battle_test::vyxSquad({{Name::Stg44Soldiers, gameAPI::Unit::Tier::Common, 6, 9101}}, {{1, 9101}});
        attack.country = gameAPI::Country(kCountry);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(attacker ? attacker : &feature, attack));
    }
    void reloadBattle() { loadZULBattle({{Name::UssrInfantry, kTier, 1, 9001}}, {{1, 9001}}); }
    // Both kinds the grid tests put in cells stand in the player's formation.
    void loadBattleOfTwoKinds() {
        loadZULBattle({{Name::UssrInfantry, kTier, 1, 9001}, {Name::Stg44Soldiers, kTier, 1, 9002}},
                      {{1, 9001}, {2, 9002}});
    }
    static void setInt(const char* key, int value) {
        game_test::setConfigInt(kModesConfig, "base_defense", key, value);
    }
    static void setIntArray(const char* key, std::initializer_list<int> values) {
        plist::Elem params = game_test::configDict(kModesConfig, "base_defense");
        params.removeElem(key);
        plist::Elem array = params.addArray(key);
        for (int value : values)
            array.addInt(nullptr, value);
    }
    static void setFloat(const char* key, float value) {
        game_test::setConfigFloat(kModesConfig, "base_defense", key, value);
    }
    // An unused element 0, then `waves` waves of one enemy each.
    static void setWaves(int waves) {
        plist::Elem params = game_test::configDict(kModesConfig, "base_defense");
        params.removeElem("waves_config");
        plist::Elem array = params.addArray("waves_config");
        for (int i = 0; i <= waves; ++i) {
            plist::Elem wave = array.addDict(nullptr);
            wave.addInt("units_amount", 1);
            wave.addInt("resource_amount", 10);
        }
    }
    // The page once its packs are in and it is current.
    ZULBattlePage* open(const char* name = ZULBattlePage::kPageName,
                        const Page::Params& param = Page::Params(Mode::Attack)) {
        page_manager::gotoPage(name, param);
        const auto current = [name] {
            const Page* page = page_manager::getCurrentPage();
            return page && page->getName() == std::string(name);
        };
        EXPECT_GE(frames.pumpUntil(current, 600), 0) << name;
        for (int i = 0; i < 3; ++i)
            frame();
        return dynamic_cast<ZULBattlePage*>(page_manager::getCurrentPage());
    }
    static ZULBattlefield* zul() { return dynamic_cast<ZULBattlefield*>(battlefield()); }
    static ZULUnitGenerator& generator() { return *zul()->getUnitGenerator(); }
    void waitUntilLoaded() {
        ASSERT_GE(frames.pumpUntilReal([] { return battle::view::getBattlefieldView()->isLoaded(); }), 0)
            << "the view had its units' packs";
    }
    // Start and both HUD changes: half a second of hide, then the show's second.
    void startBattle() {
        ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
        ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
        runSeconds(1.6f);
        ASSERT_EQ(battlefield()->getState(), BattleState::Running);
    }
    // Every page's hold on the view's unit packs dropped and applied; the
    // counts to give back.
    std::map<std::string, int> dropUnitPacks() {
        std::map<std::string, int> held;
        PacksManager* packs = PacksManager::get();
        for (const String& pack :
             battle::view::ZULBattlefieldView::getUnitPacks(battle::api::BattleContext::get())) {
            int& count = held[pack.data()];
            while (packs->getRefCount(pack) > 0) {
                packs->unwantPacks({pack});
                ++count;
            }
        }
        packs->applyPackStates(false);
        return held;
    }
    // A player unit of the kind and stars in the cell, as a merge puts one.
    static battle::api::ZULBattleUnit* placeIn(unsigned cell, gameAPI::Unit::Name name, unsigned stars) {
        gameAPI::Unit model;
        EXPECT_TRUE(model.init(name, gameAPI::Unit::Tier::Rare, 1, true));
        battle::api::ZULBattleUnit* unit =
            zul()->_makeUnit(Team::Left, gameAPI::EquippedUnitWithState(model), stars, 0);
        const battle::api::ZULGridSlot& slot = zul()->getSlots()[cell];
        const battle::EventPoint centre =
            zul_getCellPosition(unsigned(slot.getColumn()), unsigned(slot.getRow()));
        unit->setPosition(centre.x, centre.y);
        EXPECT_TRUE(zul()->_placeUnit(unit, cell));
        return unit;
    }
    // A battlefield point on the screen.
    static glm::vec2 screenOf(glm::vec2 point) {
        glm::vec2 view = battle::view::params::toView(point);
        return battle::view::params::fieldToScreen(view);
    }
    static glm::vec2 centreOf(unsigned cell) {
        const battle::api::ZULGridSlot& slot = zul()->getSlots()[cell];
        const battle::EventPoint centre =
            zul_getCellPosition(unsigned(slot.getColumn()), unsigned(slot.getRow()));
        return {centre.x, centre.y};
    }
    static void giveBackPacks(const std::map<std::string, int>& held) {
        PacksManager* packs = PacksManager::get();
        for (const auto& [pack, count] : held)
            for (int i = 0; i < count; ++i)
                packs->wantPacks({String(pack.c_str())});
        packs->applyPackStates(true);
    }
};

} // namespace zul_page_test
