// The battle test popups over a line battle of the test units: a unit's
// values (negative armor, full health), a uid without a unit and no
// battlefield at all, the parameter check, and the abilities' column with
// the tapped ability as the only result.
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/UI/Popup/battle_test_popups.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/battle/line_battlefield.h"
#include "tests/support/engine/touches.h"

#include <memory>
#include <optional>
#include <string>

namespace battle_test_popups_test {
namespace {

using battle::api::Battlefield;
using battle::api::BattleUnit;
using battle::ui::BattleAbilitiesPopup_Test;
using battle::ui::UnitInfoPopup_Test;
using test_support::logs;

class TestPopups : public battle_ui_test::BattleUITest, public PopupListener {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        battle::ui::registerBattleTestPopups();
        battle_test::installKRUBattleConfigs();
        battle = std::make_unique<battle_test::Battle>(1);
        Battlefield::setDefaultInstance(battle->field.get());
        ASSERT_TRUE(battle->field->init(&battle->context, &battle->manager, 90));
        gameAPI::Unit model;
        ASSERT_TRUE(model.init(gameAPI::Unit::Name::Kv1, gameAPI::Unit::Tier::Rare, 1, true));
        unit = battle->field->createUnit(battle::Team::Left, gameAPI::EquippedUnitWithState(model), 0, 0, -1);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(Material::loadAtlas("battle_replay", "packs/features/battle_replay", file::stData));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        if (Battlefield::findDefaultInstance())
            Battlefield::destroy(battle->field.release());
        battle.reset();
        Material::unloadAtlas("battle_replay");
        BattleUITest::TearDown();
    }
    void onPopupClosed(const std::string& name, const Page::Params& result) override {
        closed = name;
        if (result.holds<gameAPI::AbilityType>())
            chosen = result.getValue<gameAPI::AbilityType>();
    }
    UIElement* show(const char* name, const Page::Params& param) {
        if (!PopupPage::show(name, param, this))
            return nullptr;
        for (int i = 0; i < 40; ++i)
            frame();
        auto* popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
        return popup ? popup->getRoot() : nullptr;
    }
    static UIElement* items(UIElement* scroller) {
        return scroller->getProp<UIPScroller>()->getContainer()->getFirstChild();
    }
    static UIElement* paper(UIElement* root) { return root ? root->getChildByPath("Skin.Paper") : nullptr; }
    // The paper's texts, in sibling order.
    static std::vector<UIElement*> texts(UIElement* root) {
        std::vector<UIElement*> found;
        for (UIElement* child = paper(root)->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "Text")
                found.push_back(child);
        return found;
    }

    std::unique_ptr<battle_test::Battle> battle;
    BattleUnit* unit = nullptr;
    std::string closed;
    std::optional<gameAPI::AbilityType> chosen;
};

TEST_F(TestPopups, AUnitsValuesShowNegativeArmorAsZeroAndFullHealthOnBothSides) {
    const int armor = unit->getParamsLogic().getParams().mArmor;
    unit->getParamsLogic().changeAttribute(gameAPI::Unit::Attribute::Armor, float(-3 - armor));
    ASSERT_EQ(int(unit->getParamsLogic().getParams().mArmor), -3);
    UIElement* root = show(UnitInfoPopup_Test::kPageName, Page::Params(unsigned(unit->getUID())));
    ASSERT_NE(root, nullptr);
    const std::vector<UIElement*> found = texts(root);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->getProp<UIPLocalizable>()->getKey(),
              gameAPI::Unit::nameToString(gameAPI::Unit::Name::Kv1));
    const std::string values = found[1]->getProp<UIPText>()->getText();
    const unsigned full = unsigned(unit->getParamsLogic().getParams().mInitialHealth);
    EXPECT_EQ(values.rfind("hp: " + std::to_string(full) + ".0/" + std::to_string(full) + "\n", 0), 0u)
        << values;
    EXPECT_NE(values.find("\narmor: 0\n"), std::string::npos) << values;
    EXPECT_NE(values.find("\nregen: "), std::string::npos) << values;
}

TEST_F(TestPopups, WithoutSuchAUnitOrABattlefieldOnlyTheFrameShowsAndAnotherParameterIsRefused) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    logs().expectLog("it != mBattleUnits.end()");
    UIElement* root = show(UnitInfoPopup_Test::kPageName, Page::Params(unsigned(9999)));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(paper(root)->getChild("Close"), nullptr);
    EXPECT_TRUE(texts(root).empty());
    page_manager::closePopups(true, true);

    Battlefield::destroy(battle->field.release());
    root = show(UnitInfoPopup_Test::kPageName, Page::Params(unsigned(1)));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(texts(root).empty());
    page_manager::closePopups(true, true);

    logs().expectLog("Popup creating failed!");
    EXPECT_EQ(show(UnitInfoPopup_Test::kPageName, Page::Params(1.5f)), nullptr);
}

TEST_F(TestPopups, TheAbilitiesStandInOneColumnAndOnlyATapLeavesAResult) {
    UIElement* root = show(BattleAbilitiesPopup_Test::kPageName, Page::Params());
    ASSERT_NE(root, nullptr);
    UIElement* scroller = root->findChild("Scroller");
    ASSERT_NE(scroller, nullptr);
    std::vector<UIElement*> buttons;
    for (UIElement* child = items(scroller); child; child = child->getNext())
        if (child->getName() == "button")
            buttons.push_back(child);
    ASSERT_EQ(buttons.size(), gameAPI::getHeroAbilityTypes().size());
    ASSERT_EQ(buttons.size(), 16u);
    for (size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->getPos().x, buttons[0]->getPos().x) << i;
        EXPECT_NEAR(buttons[i]->getPos().y, buttons[i - 1]->getPos().y + buttons[i - 1]->getSize().y, 0.01f)
            << i;
    }
    // Closed without a tap: no result.
    page_manager::closePopups(true, false);
    EXPECT_EQ(closed, BattleAbilitiesPopup_Test::kPageName);
    EXPECT_FALSE(chosen.has_value());

    root = show(BattleAbilitiesPopup_Test::kPageName, Page::Params());
    ASSERT_NE(root, nullptr);
    UIElement* third = items(root->findChild("Scroller"));
    for (int i = 0; i < 2 && third; ++i)
        third = third->getNext();
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(test_support::tapElement(third));
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, gameAPI::getHeroAbilityTypes()[2]);
}

} // namespace
} // namespace battle_test_popups_test
