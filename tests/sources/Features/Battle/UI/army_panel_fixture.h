// The before-battle army panel on a KRU battle page over an entered owner: a
// squad written as its protocol text (units by uid, kind, level, health and
// slot; commanders by uid, kind and place), the battle's feature of a chosen
// type, pages of the other modes' panel variants, and the sounds the panel
// plays. Main thread of the test only; the page manager owns the pages.
#pragma once

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/BattlePageUnits.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitEnemyInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitEnemyInfoParams.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace army_panel_test {

// A page of another mode's panel: the KRU page reporting that mode.
template <int Mode> class ModePage : public battle::ui::KRUBattlePage {
public:
    int getModeType() override { return Mode; }
};

// The battle's feature, of the type a test names.
class PanelFeature : public battle_test::RecordingFeature {
public:
    Type type = Type::Campaign;
    Type getType() const override { return type; }
};

struct SquadUnit {
    uint32_t uid;
    const char* kind;
    int level = 5;
    int health = 100;
    // Formation position; 0 for none.
    uint32_t slot = 0;
};
struct SquadCommander {
    uint32_t uid;
    const char* kind;
    uint32_t slot = 0;
};

inline std::string squadText(const std::vector<SquadUnit>& units,
                             const std::vector<SquadCommander>& commanders) {
    std::string text;
    std::string formation;
    for (const SquadUnit& unit : units) {
        const std::string uid = std::to_string(unit.uid);
        text += "equipped_units { equipped_unit { unit { unit_id: " + uid +
                " unit_info { unit_type: " + unit.kind +
                " unit_tier: COMMON_UNIT level: " + std::to_string(unit.level) +
                " } } } unit_state { unit_id: " + uid + " unit_health: " + std::to_string(unit.health) +
                " } }\n";
        if (unit.slot)
            formation += " formation { key: " + std::to_string(unit.slot) + " value: " + uid + " }";
    }
    for (const SquadCommander& commander : commanders) {
        text += "commanders { commander_id: " + std::to_string(commander.uid) +
                " info { type: " + commander.kind + " tier: RARE_COMMANDER level: 5 } }\n";
        if (commander.slot)
            formation += " commanders { key: " + std::to_string(commander.slot) +
                         " value: " + std::to_string(commander.uid) + " }";
    }
    return text + "formation {" + formation + " }\n";
}

// Seven units, the first five placed: two twins of placed kinds (36 of 33,
// 37 of 31), no American or British unit.
inline std::vector<SquadUnit> sevenUnits() {
    return {{31, "T_34", 10, 100, 1}, {32, "KV_1", 8, 100, 2},      {33, "USSR_INFANTRY", 5, 100, 3},
            {34, "SU_76", 6, 100, 4}, {35, "PANZER_IV", 7, 100, 5}, {36, "USSR_INFANTRY", 4, 100, 0},
            {37, "T_34", 3, 100, 0}};
}

// "UnitEnemyInfoPopup", recording the records it is opened with: a list to
// step through, or one unit with its power factor.
inline std::vector<units_logic::ui::UnitEnemyInfoParams::PopupParam>& infoOpened() {
    static std::vector<units_logic::ui::UnitEnemyInfoParams::PopupParam> opened;
    return opened;
}
inline std::vector<units_logic::ui::UnitEnemyInfoParams::PopupParamPowerCoef>& factorInfoOpened() {
    static std::vector<units_logic::ui::UnitEnemyInfoParams::PopupParamPowerCoef> opened;
    return opened;
}
class UnitInfoRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        using units_logic::ui::UnitEnemyInfoParams;
        if (params.holds<UnitEnemyInfoParams::PopupParam>())
            infoOpened().push_back(params.getValue<UnitEnemyInfoParams::PopupParam>());
        if (params.holds<UnitEnemyInfoParams::PopupParamPowerCoef>())
            factorInfoOpened().push_back(params.getValue<UnitEnemyInfoParams::PopupParamPowerCoef>());
        return true;
    }
};
// One registration for every test that includes the fixture.
inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitEnemyInfoPopup, UnitInfoRecorder>>
    gUnitInfo{units_logic::ui::UnitEnemyInfoParams::getPageName(), {3, 3}};

class ArmyPanel : public battle_ui_test::BattleUITest {
protected:
    static constexpr int kCountry = 5;

    void SetUp() override {
        BattleUITest::SetUp();
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        battle_test::installKRUBattleConfigs();
        // Units weigh what their stats give.
        gameAPI::power_calc::loadCoefs();
        atlases = battle::view::KRUBackground::getPacks(gameAPI::Country(kCountry));
        for (const String& pack : atlases)
            ASSERT_TRUE(Material::loadAtlas(
                pack.data(), ("packs/features/" + std::string(pack.data())).c_str(), file::stData));
        ASSERT_TRUE(Material::loadAtlas("battle_hud", "packs/features/battle", file::stData));
        // The choices' sounds come from the loaded banks.
        ASSERT_NO_FATAL_FAILURE(loadSoundBanks());
        infoOpened().clear();
        factorInfoOpened().clear();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        battle::api::BattleContext::get()->reset();
        gameAPI::power_calc::shutdown();
        Material::unloadAtlas("battle_hud");
        for (const String& pack : atlases)
            Material::unloadAtlas(pack.data());
        BattleUITest::TearDown();
    }

    void loadSquad(const std::vector<SquadUnit>& units, const std::vector<SquadCommander>& commanders = {}) {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        proto_vantor::AttackUnitsInfo message;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(squadText(units, commanders), &message));
        ASSERT_TRUE(attack.ownerSquad.load(message));
        ASSERT_TRUE(attack.enemySquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/enemy_squad.textproto")));
        attack.country = gameAPI::Country(kCountry);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, attack));
    }
    battle::ui::KRUBattlePage* open(const char* name = battle::ui::KRUBattlePage::kPageName) {
        page_manager::gotoPage(name, Page::Params(gameAPI::context::Mode::Attack));
        for (int i = 0; i < 3; ++i)
            frame();
        return dynamic_cast<battle::ui::KRUBattlePage*>(page_manager::getCurrentPage());
    }
    battle::ui::BattlePageUnits* panel() const {
        const auto* page = dynamic_cast<const battle::ui::KRUBattlePage*>(page_manager::getCurrentPage());
        return page ? page->getUnitsPanel() : nullptr;
    }
    UIElement* find(const char* path) const {
        const auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
        return page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr;
    }
    // The strip's cards in order.
    std::vector<UIElement*> cards() const {
        std::vector<UIElement*> found;
        UIElement* scroller = find("__content.Units.Scroller");
        UIElement* container = scroller ? scroller->getProp<UIPScroller>()->getContainer() : nullptr;
        for (UIElement* card = container ? container->getFirstChild() : nullptr; card; card = card->getNext())
            found.push_back(card);
        return found;
    }
    std::vector<std::string> cardNames() const {
        std::vector<std::string> names;
        for (const UIElement* card : cards())
            names.push_back(card->getName().data());
        return names;
    }
    UIElement* card(uint32_t uid) const {
        for (UIElement* found : cards())
            if (found->getName() == std::to_string(uid).c_str())
                return found;
        return nullptr;
    }
    static battle::api::Battlefield* battlefield() { return battle::api::Battlefield::findDefaultInstance(); }
    // The uids in team 0's slots, 0 for an empty one.
    static std::vector<uint32_t> placed() {
        std::vector<uint32_t> uids;
        for (const battle::api::BattleUnitSlot& slot :
             battlefield()->getUnitSlots()->getSlots(battle::Team::Left))
            uids.push_back(slot.getBattleUnit() ? slot.getBattleUnit()->getUnit().getUID() : 0);
        return uids;
    }
    // The panel's choice sounds played since `from`.
    static std::vector<std::string> sounds(size_t from = 0) {
        std::vector<std::string> played;
        const auto all = audio::testing::instances();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].path.find("Global_Unit_") != std::string::npos)
                played.push_back(all[i].path);
        return played;
    }
    static size_t soundCount() { return audio::testing::instances().size(); }
    // The tablet's screen until the next frame draws at the test view's size.
    static void tabletScreen() {
        render::get()->setScreenSizeCoef(1.0f);
        render::get()->setScreenSize(1024, 768);
    }
    static std::string toast() { return InGameNotification::get()->getCurrentItem().text.data(); }

    PanelFeature feature;
    std::vector<String> atlases;
};

} // namespace army_panel_test
