// The level-up popup over the units UI owner: its title, rows, abilities and
// cost for one level and for the affordable ones, and confirming exactly the
// levels it showed.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitLevelUpPopup.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace unit_info_test {
namespace {

using units_logic::ui::UnitLevelUpPopup;
namespace lib = units_logic::ui::lib;

// Unit 12 stands at level 1 and unit 7 is rare; unit 1's first slot holds an
// ability and its second an aura, which open at levels 10 and 20.
constexpr uint32_t kLowly = kFirstLevel, kRareUnit = 7, kNearAbility = kWearing;

class LevelUpPopup : public UnitInfoTest {
protected:
    UnitLevelUpPopup* show(int type, uint32_t uid) {
        return open<UnitLevelUpPopup>(UnitLevelUpPopup::getPageName(),
                                      Page::Params(UnitLevelUpPopup::PopupParam{type, unit(uid).get()}));
    }
    static void affordLevels(uint64_t levels) { setOwned(Resource::Money, levels * kLevelPrice); }
    // The five texts of the row on the icon `icon`.
    static std::vector<std::string> row(const UnitLevelUpPopup* popup, const char* icon) {
        for (const UIElement* child = at(popup, "Skin.Paper")->getFirstChild(); child;
             child = child->getNext())
            if (game_test::material(child) == icon)
                return keysUnder(child);
        return {};
    }
    static UIElement* abilityRow(const UnitLevelUpPopup* popup) {
        for (UIElement* child = at(popup, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
            if (child->getPos() == glm::vec2(0.0f, -109.0f))
                return child;
        return nullptr;
    }
    static void confirm(const UnitLevelUpPopup* popup) {
        for (UIElement* child = at(popup, "Skin")->getFirstChild(); child; child = child->getNext())
            if (child->findProp<UIPButton>() && hasKey(child, "IDS_COMMON_BUTTON_CONFIRM"))
                return test_support::tap(child);
        ADD_FAILURE() << "no confirm button";
    }
    static bool anyLevelUpPopup() {
        for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
            if (dynamic_cast<UnitLevelUpPopup*>(page_manager::getPopup(i, true)))
                return true;
        return false;
    }
    // The recorded actions whose text holds `name`.
    static int actionsNamed(const std::string& name) {
        const std::vector<std::string> actions = takeActions();
        return static_cast<int>(std::count_if(actions.begin(), actions.end(), [&](const std::string& action) {
            return action.find(name) != std::string::npos;
        }));
    }
};

TEST_F(LevelUpPopup, TitleRowsAndCostForTheLevelsShown) {
    const struct {
        const char* name;
        uint32_t uid;
        uint32_t level;
        int type;
        uint64_t affordable;
        uint32_t levels;
    } cases[] = {
        {"one level", kLowly, 1, 0, 20, 1},
        {"the most affordable, one", kLowly, 1, 1, 1, 1},
        {"the most affordable, five from ten", kRareUnit, 10, 1, 5, 5},
        {"none affordable", kLowly, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(unit(c.uid)->setLevel(c.level));
        affordLevels(c.affordable);
        UnitLevelUpPopup* popup = show(c.type, c.uid);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLevelsCount(), c.levels);
        const UIPLocalizable* title = at(popup, "Skin.Paper.Header.Text")->findProp<UIPLocalizable>();
        ASSERT_NE(title, nullptr);
        if (c.levels >= 2) {
            EXPECT_EQ(title->getKey(), "IDS_UNITS_LEVEL_UP_MAX_LEVEL");
            ASSERT_EQ(title->getParams().size(), 1u);
            EXPECT_EQ(title->getParams()[0].tag, "&level");
            EXPECT_EQ(title->getParams()[0].value, std::to_string(c.level + c.levels));
        } else {
            EXPECT_EQ(title->getKey(), "IDS_UNITS_LEVEL_UP_NEXT_LEVEL");
        }
        const std::vector<std::string> levelRow = row(popup, "icon_att_level");
        ASSERT_EQ(levelRow.size(), 3u);
        EXPECT_EQ(levelRow[1], std::to_string(c.level));
        EXPECT_EQ(levelRow[2], std::to_string(c.level + c.levels));
        const std::vector<std::string> powerRow = row(popup, "icon_power");
        ASSERT_EQ(powerRow.size(), 3u);
        EXPECT_EQ(powerRow[1], std::to_string(unit(c.uid)->getPower(c.level, Unit::Tier::Num)));
        EXPECT_EQ(powerRow[2], std::to_string(unit(c.uid)->getPower(c.level + c.levels, Unit::Tier::Num)));
        EXPECT_EQ(abilityRow(popup), nullptr) << "no ability rises on the way";
        const UIElement* cost = at(popup, "Skin.Paper.CostPanel");
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(keysUnder(cost), c.levels ? std::vector<std::string>{std::to_string(c.levels * kLevelPrice)}
                                            : std::vector<std::string>{})
            << "the summed price";
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(LevelUpPopup, EachRisingSlotOnceWithTheLockAndBadgeOfAnUnlock) {
    ASSERT_TRUE(unit(kNearAbility)->setLevel(8));
    // Levels 10 and 20 open the first two slots.
    affordLevels(12);
    UnitLevelUpPopup* popup = show(1, kNearAbility);
    ASSERT_NE(popup, nullptr);
    const std::vector<lib::GradeAbilityInfo> rising = lib::getImprovedAbilities(unit(kNearAbility).get(), 12);
    ASSERT_EQ(rising.size(), 2u);
    UIElement* items = abilityRow(popup);
    ASSERT_NE(items, nullptr);
    size_t index = 0;
    for (const UIElement* item = items->getFirstChild(); item; item = item->getNext(), ++index) {
        ASSERT_LT(index, rising.size());
        SCOPED_TRACE(rising[index].slot);
        const UIElement* icon = item->getFirstChild();
        ASSERT_NE(icon, nullptr);
        bool background = false;
        for (const UIElement* child = icon->getFirstChild(); child; child = child->getNext())
            background = background || game_test::material(child) == "medal_ability_bkg";
        EXPECT_EQ(background, !rising[index].isAura) << "an aura has no ability background";
        const UIElement* badge = icon->getChild("Att");
        ASSERT_NE(badge, nullptr) << "every slot here unlocks";
        EXPECT_EQ(game_test::material(badge), "notification_new");
        const UIElement* lock = icon->findChild("Arrow");
        EXPECT_EQ(game_test::material(lock), "icon_lock");
    }
    EXPECT_EQ(index, rising.size());
}

TEST_F(LevelUpPopup, ConfirmingBuysTheLevelsShownEvenWhenMoreBecameAffordable) {
    ASSERT_TRUE(unit(kRareUnit)->setLevel(10));
    affordLevels(5);
    UnitLevelUpPopup* popup = show(1, kRareUnit);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getLevelsCount(), 5u);
    affordLevels(8);
    takeActions();
    confirm(popup);
    EXPECT_EQ(unit(kRareUnit)->getLevel(), 15u);
    EXPECT_EQ(owned(Resource::Money), 3 * kLevelPrice);
    EXPECT_EQ(actionsNamed("levels_count"), 1);
    ASSERT_GE(pumpUntil([] { return !anyLevelUpPopup(); }, 120), 0) << "it closes";
}

TEST_F(LevelUpPopup, ConfirmingLevelsNoLongerPaidForWarnsAndCloses) {
    const struct {
        const char* name;
        uint64_t shown;
        uint64_t atConfirm;
    } cases[] = {{"none shown", 0, 0}, {"five shown, three paid for", 5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resource_tool::testing::reset();
        ASSERT_TRUE(unit(kLowly)->setLevel(1));
        affordLevels(c.shown);
        UnitLevelUpPopup* popup = show(1, kLowly);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getLevelsCount(), c.shown);
        affordLevels(c.atConfirm);
        takeActions();
        confirm(popup);
        EXPECT_EQ(unit(kLowly)->getLevel(), 1u);
        EXPECT_EQ(actionsNamed("levels_count"), 0) << "no action of zero levels";
        // The warning names the next level's price whatever was shown.
        if (c.atConfirm == 0) {
            ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
            EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(Resource::Money), kLevelPrice);
        } else {
            test_support::logs().expectLog("Unknown error\n");
        }
        ASSERT_GE(pumpUntil([] { return !anyLevelUpPopup(); }, 120), 0) << "it closes";
        page_manager::shutdown();
        page_manager::init();
    }
}

} // namespace
} // namespace unit_info_test
