// The equipment card library's tests: the engine with the game's fonts, the
// UI library, the atlases the cards draw from, the UI effects queue, an
// equipment config of known grades and stats of one epic tank weapon with a
// USSR armour bonus. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace equip_ui_test {

namespace lib = equip_logic::ui::lib;
using gameAPI::Equip;
using gameAPI::Unit;
using Tier = Equip::Tier;
using Attribute = Unit::Attribute;

constexpr int kUIEffectsQueue = 12;
constexpr const char* kAtlases[] = {"equip_cards", "economy",           "commanders", "medal_cards",
                                    "units_ui",    "ui_library_extras", "summon"};

// Grades: rare_plus 3, epic 2, ascended_plus 5, ascended_plus_1 2.
inline const char* const kEquipmentBody =
    "<key>points_for_upgrade</key><dict>"
    "<key>rare_plus</key><array><integer>0</integer><integer>1</integer><integer>2</integer>"
    "<integer>3</integer></array>"
    "<key>epic</key><array><integer>0</integer><integer>1</integer><integer>2</integer></array>"
    "<key>ascended_plus</key><array><integer>0</integer><integer>1</integer><integer>2</integer>"
    "<integer>3</integer><integer>4</integer><integer>5</integer></array>"
    "<key>ascended_plus_1</key><array><integer>0</integer><integer>1</integer><integer>2</integer></array>"
    "</dict>";

// An epic tank weapon: five attributes at grade 0 (hp, dps, crit_chance,
// crit_coef, fire_rate) and a USSR armour bonus of 5; the emblem adds 10 %.
inline const char* const kStatsBody =
    "<key>faction_bonus</key><integer>10</integer><key>equipment</key><dict><key>tank_weapon</key><dict>"
    "<key>epic</key><array>"
    "<dict><key>hp</key><real>1234.9</real><key>dps</key><real>100</real><key>crit_chance</key>"
    "<real>12.34</real><key>crit_coef</key><real>1.5</real><key>fire_rate</key><real>0.8</real>"
    "<key>faction_bonuses</key><dict><key>ussr</key><dict><key>armor</key><real>5</real></dict></dict></dict>"
    "</array></dict></dict>";

class EquipUITest : public game_test::ContextWithFontsTest {
protected:
    void SetUp() override {
        ContextWithFontsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(57, kEquipmentBody));
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(58, kStatsBody));
        game_test::sendConfigsApplied({57, 58});
    }
    void TearDown() override {
        for (UIElement* elem : mKept)
            elem->destroy();
        frame();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kUIEffectsQueue);
        for (const char* atlas : kAtlases)
            Material::unloadAtlas(atlas);
        game_test::stopUILibrary();
        ContextWithFontsTest::TearDown();
    }

    // On screen, destroyed with the fixture.
    UIElement* keep(UIElement* elem) {
        UIElement::getScreen()->addChild(elem);
        mKept.push_back(elem);
        return elem;
    }
    static lib::EquipInfo info(Unit::Type type, Unit::EquipSlot slot, Tier tier, Unit::Faction faction,
                               bool modified, uint32_t grade) {
        return lib::EquipInfo(Equip::Info(type, slot, tier, faction, modified, grade));
    }
    static lib::EquipInfo tankWeapon(Tier tier, uint32_t grade = 0,
                                     Unit::Faction faction = Unit::Faction::Num, bool modified = false) {
        return info(Unit::Type::Tank, Unit::EquipSlot::Weapon, tier, faction, modified, grade);
    }
    static std::string material(const UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        const Material* m = image ? image->getMaterial() : nullptr;
        return m ? m->getName().data() : "";
    }
    static std::string text(const UIElement* elem) {
        const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
        return prop ? prop->getText() : std::string("<none>");
    }
    static uint32_t textColor(const UIElement* elem) { return elem->findProp<UIPText>()->getColor(); }
    static int countNamed(const UIElement* root, const char* name) {
        int count = 0;
        for (const UIElement* child = root->getFirstChild(); child; child = child->getNext())
            count += (child->getName() == name ? 1 : 0) + countNamed(child, name);
        return count;
    }

    std::vector<UIElement*> mKept;
};

} // namespace equip_ui_test
