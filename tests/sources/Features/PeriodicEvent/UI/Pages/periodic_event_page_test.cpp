// The periodic event page: the field's geometry and cells, the marker's
// arrows, taps on cells, the marker's drop and move on the fixed-step clock,
// the quest marker's choice and the page's flows.
#include "tests/sources/Features/PeriodicEvent/UI/Pages/periodic_event_page_fixture.h"

#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventHospitalPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventReinforcementsPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "tests/support/game/config_plists.h"

#include <google/protobuf/text_format.h>

#include <algorithm>

namespace periodic_event_page_test {
namespace {

using periodic_event::ui::CellGeometry;
using periodic_event::ui::chooseMarkerTarget;
using periodic_event::ui::MarkerNeighbour;
using T = CellObjectType;

TEST(PeriodicEventGeometry, TheCellPolygonSetsTheStepsAndTooSmallAPolygonNone) {
    const CellGeometry g = CellGeometry::fromPixelSize({131.0f, 74.0f});
    EXPECT_TRUE(g.valid);
    EXPECT_EQ(g.width, 128);
    EXPECT_EQ(g.height, 72);
    EXPECT_EQ(g.columnStep, 96);
    EXPECT_EQ(g.halfStep, 36);
    for (const glm::vec2 size : {glm::vec2(6.0f, 74.0f), glm::vec2(131.0f, 5.0f), glm::vec2(0.0f)})
        EXPECT_FALSE(CellGeometry::fromPixelSize(size).valid) << size.x << " x " << size.y;
    EXPECT_TRUE(CellGeometry::fromPixelSize({7.0f, 6.0f}).valid);
}

TEST(PeriodicEventQuestMarker, TheWeakerNeighbourWinsAndIndexZeroIsMissing) {
    struct Case {
        MarkerNeighbour upper;
        MarkerNeighbour lower;
        int target;
    };
    const Case cases[] = {
        {{true, 4, 500}, {true, 5, 499}, 5}, // lower ≤ upper − 1
        {{true, 4, 500}, {true, 5, 500}, 4}, // equal powers keep the upper
        {{true, 4, 0}, {true, 5, 900}, 5},   // upper without an enemy wraps and yields
        {{false, 0, 0}, {true, 5, 900}, 5},  // no upper
        {{true, 4, 100}, {false, 0, 0}, 4},  // no lower
        {{true, 0, 100}, {true, 5, 900}, 5}, // index 0 counts as missing
        {{true, 4, 100}, {true, 0, 1}, 4},   {{false, 0, 0}, {false, 0, 0}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseMarkerTarget(c.upper, c.lower), c.target)
            << c.upper.cellIndex << "/" << c.upper.power << " " << c.lower.cellIndex << "/" << c.lower.power;
}

TEST(PeriodicEventReach, ColumnsAheadAndTheBandOfRows) {
    PeriodicEvent::testing::create();
    PeriodicEvent::testing::setMission({missionLevel()}, 0, 0, kNow);
    PeriodicEvent* event = PeriodicEvent::get();
    struct Case {
        int32_t from;
        unsigned index;
        unsigned distance;
        bool reachable;
    };
    // Cells: 0 start; 1-3 column 2; 4-5 column 3; 6-8 column 4; 9-10 column 5; 11 boss.
    const Case cases[] = {
        {0, 1, 0, true}, {0, 2, 0, true},  {0, 3, 0, false}, {0, 4, 0, false},  {0, 4, 2, true},
        {0, 5, 2, true}, {0, 6, 2, false}, {0, 0, 2, false}, {1, 4, 1, true},   {1, 5, 1, false},
        {3, 5, 1, true}, {3, 4, 1, false}, {4, 6, 1, true},  {4, 7, 1, true},   {4, 8, 1, false},
        {4, 9, 2, true}, {4, 10, 2, true}, {9, 11, 1, true}, {0, 99, 2, false},
    };
    for (const Case& c : cases) {
        PeriodicEvent::testing::setCurrentCell(c.from);
        EXPECT_EQ(event->canMoveTo(c.index, c.distance), c.reachable)
            << "from " << c.from << " to " << c.index << " within " << c.distance;
    }
    PeriodicEvent::testing::setCurrentCell(1);
    EXPECT_FALSE(event->canMoveTo(4, 0)) << "a cell not completed holds the marker";
    PeriodicEvent::testing::remove();
}

TEST_F(PeriodicEventPageTest, CellsSitInColumnsAndTheSafeAfterTheLast) {
    PeriodicEventPage* page = open();
    ASSERT_NE(page, nullptr);
    const glm::vec2 expected[] = {{56, 0},    {152, -72}, {152, 0},  {152, 72},  {248, -36}, {248, 36},
                                  {344, -72}, {344, 0},   {344, 72}, {440, -36}, {440, 36},  {536, 0}};
    for (int i = 0; i < 12; ++i) {
        UIElement* elem = cell(page, i);
        ASSERT_NE(elem, nullptr) << i;
        EXPECT_EQ(elem->getPos(), expected[i]) << "cell " << i;
        EXPECT_EQ(elem->getTag(), i);
    }
    EXPECT_EQ(cell(page, 12), nullptr);
    ASSERT_NE(at(page, "Field._container.MainLevelReward"), nullptr);
    EXPECT_EQ(at(page, "Field._container.MainLevelReward")->getPos(), glm::vec2(654.0f, -20.0f));
    EXPECT_EQ(at(page, "Field._container._spacer_back")->getPos(), glm::vec2(764.0f, 0.0f));
    EXPECT_NE(at(page, "Field._container.Tile2"), nullptr);
    EXPECT_EQ(at(page, "Field._container.tree_1"), nullptr) << "the first map has no trees";
}

TEST_F(PeriodicEventPageTest, CellsAheadShowTheirObjectsEnemiesOnlyWithinReach) {
    PeriodicEventPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(cell(page, 0, "player"), nullptr) << "the marker on the start";
    EXPECT_EQ(cell(page, 1, "icon")->getPos(), glm::vec2(20.0f, -8.0f));
    EXPECT_EQ(cell(page, 2, "icon")->getPos(), glm::vec2(10.0f, 0.0f));
    EXPECT_EQ(cell(page, 3, "icon")->getPos(), glm::vec2(10.0f, 0.0f));
    // Two columns ahead and reachable: drawn, the mini boss with its skull.
    ASSERT_NE(cell(page, 4, "power"), nullptr);
    EXPECT_EQ(cell(page, 4, "power")->getPos(), glm::vec2(0.0f, 19.0f));
    EXPECT_EQ(cell(page, 4, "power.Square"), nullptr);
    ASSERT_NE(cell(page, 5, "power"), nullptr);
    EXPECT_EQ(cell(page, 5, "power")->getPos(), glm::vec2(-11.0f, 19.0f));
    EXPECT_NE(cell(page, 5, "power.Square.icon_skull"), nullptr);
    // Three columns ahead: empty, no touch area; the boss always shows.
    for (int i : {6, 7, 8, 9, 10}) {
        EXPECT_EQ(cell(page, i, "color"), nullptr) << i;
        EXPECT_EQ(cell(page, i, "touch_area"), nullptr) << i;
    }
    EXPECT_NE(cell(page, 11, "icon"), nullptr);
    EXPECT_NE(cell(page, 11, "power.Square.icon_skull"), nullptr);
}

TEST_F(PeriodicEventPageTest, AnEnemyTwoColumnsAheadButOutOfTheBandStaysEmpty) {
    LevelInfo level = missionLevel();
    level.cells[1].isCompleted = true;
    PeriodicEvent::testing::setMission({level}, 0, 1, kNow + 3600);
    PeriodicEventPage* page = open();
    ASSERT_NE(page, nullptr);
    // From column 2 row 1: column 4 rows 1 and 2 lie in reach, row 3 does not.
    EXPECT_NE(cell(page, 6, "power"), nullptr);
    EXPECT_NE(cell(page, 7, "power"), nullptr);
    EXPECT_EQ(cell(page, 8, "power"), nullptr);
    EXPECT_EQ(cell(page, 8, "touch_area"), nullptr);
    EXPECT_EQ(cell(page, 2, "icon"), nullptr) << "the marker's own column stays empty";
}

TEST_F(PeriodicEventPageTest, TheHudButtonsOpenTheirPopups) {
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    UIElement* units = at(page, "ButtonUnits");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->getPos(), glm::vec2(44.0f, 60.0f));
    EXPECT_EQ(at(page, "ButtonCancel")->getPos(), glm::vec2(44.0f, 60.0f));
    units->sendEvent(units, UIPButton::kType, UIPButton::Click, 0);
    run(3);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventUnitsInventoryPopup"});
}

TEST_F(PeriodicEventPageTest, EveryHudButtonShowsBeforeAnyGainIsTaken) {
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(PeriodicEvent::get()->getGains().size(), 0u);
    for (const char* name : {"ButtonUnits", "ButtonGains", "ButtonReinfs", "ButtonCancel"}) {
        ASSERT_NE(at(page, name), nullptr) << name;
        EXPECT_TRUE(at(page, name)->isVisible()) << name;
    }
    UIElement* gains = at(page, "ButtonGains");
    gains->sendEvent(gains, UIPButton::kType, UIPButton::Click, 0);
    // The list's art loads on its own thread first.
    ASSERT_GE(frames.pumpUntilReal([] { return page_manager::findPopup("PeriodicEventGainsListPopup"); }), 0);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventGainsListPopup"});
}

TEST_F(PeriodicEventPageTest, TheCountdownReadsAcrossOneRowUnderTheTitle) {
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    run(3);
    UIElement* panel = at(page, "TimerPanel");
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> names;
    for (UIElement* child = panel->getFirstChild(); child; child = child->getNext())
        names.push_back(child->getName().data());
    EXPECT_EQ(names, (std::vector<std::string>{"TimerTitle", "Empty", "Image", "Empty", "Text"}));
    const Rect<float> title = at(page, "TimerPanel.TimerTitle")->getScreenRect();
    const Rect<float> icon = at(page, "TimerPanel.Image")->getScreenRect();
    const Rect<float> time = at(page, "TimerPanel.Text")->getScreenRect();
    EXPECT_NEAR(icon.x - (title.x + title.w), 5.0f, 0.5f) << "the title, a gap, then the clock";
    EXPECT_NEAR(time.x - (icon.x + icon.w), 5.0f, 0.5f) << "a gap, then the time left";
    EXPECT_LT(time.y, icon.y + icon.h) << "on one row";
    EXPECT_LT(icon.y, time.y + time.h);
    const Rect<float> whole = panel->getScreenRect();
    EXPECT_NEAR(whole.w, title.w + icon.w + time.w + 10.0f, 0.5f) << "the panel fits its row";
    EXPECT_NEAR(whole.x + whole.w / 2.0f, render::get()->getScreenSize().x / 2.0f, 1.0f) << "centred";
    EXPECT_FALSE(at(page, "TimerPanel.Text")->findProp<UIPText>()->getText().empty());
}

TEST_F(PeriodicEventPageTest, ArrowsPointOnlyWhereTheNextColumnGoes) {
    struct Case {
        std::vector<std::vector<T>> columns;
        int cell;
        bool top;
        bool bottom;
    };
    const Case cases[] = {
        {{{T::Start}, {T::Enemy, T::Enemy, T::Enemy}, {T::Enemy, T::Enemy}, {T::Boss}}, 1, false, true},
        {{{T::Start}, {T::Enemy, T::Enemy, T::Enemy}, {T::Enemy, T::Enemy}, {T::Boss}}, 3, true, false},
        {{{T::Start}, {T::Enemy, T::Enemy, T::Enemy}, {T::Enemy, T::Enemy}, {T::Boss}}, 2, true, true},
        {{{T::Start}, {T::Enemy}, {T::Boss}}, 0, false, true},
        {{{T::Start}, {T::Enemy, T::Enemy}, {T::Boss}}, 0, true, true},
    };
    for (const Case& c : cases) {
        PeriodicEvent::testing::setMission({levelOf(c.columns)}, 0, c.cell, kNow + 3600);
        PeriodicEventPage* page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(cell(page, c.cell, "player"), nullptr) << c.cell;
        EXPECT_EQ(cell(page, c.cell, "arrow_top") != nullptr, c.top) << "cell " << c.cell;
        EXPECT_EQ(cell(page, c.cell, "arrow_bottom") != nullptr, c.bottom) << "cell " << c.cell;
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(PeriodicEventPageTest, TapsOnCells) {
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    page->_onCellClicked(0);
    EXPECT_EQ(lastToast(), "You are here");

    // Through the screen: a reachable hospital, then a reachable enemy.
    test_support::tapOnScreen(cell(page, 2, "touch_area"));
    run(3);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventHospitalPopup"});
    auto* hospital =
        dynamic_cast<periodic_event::ui::PeriodicEventHospitalPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(hospital, nullptr);
    EXPECT_EQ(hospital->getCellIndex(), 2);
    PopupPage::closeAllPopups();
    run(2);

    // From column 2 row 1, the repair shop is no move and the reinforcement
    // opens whatever the reach.
    PeriodicEvent::testing::setCurrentCell(3);
    PeriodicEvent::get()->getCell(3)->isCompleted = true;
    RecordingPopup::opened().clear();
    page->_onCellClicked(1);
    page->_onCellClicked(2);
    run(3);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventReinforcementsPopup"});
    auto* reinforcements =
        dynamic_cast<periodic_event::ui::PeriodicEventReinforcementsPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(reinforcements, nullptr);
    EXPECT_EQ(reinforcements->getCellIndex(), 1u);
    PopupPage::closeAllPopups();
    run(2);
    RecordingPopup::opened().clear();
    page->_onCellClicked(5);
    run(3);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventBriefingPopup"});
}

TEST_F(PeriodicEventPageTest, TheOwnCellAfterTheMissionTellsNothing) {
    LevelInfo last = levelOf({{T::Start}, {T::Boss}});
    PeriodicEvent::testing::setMission({last}, 0, 1, kNow + 3600);
    ASSERT_TRUE(PeriodicEvent::get()->claimLevelReward());
    ASSERT_TRUE(PeriodicEvent::get()->isMissionFinished());
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    const std::string before = lastToast();
    page->_onCellClicked(1);
    EXPECT_EQ(lastToast(), before);
}

TEST_F(PeriodicEventPageTest, TheMarkerDropsAndBounces) {
    PeriodicEventPage* page = open(1);
    ASSERT_NE(page, nullptr);
    UIElement* player = cell(page, 0, "player");
    ASSERT_NE(player, nullptr);
    // The marker's place is (0, 0) in its cell; sampled once a frame from
    // the frame that shows it lifted by 100.
    std::vector<float> ys;
    for (int i = 0; i < 60; ++i) {
        ys.push_back(player->getPos().y);
        run(1);
    }
    const auto lifted = std::find_if(ys.begin(), ys.end(), [](float y) { return y <= -95.0f; });
    ASSERT_NE(lifted, ys.end());
    const auto landed = std::find_if(lifted, ys.end(), [](float y) { return y > -0.5f; });
    ASSERT_NE(landed, ys.end());
    EXPECT_NEAR(float(landed - lifted) / 60.0f, 0.3f, 0.05f) << "lands 0.3 s after the start";
    // Up 30 over 0.09 s and back, then up 10 over 0.03 s and back.
    const float first = *std::min_element(landed, std::min(landed + 11, ys.end()));
    const float second = *std::min_element(std::min(landed + 11, ys.end()), std::min(landed + 15, ys.end()));
    EXPECT_NEAR(first, -30.0f, 3.0f);
    EXPECT_NEAR(second, -10.0f, 3.0f);
    EXPECT_EQ(ys.back(), 0.0f);
}

TEST_F(PeriodicEventPageTest, AHospitalClosingWithTrueMovesTheMarkerAndRebuildsTheField) {
    PeriodicEventPage* page = open(90);
    ASSERT_NE(page, nullptr);
    page->_onCellClicked(2);
    run(3);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventHospitalPopup"});
    PeriodicEvent::testing::setCurrentCell(2);
    closeTopPopup(Page::Params(true));
    EXPECT_EQ(page->getTargetCell(), 2);
    EXPECT_EQ(page->getShownCell(), 0);
    UIElement* player = cell(page, 0, "player");
    ASSERT_NE(player, nullptr);
    const glm::vec2 start = player->getPos();
    advance(0.3f);
    EXPECT_EQ(player->getPos(), start) << "the move waits 0.5 s";
    advance(0.5f);
    EXPECT_LT(player->getPos().y, start.y - 10.0f) << "lifted";
    advance(1.5f);
    ASSERT_NE(cell(page, 2, "player"), nullptr) << "the field rebuilt with the marker on the target";
    EXPECT_EQ(cell(page, 0, "player"), nullptr);
    EXPECT_EQ(page->getShownCell(), 2);
    EXPECT_EQ(cell(page, 2, "player")->getFadeAlpha(), 1.0f) << "the drop comes without a fade";
}

TEST_F(PeriodicEventPageTest, APopupClosingWithoutTrueMovesNothing) {
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    for (const Page::Params& result : {Page::Params(false), Page::Params(3u)}) {
        page->_onCellClicked(2);
        run(3);
        closeTopPopup(result);
        EXPECT_EQ(page->getTargetCell(), -1);
    }
}

TEST_F(PeriodicEventPageTest, TimeOverOnOpeningShowsTheNoticeAndNoDrop) {
    PeriodicEvent::testing::setMission({missionLevel()}, 0, 0, kNow - 10);
    PeriodicEvent::testing::setTimeOver(true);
    PeriodicEventPage* page = open(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(timeOverDialogs(), 1u);
    UIElement* player = cell(page, 0, "player");
    ASSERT_NE(player, nullptr);
    const glm::vec2 rest = player->getPos();
    advance(0.2f);
    EXPECT_EQ(player->getPos(), rest);
}

TEST_F(PeriodicEventPageTest, GainsWaitingOpenTheirPopupAndHoldTheDrop) {
    LevelInfo level = missionLevel();
    proto_vantor::event::Gain offered;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "gain_bonus_type: PARAMETERS parameter: HP gain_purpose: ALL gain_tier: RARE", &offered));
    gameAPI::Gain gain;
    ASSERT_TRUE(gain.load(offered));
    level.cells[4].enemyInfo.gains.add(gain);
    PeriodicEvent::testing::setMission({level}, 0, 4, kNow + 3600);
    PeriodicEventPage* page = open(3);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventSelectGainPopup"});
    UIElement* player = cell(page, 4, "player");
    ASSERT_NE(player, nullptr);
    const glm::vec2 held = player->getPos();
    advance(0.5f);
    EXPECT_EQ(player->getPos(), held) << "queue 22 is paused";
    closeTopPopup(Page::Params(false));
    advance(1.0f);
    EXPECT_GT(player->getPos().y, held.y + 50.0f) << "the drop plays once the popup closed";
}

TEST_F(PeriodicEventPageTest, TheLastLevelsClaimTitlesThePassedMissionThenTheOutro) {
    PeriodicEvent::testing::setMission({levelOf({{T::Start}, {T::Boss}})}, 0, 1, kNow + 3600);
    PeriodicEventPage* page = open(120);
    ASSERT_NE(page, nullptr);
    UIElement* safe = at(page, "Field._container.MainLevelReward.SafeReward");
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(safe->isVisible()) << "revealed after the drop";
    safe->sendEvent(safe, UIPButton::kType, UIPButton::Click, 0);
    run(3);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"RewardPopup"});
    ASSERT_TRUE(RecordingPopup::opened()[0].params.holds<gameAPI::Reward>());
    EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<gameAPI::Reward>().getItems().size(), 1u);
    EXPECT_TRUE(PeriodicEvent::get()->isMissionFinished());
    closeTopPopup(Page::Params());
    const UIPLocalizable* title = at(page, "top_bar.Title")->findProp<UIPLocalizable>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getKey(), "IDS_PERIODIC_EVENT_MAP_TITLE_PASSED");
    EXPECT_EQ(openedNames(), (std::vector<std::string>{"RewardPopup", "PeriodicEventOutroPopup"}));
    closeTopPopup(Page::Params());
    EXPECT_EQ(pagesAskedFor(), std::vector<std::string>{"PeriodicEventMapPage"});
}

TEST_F(PeriodicEventPageTest, AClaimWithALevelAheadBuildsItsFieldWhenTheRewardPopupCloses) {
    PeriodicEvent::testing::setMission({levelOf({{T::Start}, {T::Boss}}), missionLevel(), missionLevel()}, 0,
                                       1, kNow + 3600);
    PeriodicEventPage* page = open(120);
    ASSERT_NE(page, nullptr);
    UIElement* safe = at(page, "Field._container.MainLevelReward.SafeReward");
    ASSERT_NE(safe, nullptr);
    safe->sendEvent(safe, UIPButton::kType, UIPButton::Click, 0);
    run(3);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"RewardPopup"});
    EXPECT_EQ(PeriodicEvent::get()->getLevel(), 1);
    EXPECT_EQ(cell(page, 11), nullptr) << "the old field stays until the popup closes";
    closeTopPopup(Page::Params());
    const UIPLocalizable* title = at(page, "top_bar.Title")->findProp<UIPLocalizable>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getKey(), "IDS_PERIODIC_EVENT_MAP_TITLE");
    EXPECT_NE(cell(page, 11), nullptr);
    EXPECT_NE(cell(page, 0, "player"), nullptr);
    EXPECT_NE(at(page, "Field._container.tree_2"), nullptr) << "the second map's trees";
    EXPECT_EQ(at(page, "Field._container.tree_3"), nullptr);
    EXPECT_EQ(openedNames(), (std::vector<std::string>{"RewardPopup", "PeriodicEventOutroPopup"}));
    closeTopPopup(Page::Params());
    EXPECT_TRUE(pagesAskedFor().empty()) << "the mission goes on";
}

TEST_F(PeriodicEventPageTest, TheQuestMarkerPointsAtTheNextStep) {
    ui_quests_markers::addMarker(PeriodicEventPage::getPageName(), "", PeriodicEventPage::kQuestMarkerKind,
                                 100);
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    // Column 2 grows from 1 to 3 cells: rows 1 and 2 are the neighbours, and
    // the upper one, without an enemy, yields to the lower.
    EXPECT_NE(ui_quests_markers::findHand(cell(page, 2)), nullptr);
    EXPECT_EQ(ui_quests_markers::findHand(cell(page, 1)), nullptr);
}

TEST_F(PeriodicEventPageTest, TheMissionsEndLeadsByItsKind) {
    PeriodicEventPage* page = open(3);
    ASSERT_NE(page, nullptr);
    // No mission runs any more: the way into the event leads to its map.
    PeriodicEvent::testing::setMissions(0, 2, {});
    for (uintptr_t kind : {uintptr_t(0), uintptr_t(1)})
        event::sendEvent(PeriodicEvent::kMissionFinishedEvent, reinterpret_cast<void*>(kind));
    run(3);
    EXPECT_EQ(timeOverDialogs(), 1u);
    EXPECT_TRUE(pagesAskedFor().empty());
    // The time-over dialog's OK leads into the event.
    std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->sendEvent(buttons[0], UIPButton::kType, UIPButton::Click, 0);
    run(30);
    EXPECT_EQ(timeOverDialogs(), 0u);
    EXPECT_EQ(pagesAskedFor(), std::vector<std::string>{"PeriodicEventMapPage"});

    event::sendEvent(PeriodicEvent::kMissionFinishedEvent, reinterpret_cast<void*>(uintptr_t(2)));
    run(3);
    EXPECT_EQ(pagesAskedFor(), (std::vector<std::string>{"PeriodicEventMapPage", "PeriodicEventMapPage"}));
}

TEST_F(PeriodicEventPageTest, CancellingStopsTheMissionAndGoesToTheMap) {
    PeriodicEventPage* page = open(30);
    ASSERT_NE(page, nullptr);
    page->_cancelMission();
    run(3);
    std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->sendEvent(buttons[0], UIPButton::kType, UIPButton::Click, 0);
    run(3);
    EXPECT_FALSE(PeriodicEvent::get()->stopMission()) << "stopped once";
    // Towards the event's map page, whose packs are asked for first here.
    const std::vector<Opened>& opened = RecordingPopup::opened();
    ASSERT_FALSE(opened.empty());
    ASSERT_TRUE(opened.back().params.holds<downloader::ui::DownloadPopupLogic::Param>());
    EXPECT_EQ(std::string(
                  opened.back().params.getValue<downloader::ui::DownloadPopupLogic::Param>().nextPage.data()),
              "PeriodicEventMapPage");
}

TEST_F(PeriodicEventPageTest, LeavingQueuesTheModeChoiceAndBackWaitsForInput) {
    PeriodicEventPage* page = open(90);
    ASSERT_NE(page, nullptr);
    // Input held (as during a tutorial step or an effect) holds the back button.
    page->setInputBlocked(true);
    page->onBackButtonPressed();
    EXPECT_TRUE(ui_popup_queue::getEntries().empty());
    EXPECT_STREQ(page_manager::getPageToGoName(), "");
    page->setInputBlocked(false);
    page->onBackButtonPressed();
    ASSERT_EQ(ui_popup_queue::getEntries().size(), 1u);
    EXPECT_EQ(ui_popup_queue::getEntries()[0].name, "ChooseGameModePopup");
    EXPECT_EQ(int(ui_popup_queue::getEntries()[0].priority), 1);
    EXPECT_TRUE(page->_isFading()) << "towards the mode map";
}

TEST_F(PeriodicEventPageTest, TheHudComesInStaggeredAndNoBadgeWithoutAMultiplier) {
    PeriodicEventPage* page = open(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(at(page, "Multiplier"), nullptr);
    UIElement* units = at(page, "ButtonUnits");
    UIElement* timer = at(page, "TimerPanel");
    ASSERT_NE(units, nullptr);
    ASSERT_NE(timer, nullptr);
    advance(0.32f);
    EXPECT_GT(units->getFadeAlpha(), 0.0f) << "the buttons from 0.3 s";
    EXPECT_EQ(timer->getFadeAlpha(), 0.0f) << "the timer from 0.4 s";
    advance(0.1f);
    EXPECT_GT(timer->getFadeAlpha(), 0.0f);
}

TEST_F(PeriodicEventPageTest, AMultiplierItemShowsItsBadge) {
    PeriodicEvent::testing::setMultiplier(gameAPI::resource::Type::EventMultiplierRare, 3);
    PeriodicEventPage* page = open(60);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(at(page, "Multiplier"), nullptr);
    EXPECT_EQ(at(page, "Multiplier")->getPos(), glm::vec2(42.0f, 103.0f));
    const UIPText* text = at(page, "Multiplier.Text")->findProp<UIPText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "x3");
}

TEST_F(PeriodicEventPageTest, OpeningMarksTheEventSeenAndHintsItsCampaignRewardsOncePerDay) {
    // Between the hint's two campaign points, with rewards to hint at.
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        36, "<key>campaign_requirement_hint_min</key><dict><key>stage</key><string>tutorial_1</string>"
            "<key>mission</key><integer>0</integer></dict>"
            "<key>campaign_requirement_hint_max</key><dict><key>stage</key><string>france</string>"
            "<key>mission</key><integer>9</integer></dict>"
            "<key>PeriodicEvent</key><dict><key>rewards</key><array><dict><key>reward_type</key>"
            "<string>resource</string><key>resource_info</key><dict><key>resource_type</key>"
            "<string>gold</string><key>count</key><integer>50</integer></dict></dict></array></dict>"));
    game_test::FakeCampaign::get()->setProgress(0, 2);
    const auto hintTitle = [] {
        auto* dialog = dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true));
        return dialog && dialog->getParam() ? std::string(dialog->getParam()->title.data()) : "<none>";
    };
    ASSERT_FALSE(PeriodicEvent::get()->isUpdateSeen());
    ASSERT_NE(open(5), nullptr);
    EXPECT_TRUE(PeriodicEvent::get()->isUpdateSeen());
    EXPECT_EQ(hintTitle(), "IDS_MODE_MAP_BUILDING_PORT");
    PopupPage::closeAllPopups();
    ASSERT_NE(open(5), nullptr);
    EXPECT_EQ(hintTitle(), "<none>") << "once a server day";
}

TEST_F(PeriodicEventPageTest, ASecondPageKeepsTheQueueItDidNotMake) {
    ASSERT_TRUE(
        vary::createQueue(PeriodicEventPage::kAnimQueue, {64, 0.01f, 0.05f, "VARY_UI_EFFECTS_ADD_QUEUE"}));
    test_support::logs().expectLog("!vary::hasQueue(VARY_PERIODIC_EVENT_ANIM_QUEUE)");
    open(3);
    page_manager::shutdown();
    page_manager::init();
    EXPECT_TRUE(vary::hasQueue(PeriodicEventPage::kAnimQueue));
    vary::removeQueue(PeriodicEventPage::kAnimQueue);
    open(3);
    page_manager::shutdown();
    page_manager::init();
    EXPECT_FALSE(vary::hasQueue(PeriodicEventPage::kAnimQueue));
}

} // namespace
} // namespace periodic_event_page_test
