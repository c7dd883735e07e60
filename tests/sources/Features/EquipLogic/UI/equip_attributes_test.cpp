// The equipment's attribute views: value texts, the list's rows, colours,
// faction row and scroller, the power row, and the modification comparison.
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/EquipLogic/UI/equip_ui_fixture.h"

namespace equip_ui_test {
namespace {

using EquipAttributes = EquipUITest;
using Faction = Unit::Faction;

std::vector<const UIElement*> rowsOf(const UIElement* list) {
    std::vector<const UIElement*> rows;
    for (const UIElement* child = list->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Attribute")
            rows.push_back(child);
    return rows;
}

// Whether a text under `root` is localized with `key`.
bool hasKey(const UIElement* root, const std::string& key) {
    for (const UIElement* child = root->getFirstChild(); child; child = child->getNext()) {
        const UIPLocalizable* text = child->findProp<UIPLocalizable>();
        if ((text && text->getKey() == key) || hasKey(child, key))
            return true;
    }
    return false;
}

int attributeOf(const UIElement* row) {
    return row->findProp<UIPCustomData>()->getValue();
}

TEST_F(EquipAttributes, ValueTextsOfThePiece) {
    const lib::EquipInfo plain = tankWeapon(Tier::Epic);
    EXPECT_EQ(lib::getAttributeValueText(plain, Attribute::CritChance, 0, false), "12.3%");
    EXPECT_EQ(lib::getAttributeValueText(plain, Attribute::CritCoef, 0, false), "150.0%");
    EXPECT_EQ(lib::getAttributeValueText(plain, Attribute::FireRate, 0, false), "0.8");
    EXPECT_EQ(lib::getAttributeValueText(plain, Attribute::Hp, 0, false), "1234");
    EXPECT_EQ(lib::getAttributeValueText(plain, Attribute::Hp, 0, true),
              ui_tools::numberToString(1234, true).data());
    // The emblem raises hp by 10 %; the faction's own bonus alone is 5 armour.
    const lib::EquipInfo modified = tankWeapon(Tier::Epic, 0, Faction::Ussr, true);
    EXPECT_EQ(lib::getAttributeValueText(modified, Attribute::Hp, 0, false), "1358");
    EXPECT_EQ(lib::getAttributeValueText(modified, Attribute::Armor, 0, Faction::Ussr, true, false), "5");
    EXPECT_EQ(lib::getAttributes(plain),
              (std::vector<Attribute>{Attribute::Hp, Attribute::Dps, Attribute::CritChance,
                                      Attribute::CritCoef, Attribute::FireRate}));
}

TEST_F(EquipAttributes, TheListColoursRaisedValuesAndShowsTheNationsRow) {
    const struct {
        const char* what;
        Faction faction;
        bool modified;
        unsigned maxRows;
        std::vector<int> attributes;
        uint32_t hpColor;
        float factionAlpha;
        const char* factionHint;
    } cases[] = {
        {"nation, plain",
         Faction::Ussr,
         false,
         0,
         {0, 1, 4, 5, 9, 103},
         0xFF000000u,
         0.5f,
         "IDS_EQUIPS_UPGRADE_BONUS_ATTR_OFF"},
        {"nation, modified",
         Faction::Ussr,
         true,
         0,
         {0, 1, 4, 5, 9, 103},
         0xFF005AFEu,
         1.0f,
         "IDS_EQUIPS_UPGRADE_BONUS_ATTR_ON"},
        {"two rows",
         Faction::Ussr,
         false,
         2,
         {0, 1, 103},
         0xFF000000u,
         0.5f,
         "IDS_EQUIPS_UPGRADE_BONUS_ATTR_OFF"},
        {"none", Faction::None, true, 0, {0, 1, 4, 5, 9}, 0xFF005AFEu, 0.0f, nullptr},
        {"random", Faction::Random, false, 0, {0, 1, 4, 5, 9}, 0xFF000000u, 0.0f, nullptr},
        {"no faction", Faction::Num, false, 0, {0, 1, 4, 5, 9}, 0xFF000000u, 0.0f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIElement* list = keep(lib::attributes(tankWeapon(Tier::Epic, 0, c.faction, c.modified), false,
                                               c.maxRows, glm::vec2(0.0f), 280.0f, 0.0f, false));
        EXPECT_EQ(list->getName(), "AttributesList");
        const auto rows = rowsOf(list);
        std::vector<int> attributes;
        for (const UIElement* row : rows)
            attributes.push_back(attributeOf(row));
        EXPECT_EQ(attributes, c.attributes);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(textColor(rows[0]->getChild("TextValue")), c.hpColor);
        EXPECT_FALSE(rows[0]->getChild("ArrowAddValue")->isVisible());
        EXPECT_FALSE(rows[0]->getChild("TextAddValue")->isVisible());
        if (!c.factionHint)
            continue;
        const UIElement* factionRow = rows.back();
        EXPECT_FLOAT_EQ(factionRow->getAlpha(), c.factionAlpha);
        EXPECT_EQ(material(factionRow->getChild("Icon")), "icon_att_ussr");
        EXPECT_EQ(text(factionRow->getChild("TextValue")), "5");
        UIElement* hint = factionRow->findProp<UIPHint>()->getContent()();
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hasKey(hint, c.factionHint));
        hint->destroy();
    }
}

TEST_F(EquipAttributes, AListTallerThanItsHeightScrolls) {
    UIElement* fits = keep(
        lib::attributes(tankWeapon(Tier::Epic), false, 0, glm::vec2(3.0f, 4.0f), 280.0f, 10000.0f, false));
    EXPECT_EQ(fits->getName(), "AttributesList");
    EXPECT_EQ(fits->getPos(), glm::vec2(3.0f, 4.0f));
    UIElement* scrolls =
        keep(lib::attributes(tankWeapon(Tier::Epic), false, 0, glm::vec2(3.0f, 4.0f), 280.0f, 60.0f, false));
    EXPECT_EQ(scrolls->getName(), "AttributesListScroller");
    EXPECT_EQ(scrolls->getSize(), glm::vec2(290.0f, 45.0f));
    EXPECT_EQ(scrolls->getPos(), glm::vec2(-2.0f, 4.0f));
    EXPECT_NE(scrolls->findChild("AttributesList"), nullptr);
    EXPECT_NE(scrolls->getChild("Line"), nullptr);
}

TEST_F(EquipAttributes, ThePowerRowShowsTheShortFormAndItsHint) {
    UIElement* row = keep(lib::overallPower(12345, glm::vec2(0.0f), true, true));
    EXPECT_EQ(row->getName(), "OverallPower");
    EXPECT_EQ(text(row->getChild("TextValue")), ui_tools::numberToString(12345u, true).data());
    EXPECT_EQ(textColor(row->getChild("TextValue")), 0xFF005AFEu);
    EXPECT_FALSE(row->findChild("TextAddValue")->isVisible());
    EXPECT_TRUE(row->hasProp<UIPHint>());
}

TEST_F(EquipAttributes, TheComparisonOfAModifiedPieceShowsOnlyItsValuesInGreen) {
    // Modified: power, five attributes and the faction row, one value each.
    UIElement* modified = keep(lib::modifyAttributes(tankWeapon(Tier::Epic, 0, Faction::Ussr, true),
                                                     glm::vec2(10.0f, 20.0f), 100.0f));
    EXPECT_EQ(modified->getName(), "Scroller");
    EXPECT_EQ(modified->getSize(), glm::vec2(364.0f, 95.0f));
    EXPECT_EQ(modified->getPos(), glm::vec2(10.0f, 13.0f));
    const UIElement* holder = modified->findChild("Empty");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getSize(), glm::vec2(364.0f, 30.0f + 27.0f * 6));
    EXPECT_EQ(countNamed(holder, "Image") - 7, 0) << "icons only, no arrows";

    // Not modified: arrows, changed values green, unchanged black.
    UIElement* plain = keep(lib::modifyAttributes(tankWeapon(Tier::Epic, 0, Faction::Ussr, false),
                                                  glm::vec2(10.0f, 20.0f), 1000.0f));
    EXPECT_EQ(plain->getName(), "Empty");
    std::vector<uint32_t> arrowColors;
    for (const UIElement* row = plain->getFirstChild(); row; row = row->getNext())
        if (const UIElement* arrow = row->getFirstChild()->getChild("Image"))
            arrowColors.push_back(
                arrow->findProp<UIPImage>()->getSprite()->getColor() == glm::vec4(0, 0, 0, 1) ? 0xFF000000u
                                                                                              : 0xFF114E00u);
    // hp and dps rise and armour appears; power (no emblem in it), crit_chance,
    // crit_coef and fire_rate stay.
    EXPECT_EQ(arrowColors, (std::vector<uint32_t>{0xFF000000u, 0xFF114E00u, 0xFF114E00u, 0xFF000000u,
                                                  0xFF000000u, 0xFF000000u, 0xFF114E00u}));

    // A piece of no faction has no faction row, and no bonus is asked of it.
    for (const Faction none : {Faction::None, Faction::Random, Faction::Num}) {
        SCOPED_TRACE(static_cast<int>(none));
        UIElement* factionless =
            keep(lib::modifyAttributes(tankWeapon(Tier::Epic, 0, none, false), glm::vec2(0.0f), 1000.0f));
        EXPECT_EQ(factionless->getSize(), glm::vec2(364.0f, 30.0f + 27.0f * 5));
    }
}

} // namespace
} // namespace equip_ui_test
