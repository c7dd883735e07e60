// The treatment popup: the rows it lists, how Auto hands the cell's points
// out, the left-over points question, the treatment it applies and records,
// its heal animation and its closing.
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"
#include "tests/support/base/check_text.h"

#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventHospitalPopup.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

namespace periodic_event_popups_test {
namespace {

using periodic_event::ui::PeriodicEventHospitalPopup;
using Name = gameAPI::Unit::Name;

class HospitalPopupTest : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        PeriodicEvent::testing::setHealthPercentPerPoint(10);
        cellAt(kHospitalCell).treatmentPoints = 5;
        cellAt(kRepairShopCell).treatmentPoints = 5;
    }
    // Infantry at 95 % (the stronger, at level 60), 50 % and 100 %, a tank and artillery at 40 %.
    void addMixedUnits() {
        addUnit(unitOf(Name::UssrInfantry, 11, 60), 95);
        addUnit(unitOf(Name::UssrInfantry, 12, 5), 50);
        addUnit(unitOf(Name::UssrInfantry, 13, 30), 100);
        addUnit(unitOf(Name::T34, 21, 10), 40);
        addUnit(unitOf(Name::Su76, 22, 10), 40);
    }
    PeriodicEventHospitalPopup* openAt(unsigned cell) {
        return open<PeriodicEventHospitalPopup>(Page::Params(cell));
    }
    static std::vector<uint32_t> uids(const PeriodicEventHospitalPopup* popup) {
        std::vector<uint32_t> out;
        for (const auto& row : popup->getStates())
            out.push_back(row->uid);
        return out;
    }
    static float barValue(UIElement* bar) { return bar ? bar->getProp<UIPBar>()->getValue() : -1.0f; }
};

TEST_F(HospitalPopupTest, AutoHealsTheStrongestFirstUpToFullAndSkipsHealthyUnits) {
    addMixedUnits();
    ASSERT_GT(unitOf(Name::UssrInfantry, 91, 60).getPower(), unitOf(Name::UssrInfantry, 92, 5).getPower());
    PeriodicEventHospitalPopup* popup = openAt(kHospitalCell);
    ASSERT_NE(popup, nullptr);
    // Infantry only, the 100 % unit without a card.
    ASSERT_EQ(uids(popup), (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(popup->getStates()[0]->points, 1);
    EXPECT_EQ(popup->getStates()[1]->points, 4);
    EXPECT_EQ(popup->getPoints(), 0u);
    advance(0.5f);
    EXPECT_FLOAT_EQ(barValue(popup->getStates()[0]->healBar), 100.0f) << "the preview stops at 100";
    EXPECT_FLOAT_EQ(barValue(popup->getStates()[1]->healBar), 90.0f);
    EXPECT_FLOAT_EQ(barValue(popup->getStates()[1]->bar), 50.0f) << "the inner bar keeps the current health";
    EXPECT_TRUE(popup->getStates()[1]->minusButton->isVisible());
}

TEST_F(HospitalPopupTest, ARepairShopListsArtilleryAndTanksOnly) {
    addMixedUnits();
    PeriodicEventHospitalPopup* popup = openAt(kRepairShopCell);
    ASSERT_NE(popup, nullptr);
    std::vector<uint32_t> listed = uids(popup);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<uint32_t>{21, 22}));
}

TEST_F(HospitalPopupTest, MinusAndResetGiveThePointsBack) {
    addMixedUnits();
    PeriodicEventHospitalPopup* popup = openAt(kHospitalCell);
    ASSERT_NE(popup, nullptr);
    popup->_removePoint(11);
    popup->_removePoint(11);
    EXPECT_EQ(popup->getStates()[0]->points, 0) << "a row without points gives nothing back";
    EXPECT_EQ(popup->getPoints(), 1u);
    EXPECT_FALSE(popup->getStates()[0]->minusButton->isVisible());
    popup->_reset();
    EXPECT_EQ(popup->getPoints(), 5u);
    EXPECT_EQ(popup->getStates()[1]->points, 0);
}

TEST_F(HospitalPopupTest, LeftOverPointsAskFirstNoKeepsThePopupAndYesTreats) {
    addMixedUnits();
    PeriodicEventHospitalPopup* popup = openAt(kHospitalCell);
    ASSERT_NE(popup, nullptr);
    popup->_removePoint(12);
    popup->_submit(false);
    run(20);
    auto* dialog = dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_COMMON_ATTENTION");
    EXPECT_EQ(std::string(dialog->getParam()->text.data()), "IDS_PERIODIC_EVENT_HOSPITAL_UNUSED_POINTS_TEXT");
    ASSERT_EQ(dialogButtons().size(), 2u);
    tap(dialogButtons()[0]);
    run(30);
    EXPECT_EQ(page_manager::getPopup(0, true), popup) << "No keeps the popup";
    EXPECT_TRUE(game_test::takeActionTexts().empty());
    EXPECT_DOUBLE_EQ(healthOf(12), 50.0);

    popup->_submit(false);
    run(20);
    ASSERT_EQ(dialogButtons().size(), 2u);
    tap(dialogButtons()[1]);
    const std::vector<std::string> actions = game_test::takeActionTexts();
    run(2);
    EXPECT_DOUBLE_EQ(healthOf(11), 100.0) << "capped";
    EXPECT_DOUBLE_EQ(healthOf(12), 80.0);
    EXPECT_EQ(PeriodicEvent::get()->getCurrentCellIndex(), int(kHospitalCell));
    EXPECT_TRUE(cellAt(kHospitalCell).isCompleted);
    EXPECT_EQ(actions,
              std::vector<std::string>{"7.5 position { x: 2 y: 2 } points_by_unit_id { key: 11 value: 1 } "
                                       "points_by_unit_id { key: 12 value: 3 }"});
}

TEST_F(HospitalPopupTest, PointsNoUnitCanTakeAreSubmittedAtOnceAndTheHealPlaysBeforeTheClose) {
    addUnit(unitOf(Name::UssrInfantry, 11, 60), 95);
    ClosedListener listener;
    ASSERT_TRUE(
        PopupPage::show(PeriodicEventHospitalPopup::getPageName(), Page::Params(kHospitalCell), &listener));
    run(30);
    auto* popup = dynamic_cast<PeriodicEventHospitalPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getPoints(), 4u);
    const unsigned freeBefore = UIAffectorsWrapper::getNumFree();
    popup->_submit(false);
    EXPECT_EQ(game_test::takeActionTexts().size(), 1u);
    run(2);
    EXPECT_EQ(page_manager::getPopup(0, true), popup) << "no question, the heal animation runs";
    EXPECT_LT(UIAffectorsWrapper::getNumFree(), freeBefore - 15) << "15 particles and the bars";
    advance(2.0f);
    EXPECT_TRUE(listener.closed.empty()) << "the close waits 2.5 s";
    advance(1.5f);
    ASSERT_EQ(listener.closed, std::vector<std::string>{"PeriodicEventHospitalPopup"});
    EXPECT_EQ(listener.results, std::vector<bool>{true});
}

TEST_F(HospitalPopupTest, NoDamagedUnitStillUsesTheCellAndClosesAtOnceWithTrue) {
    addUnit(unitOf(Name::UssrInfantry, 11, 60), 100);
    ClosedListener listener;
    ASSERT_TRUE(
        PopupPage::show(PeriodicEventHospitalPopup::getPageName(), Page::Params(kHospitalCell), &listener));
    run(30);
    auto* popup = dynamic_cast<PeriodicEventHospitalPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getStates().empty());
    popup->_submit(true);
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"7.5 position { x: 2 y: 2 }"});
    run(30);
    EXPECT_EQ(listener.results, std::vector<bool>{true});
    EXPECT_EQ(PeriodicEvent::get()->getCurrentCellIndex(), int(kHospitalCell));
}

TEST_F(HospitalPopupTest, ClosingDuringTheHealGivesEveryWrapperBack) {
    for (uint32_t uid = 11; uid < 16; ++uid)
        addUnit(unitOf(Name::UssrInfantry, uid, 10 + uid), 10);
    cellAt(kHospitalCell).treatmentPoints = 40;
    PeriodicEventHospitalPopup* popup = openAt(kHospitalCell);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getStates().size(), 5u);
    const unsigned freeOpen = UIAffectorsWrapper::getNumFree();
    popup->_submit(true);
    advance(0.5f);
    EXPECT_LE(UIAffectorsWrapper::getNumFree(), freeOpen - 5 * 15);
    popup->closeImmediately();
    run(3);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), UIAffectorsWrapper::kPoolSize);
}

TEST_F(HospitalPopupTest, ACellItCannotServeIsReportedAndTheEmptyPopupClosesItself) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Fail to ");
    test_support::logs().expectLog("objectType");
    test_support::logs().expectLog("index < level->cells.size()");
    for (unsigned cell : {0u, kEnemyCell, 99u}) {
        SCOPED_TRACE(cell);
        ClosedListener listener;
        ASSERT_TRUE(
            PopupPage::show(PeriodicEventHospitalPopup::getPageName(), Page::Params(cell), &listener));
        run(5);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        EXPECT_EQ(listener.results, std::vector<bool>{false});
    }
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(PopupPage::show(PeriodicEventHospitalPopup::getPageName(), Page::Params(2), nullptr))
        << "a signed index is refused";
}

} // namespace
} // namespace periodic_event_popups_test
