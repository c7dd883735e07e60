// The army popup over a real KRU battlefield: one card per filled slot of the
// side asked, each group's total power, and a unit card's tap opening the
// enemy unit info popup with that unit and its power factor.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/UI/army_panel_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace army_panel_test {
namespace {

using battle::Team;
using battle::ui::BattleArmyPopup;

void collectNamed(UIElement* root, const char* name, std::vector<UIElement*>& found) {
    if (root->getName() == name)
        found.push_back(root);
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        collectNamed(child, name, found);
}

bool showsText(UIElement* root, const std::string& part) {
    if (root->hasProp<UIPText>() && root->getProp<UIPText>()->getText().find(part) != std::string::npos)
        return true;
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        if (showsText(child, part))
            return true;
    return false;
}

class ArmyPopupOnField : public ArmyPanel {
protected:
    void SetUp() override {
        ArmyPanel::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadHelpPopupData());
    }
    BattleArmyPopup* show(Team team) {
        if (!PopupPage::show(BattleArmyPopup::getPageName(), PopupPage::Params(team), nullptr))
            return nullptr;
        runFrames(30);
        return dynamic_cast<BattleArmyPopup*>(page_manager::findPopup(BattleArmyPopup::getPageName()));
    }
    // The units in the side's filled slots, in slot order.
    static std::vector<const gameAPI::Unit*> unitsIn(Team team) {
        std::vector<const gameAPI::Unit*> units;
        for (const battle::api::BattleUnitSlot& slot : battlefield()->getUnitSlots()->getSlots(team))
            if (slot.getUnit())
                units.push_back(&slot.getUnit()->getUnit());
        return units;
    }
    static std::string powerOf(const std::vector<const gameAPI::Unit*>& units) {
        uint32_t total = 0;
        for (const gameAPI::Unit* unit : units)
            total += unit->getPower(0, gameAPI::Unit::Tier::Num);
        return "<sz:25>" + std::string(ui_tools::numberToString(total, true).data()) + "</sz>";
    }
};

TEST_F(ArmyPopupOnField, ShowsTheFilledSlotsOfEachSideAndOpensATappedUnit) {
    // The third slot left empty.
    std::vector<SquadUnit> units = sevenUnits();
    units[2].slot = 0;
    ASSERT_NO_FATAL_FAILURE(loadSquad(units, {{201, "G_ZHUKOV", 1}, {202, "K_ROKOSSOVSKY", 2}}));
    ASSERT_NE(open(), nullptr);
    const std::vector<uint32_t> slots = placed();
    ASSERT_NE(std::find(slots.begin(), slots.end(), 0u), slots.end()) << "an empty slot to skip";

    struct Case {
        Team team;
        size_t units;
        size_t commanders;
    };
    // The player's four placed units and two commanders; the enemy's two
    // units and no commander.
    for (const Case& c : {Case{Team::Left, 4, 2}, Case{Team::Right, 2, 0}}) {
        SCOPED_TRACE(int(c.team));
        BattleArmyPopup* popup = show(c.team);
        ASSERT_NE(popup, nullptr);
        std::vector<UIElement*> unitCards;
        std::vector<UIElement*> commanderCards;
        collectNamed(popup->getRoot(), "UnitCard", unitCards);
        collectNamed(popup->getRoot(), "CommanderCard", commanderCards);
        const std::vector<const gameAPI::Unit*> units = unitsIn(c.team);
        ASSERT_EQ(units.size(), c.units);
        EXPECT_EQ(unitCards.size(), c.units);
        EXPECT_EQ(commanderCards.size(), c.commanders);
        // Outside VYX the totals are shown as they are.
        EXPECT_TRUE(showsText(popup->getRoot(), powerOf(units))) << powerOf(units);
        EXPECT_EQ(showsText(popup->getRoot(), "<sz:25>-</sz>"), c.commanders == 0);

        // The card's holder takes the tap.
        ASSERT_TRUE(test_support::tapElement(unitCards.back()->getParent()));
        ASSERT_EQ(factorInfoOpened().size(), 1u);
        EXPECT_EQ(factorInfoOpened()[0].unit, units.back());
        EXPECT_FLOAT_EQ(factorInfoOpened()[0].powerCoef, 1.0f);
        factorInfoOpened().clear();
        page_manager::closePopups(true, true);
        runFrames(2);
    }
}

} // namespace
} // namespace army_panel_test
