// The army popup over a real VYX battlefield whose enemy is scaled by the
// mission's adaptive power: the opponent's total and each card's detail carry
// the factor, the player's side does not.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/UI/Popup/BattleArmyPopup.h"
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"
#include "tests/sources/Features/Battle/UI/army_panel_fixture.h"

namespace vyx_battle_page_test {
namespace {

using battle::ui::BattleArmyPopup;

bool showsText(UIElement* root, const std::string& part) {
    if (root->hasProp<UIPText>() && root->getProp<UIPText>()->getText().find(part) != std::string::npos)
        return true;
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        if (showsText(child, part))
            return true;
    return false;
}

UIElement* firstNamed(UIElement* root, const char* name) {
    if (root->getName() == name)
        return root;
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        if (UIElement* found = firstNamed(child, name))
            return found;
    return nullptr;
}

class VYXArmyPopup : public VYXPage {
protected:
    void SetUp() override {
        VYXPage::SetUp();
        // Mission index 5 of the first country adapts to the victory two
        // missions before, at 1.5 times its army against the enemy's.
        game_test::FakeCampaign::get()->setProgress(0, 5);
        game_test::setConfigFloat(27, "vyx.adaptive_power_per_mission.1", "6", 1.5f);
        game_test::setConfigInt(27, "vyx.adaptive_power_per_mission",
                                "missions_gap_between_power_increase_and_mission_adaptation", 2);
        vyx::saveVictoryPower(3, 977);
        weighTanks();
        army_panel_test::factorInfoOpened().clear();
        loadBattle();
    }
    BattleArmyPopup* show(Team team) {
        if (!PopupPage::show(BattleArmyPopup::getPageName(), PopupPage::Params(team), nullptr))
            return nullptr;
        runSeconds(0.5f);
        return dynamic_cast<BattleArmyPopup*>(page_manager::findPopup(BattleArmyPopup::getPageName()));
    }
    static uint32_t totalOf(Team team) {
        uint32_t total = 0;
        for (const battle::api::BattleUnitSlot& slot : battlefield()->getUnitSlots()->getSlots(team))
            if (slot.getUnit())
                total += slot.getUnit()->getUnit().getPower(0, gameAPI::Unit::Tier::Num);
        return total;
    }
    static std::string shown(uint32_t power) {
        return "<sz:25>" + std::string(ui_tools::numberToString(power, true).data()) + "</sz>";
    }
};

TEST_F(VYXArmyPopup, TheOpponentsTotalAndCardsCarryTheBattlesFactorAndThePlayersDoNot) {
    ASSERT_NE(open(), nullptr);
    const float k = battle::api::VYXBattlefield::get()->getAdaptivePower();
    ASSERT_NE(k, 1.0f) << "the mission adapts the enemy";
    const uint32_t enemyTotal = totalOf(Team::Right);
    ASSERT_GT(enemyTotal, 0u);

    BattleArmyPopup* popup = show(Team::Right);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(showsText(popup->getRoot(), shown(uint32_t(k * float(enemyTotal)))))
        << k << " x " << enemyTotal;
    EXPECT_FALSE(showsText(popup->getRoot(), shown(enemyTotal)));
    UIElement* card = firstNamed(popup->getRoot(), "UnitCard");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(test_support::tapElement(card->getParent()));
    ASSERT_EQ(army_panel_test::factorInfoOpened().size(), 1u);
    EXPECT_FLOAT_EQ(army_panel_test::factorInfoOpened()[0].powerCoef, k);
    page_manager::closePopups(true, true);
    runSeconds(0.1f);

    popup = show(Team::Left);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(showsText(popup->getRoot(), shown(totalOf(Team::Left))))
        << "the player's side is never scaled";
}

} // namespace
} // namespace vyx_battle_page_test
