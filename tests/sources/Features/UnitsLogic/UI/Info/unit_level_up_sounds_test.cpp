// The unit info popup's bar over loaded sound banks: which sound each level,
// the "max" shortcut, the best equipment and taking everything off play.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_stage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace unit_info_test {
namespace {

class LevelUpSounds : public game_test::PopupStageTest<units_test::UnitsTest> {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_ui.textproto");
    }
    void SetUp() override {
        PopupStageTest::SetUp();
        units_logic::ui::registerInfoPopups();
        test_support::logs().expectLog("levelInfo.isValid()");
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(65, "units_ui_stats"));
        game_test::configDict(62, "").addString("unlock_unit_tier", "epic");
        setLevelEconomy();
        // Unit 1's head and medal have a power, so that the best set holds them.
        gameAPI::power_calc::init();
        for (const auto& [config, kind] :
             {std::pair{58u, "equipment.tank_head"}, std::pair{63u, "medals.tank_orden_atk_2"}}) {
            plist::Elem tiers = game_test::configDict(config, kind);
            tiers.removeElem("common");
            tiers.addArray("common").addDict(nullptr).addFloat("hp", 10.0f);
        }
        ASSERT_NO_FATAL_FAILURE(
            startStage({"units_ui", "commanders", "units_info", "medal_cards", "units_level_up"}));
        mBefore = audio::testing::instances().size();
    }
    void TearDown() override {
        stopStage();
        gameAPI::power_calc::shutdown();
        PopupStageTest::TearDown();
    }

    UnitInfoPopup* open(uint32_t uid) {
        gameAPI::Unit* shown = PlayerProfile::getUnit(uid, false).get();
        return showFor<UnitInfoPopup>(Page::Params(shown), 60);
    }
    // The bar's own events played since the last call (not the buttons'
    // clicks or the spends), without their folders.
    std::vector<std::string> takePlayed() {
        static const std::set<std::string> kBarSounds{
            "Unit_Level_Up", "Unit_Level_Up_Max", "Equipment_Equip_Auto_Select", "Equipment_Unequip_Vehicle",
            "Equipment_Unequip_Infantry"};
        std::vector<std::string> names;
        const auto& instances = audio::testing::instances();
        for (size_t i = mBefore; i < instances.size(); ++i) {
            const std::string name = instances[i].path.substr(instances[i].path.rfind('/') + 1);
            if (kBarSounds.count(name))
                names.push_back(name);
        }
        mBefore = instances.size();
        return names;
    }
    void tapButton(const UnitInfoPopup* popup, const char* key) {
        UIElement* buttons = popup->getRoot()->getChildByPath("Skin.Buttons");
        for (UIElement* child = buttons->getFirstChild(); child; child = child->getNext())
            if (child->findProp<UIPButton>() && hasKey(child, key)) {
                test_support::tap(child);
                run(3);
                return;
            }
        ADD_FAILURE() << "no button " << key;
    }

private:
    size_t mBefore = 0;
};

TEST_F(LevelUpSounds, ALevelAndTheMaxShortcutPlayTheirSounds) {
    setOwned(gameAPI::resource::Type::Money, 15 * kLevelPrice);
    UnitInfoPopup* popup = open(kFirstLevel);
    ASSERT_NE(popup, nullptr);
    takePlayed();
    tapButton(popup, "IDS_UNITS_INFO_NEW_LEVEL");
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"Unit_Level_Up"});
    UIElement* hint = popup->getRoot()->getChildByPath("Skin.Buttons.UpgradeButton.MaxHint");
    ASSERT_NE(hint, nullptr);
    hint->setVisible(true);
    test_support::tap(hint);
    run(3);
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"Unit_Level_Up_Max"});
}

TEST_F(LevelUpSounds, TakingOffPlaysOnlyWhenSomethingCameOffAndTheBestSetPlaysOnce) {
    UnitInfoPopup* popup = open(kWearing);
    ASSERT_NE(popup, nullptr);
    takePlayed();
    tapButton(popup, "IDS_UNITS_INFO_DROP_EQUIP");
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"Equipment_Unequip_Vehicle"});
    tapButton(popup, "IDS_UNITS_INFO_DROP_EQUIP");
    EXPECT_TRUE(takePlayed().empty()) << "nothing left to take off";
    tapButton(popup, "IDS_UNITS_INFO_USE_EQUIP");
    EXPECT_EQ(takePlayed(), std::vector<std::string>{"Equipment_Equip_Auto_Select"});
    tapButton(popup, "IDS_UNITS_INFO_USE_EQUIP");
    EXPECT_TRUE(takePlayed().empty()) << "already the best";
}

} // namespace
} // namespace unit_info_test
