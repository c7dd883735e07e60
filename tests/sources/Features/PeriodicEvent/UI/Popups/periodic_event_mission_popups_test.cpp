// The popups of the event page's mission: the army's grid and tabs, the
// level's outro and its timer, and the enemy briefing with its multiplier.
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventBriefingPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventOutroPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventUnitsInventoryPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <string>
#include <tuple>
#include <vector>

namespace periodic_event_popups_test {
namespace {

using gameAPI::Unit;
using periodic_event::ui::PeriodicEventBriefingPopup;
using periodic_event::ui::PeriodicEventOutroPopup;
using periodic_event::ui::PeriodicEventUnitsInventoryPopup;
using units_logic::ui::lib::UnitsFilterType;
using Type = gameAPI::resource::Type;

class MissionPopupsTest : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        periodic_event::ui::registerMissionPopups();
    }
    static std::string keyOf(const UIElement* element) {
        const UIPLocalizable* text = element ? element->findProp<UIPLocalizable>() : nullptr;
        return text ? text->getKey() : "<none>";
    }
    static std::string textOf(const UIElement* element) {
        const UIPText* text = element ? element->findProp<UIPText>() : nullptr;
        return text ? text->getText() : "<none>";
    }
    static bool isShown(const std::string& name) {
        for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
            if (const Page* popup = page_manager::getPopup(i, false); popup && popup->getName() == name)
                return true;
        return false;
    }
};

// ---- The army

class UnitsPopupTest : public MissionPopupsTest {
protected:
    // The scroller's items in order: the cards, then the bottom spacer.
    static std::vector<UIElement*> items(const PeriodicEventUnitsInventoryPopup* popup) {
        std::vector<UIElement*> list;
        UIElement* scroller = at(popup, "Screen.Skin.Paper.Scroller");
        if (!scroller)
            return list;
        for (UIElement* item = scroller->getProp<UIPScroller>()->getContainer()->getFirstChild(); item;
             item = item->getNext())
            list.push_back(item);
        return list;
    }
    // Each card's health, which these tests make tell the units apart.
    static std::vector<int> healths(const PeriodicEventUnitsInventoryPopup* popup) {
        std::vector<int> list;
        for (UIElement* item : items(popup))
            if (const UIElement* bar = item->getChild("Bar"))
                list.push_back(int(bar->findProp<UIPBar>()->getValue()));
        return list;
    }
};

TEST_F(UnitsPopupTest, CardsGoByPowerThenUidInRowsOfSevenAboveTheSpacer) {
    // Seven equal tanks added out of uid order, one stronger; health tells each.
    for (uint32_t uid : {15u, 11u, 17u, 12u, 16u, 13u, 14u})
        addUnit(unitOf(Unit::Name::T34, uid, 5), double(uid));
    addUnit(unitOf(Unit::Name::T34, 30, 9), 30);
    auto* popup = open<PeriodicEventUnitsInventoryPopup>(Page::Params());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(healths(popup), (std::vector<int>{30, 11, 12, 13, 14, 15, 16, 17}));
    const std::vector<UIElement*> list = items(popup);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0]->getPos(), glm::vec2(100.0f, 91.0f));
    EXPECT_EQ(list[6]->getPos(), glm::vec2(754.0f, 91.0f));
    EXPECT_EQ(list[7]->getPos(), glm::vec2(100.0f, 258.0f));
    EXPECT_EQ(list[8]->getPos(), glm::vec2(100.0f, 349.0f)) << "the spacer under the last row";
}

TEST_F(UnitsPopupTest, TheSameTabKeepsTheScrollAnotherStartsAtTheTopAndAnEmptyFactionShowsTheSpacer) {
    for (uint32_t uid = 1; uid <= 28; ++uid)
        addUnit(unitOf(Unit::Name::T34, uid, 5), 100);
    auto* popup = open<PeriodicEventUnitsInventoryPopup>(Page::Params());
    ASSERT_NE(popup, nullptr);
    UIPScroller* scroller = at(popup, "Screen.Skin.Paper.Scroller")->getProp<UIPScroller>();
    scroller->setScrollPercent(40);
    popup->_onSelectTab(UnitsFilterType::All);
    EXPECT_EQ(scroller->getScrollPercent(), 40);
    EXPECT_EQ(items(popup).size(), 29u);
    popup->_onSelectTab(UnitsFilterType::Ussr);
    EXPECT_EQ(scroller->getScrollPercent(), 0);
    EXPECT_EQ(items(popup).size(), 29u) << "the tanks are Soviet";
    popup->_onSelectTab(UnitsFilterType::Germany);
    const std::vector<UIElement*> left = items(popup);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->getPos(), glm::vec2(100.0f, 182.0f));
}

TEST_F(UnitsPopupTest, ACardOpensItsUnitsInfo) {
    addUnit(unitOf(Unit::Name::T34, 7, 5), 100);
    auto* popup = open<PeriodicEventUnitsInventoryPopup>(Page::Params());
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> list = items(popup);
    ASSERT_EQ(list.size(), 2u);
    tap(list[0]->findChild("UnitCard"));
    run(30);
    EXPECT_TRUE(isShown("UnitInfoSimplePopup"));
}

// ---- The outro

TEST_F(MissionPopupsTest, TheOutroNamesThePartOrTheMissionAndClosesByItself) {
    struct Case {
        const char* name;
        bool finished;
        int32_t level;
        const char* mainKey;
        const char* addKey;
        bool ribbon;
        float seconds;
    };
    const Case cases[] = {
        {"the first level", false, 0, "IDS_PERIODIC_EVENT_INFO_TITLE", "IDS_PERIODIC_EVENT_OUTRO_PART", false,
         PeriodicEventOutroPopup::kPartSeconds},
        {"the mission", true, 2, "IDS_PERIODIC_EVENT_OUTRO_COMPLETE", "", true,
         PeriodicEventOutroPopup::kMissionSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeriodicEvent::testing::setMission({level(), level(), level()}, c.level, 0, kNow + 3600);
        PeriodicEvent::testing::setMissionFinished(c.finished);
        auto* popup = open<PeriodicEventOutroPopup>(Page::Params(), 2);
        ASSERT_NE(popup, nullptr);
        const UIElement* mainText = at(popup, "Screen.MainText");
        EXPECT_EQ(keyOf(mainText), c.mainKey);
        EXPECT_EQ(keyOf(at(popup, "Screen.AddText")), c.addKey);
        EXPECT_EQ(mainText && mainText->getChild("Ribbon") != nullptr, c.ribbon);
        if (!c.finished) {
            const auto& params = at(popup, "Screen.AddText")->findProp<UIPLocalizable>()->getParams();
            ASSERT_EQ(params.size(), 1u);
            EXPECT_EQ(params[0].tag, "&part");
            EXPECT_EQ(params[0].value, "1");
        }
        advance(c.seconds - 0.2f);
        EXPECT_TRUE(isShown("PeriodicEventOutroPopup"));
        advance(1.0f);
        EXPECT_FALSE(isShown("PeriodicEventOutroPopup"));
    }
}

TEST_F(MissionPopupsTest, ATapClosesTheOutroAndItsTimerWithIt) {
    auto* popup = open<PeriodicEventOutroPopup>(Page::Params(), 2);
    ASSERT_NE(popup, nullptr);
    tap(at(popup, "Screen"));
    run(60);
    EXPECT_FALSE(isShown("PeriodicEventOutroPopup"));
    // The closed popup's timer would fire here.
    advance(PeriodicEventOutroPopup::kPartSeconds);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

// ---- The briefing

class BriefingTest : public MissionPopupsTest {
protected:
    // The enemy cell with a unit at `health`, its reward 100 event points and 50 gold.
    void setEnemy(double health) {
        CellInfo& cell = cellAt(kEnemyCell);
        gameAPI::EquippedUnitWithState enemy(unitOf(Unit::Name::PanzerIv, 501, 9));
        enemy.getState().health = health;
        cell.enemyInfo.squad = gameAPI::Squad();
        cell.enemyInfo.squad.equippedUnits().push_back(enemy);
        cell.enemyInfo.reward = gameAPI::Reward();
        cell.enemyInfo.reward.addItem(gameAPI::RewardItem(Type::EventPoints, 100), false);
        cell.enemyInfo.reward.addItem(gameAPI::RewardItem(Type::Gold, 50), false);
    }
    PeriodicEventBriefingPopup* openAt(unsigned cell) {
        return open<PeriodicEventBriefingPopup>(Page::Params(uint32_t(cell)));
    }
    static size_t cards(const UIElement* reward) {
        size_t count = 0;
        for (const UIElement* card = reward ? reward->getFirstChild() : nullptr; card; card = card->getNext())
            ++count;
        return count;
    }
};

TEST_F(BriefingTest, OnlyAnUnsignedCellIndexOpensIt) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    setEnemy(100);
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(PopupPage::show(PeriodicEventBriefingPopup::getPageName(), Page::Params(int32_t(kEnemyCell)),
                                 nullptr));
    run(5);
    EXPECT_FALSE(isShown(PeriodicEventBriefingPopup::getPageName()));
    EXPECT_NE(openAt(kEnemyCell), nullptr);
}

TEST_F(BriefingTest, ARunningMultiplierTakesTheEventPointsIntoItsOwnBlock) {
    setEnemy(100);
    PeriodicEvent::testing::setMultiplier(Type::EventMultiplierRare, 3);
    PeriodicEventBriefingPopup* popup = openAt(kEnemyCell);
    ASSERT_NE(popup, nullptr);
    UIElement* reward = at(popup, "Skin.Paper.Reward");
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->getChild("Reward"), nullptr);
    EXPECT_EQ(reward->getChild("Reward")->getPos(), glm::vec2(-205.0f, 3.0f));
    EXPECT_EQ(popup->_getReward().getItems(),
              std::vector<gameAPI::RewardItem>{gameAPI::RewardItem(Type::Gold, 50)});
    UIElement* icon = reward->getChildByPath("MultiplierRow.Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::string(icon->getProp<UIPImage>()->getMaterial()->getName().data()),
              ui_lib::resources::getIconName(Type::EventMultiplierRare));
    ASSERT_NE(icon->getChild("Glow"), nullptr);
    EXPECT_EQ(textOf(icon->getChild("Text")), "x3");
    const UIElement* points = reward->getChildByPath("MultiplierRow.Reward");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(cards(points), 1u);
    const UIElement* count = points->findChild("Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->findProp<UIPResourceCardText>()->getText(), "100");
}

TEST_F(BriefingTest, WithoutAMultiplierTheWholeRewardSitsAtTheCentre) {
    setEnemy(100);
    PeriodicEventBriefingPopup* popup = openAt(kEnemyCell);
    ASSERT_NE(popup, nullptr);
    UIElement* reward = at(popup, "Skin.Paper.Reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getChild("Reward")->getPos(), glm::vec2(0.0f, 3.0f));
    EXPECT_EQ(cards(reward->getChild("Reward")), 2u);
    EXPECT_EQ(reward->getChild("MultiplierRow"), nullptr);
}

TEST_F(BriefingTest, AMultiplierTypeOutsideRareAndEpicTakesTheCommonColours) {
    // The type comes from the server, which may send one the client has no colours for.
    const struct {
        Type type;
        uint32_t text;
    } cases[] = {{Type::EventMultiplierRare, 0xFF003D57u},
                 {Type::EventMultiplierEpic, 0xFF573400u},
                 {Type::EventMultiplierCommon, 0xFF571B00u},
                 {Type::Gold, 0xFF571B00u}};
    setEnemy(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        PeriodicEvent::testing::setMultiplier(c.type, 2);
        PeriodicEventBriefingPopup* popup = openAt(kEnemyCell);
        ASSERT_NE(popup, nullptr);
        const UIElement* text = at(popup, "Skin.Paper.Reward.MultiplierRow.Icon.Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(textOf(text), "x2");
        EXPECT_EQ(text->findProp<UIPText>()->getColor(), c.text);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(BriefingTest, AUnitsHealthBarIsSeventyTwoWideAtFullAndGreyAtNone) {
    for (const auto& [health, width, grey] : {std::tuple{40.0, 28.8f, false}, std::tuple{0.0, 0.0f, true}}) {
        SCOPED_TRACE(health);
        setEnemy(health);
        PeriodicEventBriefingPopup* popup = openAt(kEnemyCell);
        ASSERT_NE(popup, nullptr);
        UIElement* bar = popup->getRoot()->findChild("Health");
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getSize().x, width, 1e-4f);
        EXPECT_EQ(popup->getRoot()->findChild("UnitCard")->getSaturation() == 0.0f, grey);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(BriefingTest, AnAttackOnAnUnreachableCellStartsNothing) {
    setEnemy(100);
    // Two columns ahead of the marker: out of reach.
    PeriodicEvent::testing::setCurrentCell(int32_t(kEnemyCell));
    PeriodicEventBriefingPopup* popup = openAt(0);
    ASSERT_NE(popup, nullptr);
    const int32_t attacking = PeriodicEvent::get()->getAttackingCellIndex();
    test_support::logs().expectLog("canMoveTo(index)");
    tap(at(popup, "Skin.AttackBtn"));
    run(5);
    EXPECT_EQ(PeriodicEvent::get()->getAttackingCellIndex(), attacking);
    EXPECT_EQ(PeriodicEvent::get()->getCurrentCellIndex(), int32_t(kEnemyCell));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

} // namespace
} // namespace periodic_event_popups_test
