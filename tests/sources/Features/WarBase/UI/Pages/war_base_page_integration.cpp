// The war base page: the on-shown callback and the rewards hint, the tour of
// granted buildings started by event 261 with its skip button, a tour with
// nothing to show, and quest markers on the buildings' views and buttons.
#include "tests/sources/Features/WarBase/UI/Pages/home_screen_fixture.h"
#include "tests/sources/Features/WarBase/View/view_popups.h"

#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

namespace war_base_view_test {
namespace {

TEST_F(WarBasePageTest, ShowsTheMapAndRunsTheCallbackOnceAfterTheHint) {
    ASSERT_NO_FATAL_FAILURE(installRewardsHint());
    enterBase();
    WarBasePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(war_base::ui::building_tool::getMapView(), &page->getMapView());
    EXPECT_TRUE(page->getMapView().isInitialised());
    UIElement* gradient = find(page, "Content.gradient");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getSize().y, 215.0f);
    EXPECT_EQ(gradient->getSize().x, render::get()->getScreenSize().x);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(dialogBeforeShown()) << "the hint opens first";
    runFrames(60);
    EXPECT_EQ(shown(), 1) << "once";
}

TEST_F(WarBasePageTest, APendingTourHoldsTheCallbackAndStartsWhenTheHUDHasShown) {
    ASSERT_NO_FATAL_FAILURE(installRewardsHint());
    enterBase();
    applyUpdate(kHQReward);
    WarBasePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr) << "no hint over a tour";
    EXPECT_TRUE(page->getMapView().isShowcaseActive()) << "started after the HUD slid in";
    EXPECT_TRUE(ui_popup_queue::isPaused());
    EXPECT_FALSE(WarBase::get()->hasShowcaseBuildings()) << "taken";
}

TEST_F(WarBasePageTest, Event261ClosesPopupsAndRunsTheTourBehindItsSkipButton) {
    enterBase();
    WarBasePage* page = open();
    ASSERT_NE(page, nullptr);
    PopupPage::show("PageTestPopup", nullptr);
    runFrames(5);
    ASSERT_NE(page_manager::getPopup(0, true), nullptr);
    applyUpdate(kHQReward);
    event::sendEvent(WarBasePage::kHQRewardApplied);
    runFrames(2);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);
    EXPECT_TRUE(page->getMapView().isShowcaseActive());
    EXPECT_TRUE(running(page, "HideHUD"));
    EXPECT_TRUE(ui_popup_queue::isPaused());
    EXPECT_EQ(page_manager::getCurrentPage(), page) << "the base page stays";

    // A tap on a building goes nowhere while the tour runs.
    RecordingPopup::opened().clear();
    tapThroughPage(page, viewOn(page, 2)->getRootElem());
    EXPECT_EQ(viewOn(page, 2)->getSelectState(), BuildingView::Normal);
    EXPECT_TRUE(RecordingPopup::opened().empty());

    // The skip button: hidden until the start delay (0.25 s), opaque 0.5 s on.
    UIElement* skip = find(page, "Content.StopShowcaseBtn");
    ASSERT_NE(skip, nullptr);
    const UIElement* label = skip->findChild("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->findProp<UIPText>()->getText().data()), "Skip");
    EXPECT_EQ(ui_lib::text::toFontSize(label->findProp<UIPText>()->getFontSize()), Font::Size::S15);
    EXPECT_FALSE(skip->isVisible());
    advance(0.2f);
    EXPECT_FALSE(skip->isVisible());
    advance(0.1f);
    EXPECT_TRUE(skip->isVisible());
    EXPECT_LT(skip->getAlpha(), 1.0f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(skip->getAlpha(), 1.0f);

    // Ending the tour brings the HUD back and lets the popups go on.
    ui_popup_queue::add("PageTestPopup", ui_popup_queue::Priority{1});
    test_support::tap(skip);
    runFrames(2);
    EXPECT_FALSE(page->isShowcasePending());
    EXPECT_EQ(find(page, "Content.StopShowcaseBtn"), nullptr);
    EXPECT_TRUE(running(page, "ShowHUD"));
    EXPECT_FALSE(ui_popup_queue::isPaused());
    EXPECT_NE(page_manager::getPopup(0, true), nullptr) << "the next queued popup";
}

TEST_F(WarBasePageTest, ATourWithNothingToShowLeavesTheHUDAndTheMapWorking) {
    enterBase();
    WarBasePage* page = open();
    ASSERT_NE(page, nullptr);
    applyUpdate(kWarehouseOnly);
    logs().expectLog("view");
    event::sendEvent(WarBasePage::kHQRewardApplied);
    runFrames(30);
    EXPECT_FALSE(page->isShowcasePending());
    EXPECT_FALSE(running(page, "HideHUD"));
    EXPECT_FALSE(ui_popup_queue::isPaused());
    EXPECT_TRUE(find(page, "Content.Shop")->isVisible());
    tapThroughPage(page, viewOn(page, 2)->getRootElem());
    runFrames(2);
    EXPECT_EQ(viewOn(page, 2)->getSelectState(), BuildingView::Selected) << "touches reach the map";
}

TEST_F(WarBasePageTest, QuestMarkersFindTheirBuildingsAndButtons) {
    enterBase(baseWith(R"(
  buildings { id: 3 level: 1 place: 2 building_type: SHOP }
  buildings { id: 4 level: 1 place: 3 building_type: ARSENAL }
  buildings { id: 5 level: 1 place: 4 building_type: RESEARCH_CENTER }
)"));
    WarBasePage* page = open();
    ASSERT_NE(page, nullptr);
    using Type = Building::Type;
    struct Case {
        const char* name;
        int kind;
        uint32_t buttonKind;
        Type ownType;
        unsigned id;
        int tag; // -1: the view's root; 0: its hint
    };
    const Case cases[] = {
        {"type key", 1, 0, Type::Num, 2, -1},        {"id", 2, 0, Type::Num, 2, 0},
        {"shop button", 7, 0, Type::Num, 3, 8},      {"arsenal button", 7, 1, Type::Num, 4, 6},
        {"research button", 7, 2, Type::Num, 5, 8},  {"own button", 7, 6, Type::Shop, 3, 1},
        {"own root", 7, 5, Type::SteelPlant, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_quests_markers::reset();
        if (c.kind == 1)
            ui_quests_markers::addMarker("WarBasePage", "steel_plant", 1, 100);
        else if (c.kind == 2)
            ui_quests_markers::addMarkerForUid("WarBasePage", c.id, 2);
        else
            ui_quests_markers::addMarkerForObject("WarBasePage", {c.buttonKind, 0, uint64_t(c.ownType)}, 100);
        BuildingView* target = viewOn(page, c.id);
        ASSERT_NE(target, nullptr);
        UIElement* elem = c.tag < 0    ? target->getRootElem()
                          : c.tag == 0 ? target->getHintElem()
                                       : target->getButtonElem(c.tag);
        // Buttons are marked only while shown.
        const bool expected = c.tag <= 0 ? elem != nullptr : elem && !elem->isHidden() && elem->isVisible();
        EXPECT_EQ(page->_updateQuestsMarkers(), expected);
        EXPECT_EQ(elem && ui_quests_markers::findHand(elem) != nullptr, expected);
    }

    // A building the base does not know is reported and skipped.
    ui_quests_markers::reset();
    ui_quests_markers::addMarkerForUid("WarBasePage", 99, 2);
    logs().expectLog("building");
    EXPECT_FALSE(page->_updateQuestsMarkers());
}

} // namespace
} // namespace war_base_view_test
