// The reinforcements popup: its items' layout, selecting and confirming, the
// card's flight to the page's units button, an unreachable cell and a cell
// it cannot serve.
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"

#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"

#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventReinforcementsPopup.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "tests/support/engine/touches.h"

#include <glm/geometric.hpp>

namespace periodic_event_popups_test {
namespace {

using periodic_event::ui::PeriodicEventReinforcementsPopup;
using Name = gameAPI::Unit::Name;

class ReinforcementsPopupTest : public PeriodicEventPopupsTest {
protected:
    void offer(std::vector<gameAPI::Unit> units) {
        for (const gameAPI::Unit& unit : units)
            cellAt(kReinforcementCell).reinforcements.emplace_back(unit);
    }
    void offerThree() {
        offer({unitOf(Name::T34, 301, 10), unitOf(Name::UssrInfantry, 302, 10), unitOf(Name::Su76, 303, 10)});
    }
    PeriodicEventReinforcementsPopup* openAt(unsigned cell) {
        return open<PeriodicEventReinforcementsPopup>(Page::Params(cell));
    }
    static UIElement* item(const PeriodicEventReinforcementsPopup* popup, int i) {
        return at(popup, "Skin.Paper." + std::to_string(i));
    }
};

TEST_F(ReinforcementsPopupTest, ItemsStand209ApartInOneCentredRow) {
    offerThree();
    PeriodicEventReinforcementsPopup* popup = openAt(kReinforcementCell);
    ASSERT_NE(popup, nullptr);
    const float xs[] = {-209.0f, 0.0f, 209.0f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(item(popup, i), nullptr);
        EXPECT_EQ(item(popup, i)->getPos(), glm::vec2(xs[i], 26.0f));
        EXPECT_NE(at(popup, "Skin.Paper." + std::to_string(i) + ".UnitCard"), nullptr);
    }
    popup->closeImmediately();
    run(3);
    cellAt(kReinforcementCell).reinforcements.resize(1);
    popup = openAt(kReinforcementCell);
    ASSERT_NE(item(popup, 0), nullptr);
    EXPECT_EQ(item(popup, 0)->getPos(), glm::vec2(0.0f, 26.0f));
    EXPECT_EQ(item(popup, 1), nullptr);
}

TEST_F(ReinforcementsPopupTest, ConfirmWaitsForAChoiceAndTheChoiceMoves) {
    offerThree();
    PeriodicEventReinforcementsPopup* popup = openAt(kReinforcementCell);
    ASSERT_NE(popup, nullptr);
    UIElement* confirm = at(popup, "Skin.Confirm");
    ASSERT_NE(confirm, nullptr);
    tap(confirm);
    EXPECT_EQ(lastToast(), "Choose at least one unit.");
    EXPECT_EQ(confirm->getSaturation(), 0.0f) << "still grey";
    EXPECT_EQ(page_manager::getPopup(0, true), popup);

    tap(item(popup, 1));
    EXPECT_EQ(confirm->getSaturation(), 1.0f);
    tap(item(popup, 2));
    EXPECT_EQ(popup->getItemIndex(), 2);
    EXPECT_FALSE(item(popup, 1)->isDisabled());
    EXPECT_FALSE(item(popup, 1)->getChild("Select")->isVisible());
    EXPECT_TRUE(item(popup, 2)->isDisabled());
    EXPECT_TRUE(item(popup, 2)->getChild("Select")->isVisible());
    EXPECT_EQ(confirm->getSaturation(), 1.0f);
}

TEST_F(ReinforcementsPopupTest, AConfirmedUnitJoinsAndItsCardFliesToTheUnitsButton) {
    offerThree();
    ClosedListener listener;
    ASSERT_TRUE(PopupPage::show(PeriodicEventReinforcementsPopup::getPageName(),
                                Page::Params(kReinforcementCell), &listener));
    run(30);
    auto* popup = dynamic_cast<PeriodicEventReinforcementsPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    popup->_selectItem(1);
    UIElement* card = at(popup, "Skin.Paper.1.UnitCard");
    ASSERT_NE(card, nullptr);
    popup->_confirm();
    EXPECT_EQ(game_test::takeActionTexts(),
              std::vector<std::string>{"7.4 position { x: 2 y: 1 } unit_id: 302"});
    EXPECT_TRUE(PeriodicEvent::get()->getAllUnits().getUnit(302) != nullptr);
    EXPECT_EQ(PeriodicEvent::get()->getCurrentCellIndex(), int(kReinforcementCell));
    popup->_confirm();
    EXPECT_TRUE(game_test::takeActionTexts().empty()) << "a second Confirm during the flight does nothing";
    UIElement* target = at(dynamic_cast<BasePage*>(page_manager::getCurrentPage()), "ButtonUnits");
    ASSERT_NE(target, nullptr);
    const float before = glm::length(target->getAbsCenter() - card->getAbsCenter());
    advance(0.25f);
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
    EXPECT_LT(glm::length(target->getAbsCenter() - card->getAbsCenter()), before * 0.8f) << "on its way";
    EXPECT_TRUE(listener.results.empty());
    advance(0.5f);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u) << "closed once the flight ends";
    EXPECT_EQ(listener.results, std::vector<bool>{true});
}

TEST_F(ReinforcementsPopupTest, ATapBesideTheFrameDuringTheFlightClosesItSafely) {
    offerThree();
    PeriodicEventReinforcementsPopup* popup = openAt(kReinforcementCell);
    ASSERT_NE(popup, nullptr);
    popup->_selectItem(0);
    popup->_confirm();
    run(5);
    UIElement* beside = at(popup, "ScreenBtn.Left");
    ASSERT_NE(beside, nullptr);
    test_support::tapOnScreen(beside);
    advance(1.0f);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize);
}

TEST_F(ReinforcementsPopupTest, AnUnreachableCellOnlyShowsTheOfferAndItsInfo) {
    offerThree();
    cellAt(0).isCompleted = false;
    PeriodicEventReinforcementsPopup* popup = openAt(kReinforcementCell);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(at(popup, "Skin.Confirm"), nullptr);
    EXPECT_FALSE(item(popup, 0)->hasProp<UIPButton>());
    UIElement* info = nullptr;
    for (UIElement* child = item(popup, 0)->getFirstChild(); child; child = child->getNext())
        if (child->hasProp<UIPButton>())
            info = child;
    tap(info);
    // It opens once the page under it has faded.
    run(40);
    ASSERT_NE(page_manager::getPopup(0, true), nullptr);
    EXPECT_EQ(page_manager::getPopup(0, true)->getName(), "UnitInfoSimplePopup");
    // The real popup, whose creator this binary links through its type.
    EXPECT_NE(dynamic_cast<units_logic::ui::UnitInfoSimplePopup*>(page_manager::getPopup(0, true)), nullptr);
}

TEST_F(ReinforcementsPopupTest, ACellItCannotServeIsReportedAndThePopupClosesWithoutResult) {
    test_support::logs().expectLog("Fail to ");
    test_support::logs().expectLog("index < level->cells.size()");
    for (unsigned cell : {0u, kHospitalCell, 99u}) {
        SCOPED_TRACE(cell);
        ClosedListener listener;
        ASSERT_TRUE(
            PopupPage::show(PeriodicEventReinforcementsPopup::getPageName(), Page::Params(cell), &listener));
        run(5);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        EXPECT_EQ(listener.results, std::vector<bool>{false});
    }
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

} // namespace
} // namespace periodic_event_popups_test
