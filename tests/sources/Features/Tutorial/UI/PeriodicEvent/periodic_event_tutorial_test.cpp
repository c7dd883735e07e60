// The tutorial's periodic event pages over the map's and the event page's
// fixtures: the moments the event lesson asks for as the map, the multiplier
// choice and the field open, the elements its script points at, and the
// event page's own last moments.
#include "sources/Features/Tutorial/UI/PeriodicEvent/PeriodicEvent_Tutorial.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/PeriodicEvent/UI/Pages/periodic_event_map_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_action_performer.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace periodic_event_map_test {
namespace {

using periodic_event_page_test::kNow;
using periodic_event_page_test::LevelInfo;
using periodic_event_page_test::missionLevel;
using tutorial_logic::ui::PeriodicEventChooseMultiplierPopup_Tutorial;
using tutorial_logic::ui::PeriodicEventMapPage_Tutorial;
using tutorial_logic::ui::PeriodicEventPage_Tutorial;
using tutorial_logic::ui::scripts::Operation;
using tutorial_logic::ui::scripts::OpKind;
using tutorial_test::Steps;

constexpr int kLesson = 22;
constexpr int kNoStep = 27;
constexpr int kEventKind = 1;

// Keeps every operation handed to it.
class OperationRecorder : public tutorial_logic::ui::scripts::Performer {
public:
    bool perform(const Operation& operation) override {
        seen.push_back(operation);
        return true;
    }
    std::vector<Operation> seen;
};

class PeriodicEventTutorialTest : public PeriodicEventMapTest {
protected:
    void SetUp() override {
        PeriodicEventMapTest::SetUp();
        tutorial_logic::ui::registerPeriodicEventPages();
        recorder.start({22}, 32);
        tutorial().setCompleted(false);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        PeriodicEventMapTest::TearDown();
    }
    static tutorial_logic::api::TutorialLogic& tutorial() {
        return tutorial_test::RecordingSession::tutorial();
    }
    template <class T> T* goTo(const char* name) {
        page_manager::gotoPage(BlankPage::getPageName(), Page::Params());
        run(2);
        page_manager::gotoPage(name, Page::Params());
        run(3);
        return dynamic_cast<T*>(page_manager::getCurrentPage());
    }

    tutorial_test::RecordingSession recorder;
};

TEST_F(PeriodicEventTutorialTest, TheMapAsksForItsMomentsAndPointsAtTheCurrentOperation) {
    PeriodicEvent::testing::setMissions(2, 3, {});
    for (const int global : {kNoStep, kLesson}) {
        recorder.at(global, 0);
        auto* map = goTo<PeriodicEventMapPage_Tutorial>(PeriodicEventMapPage_Tutorial::getPageName());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getCurrentOperation(), onMap(map, operation(2)));
        map->_onSelectOperation(3);
        run(2);
        EXPECT_EQ(recorder.seen, global == kLesson ? (Steps{"22,1", "22,3"}) : Steps{}) << global;
    }
}

TEST_F(PeriodicEventTutorialTest, TheMultiplierChoiceAsksForItsMomentAtTheEndOfItsOpening) {
    recorder.at(kLesson, 3);
    ASSERT_TRUE(PopupPage::show(PeriodicEventChooseMultiplierPopup_Tutorial::getPageName(), Page::Params(3u),
                                nullptr));
    auto* popup = dynamic_cast<PeriodicEventChooseMultiplierPopup_Tutorial*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    EXPECT_GE(frames.pumpUntil([this] { return !recorder.seen.empty(); }, 300), 0);
    EXPECT_EQ(recorder.seen, Steps{"22,4"});
    ASSERT_NE(popup->getStartButton(), nullptr);
    EXPECT_EQ(popup->getStartButton(),
              popup->getRoot()->getChildByPath("Screen.ItemWithoutMultiplier.StartBtn"));
}

TEST_F(PeriodicEventTutorialTest, TheFieldAsksForItsMomentOnlyWithNothingPending) {
    recorder.at(kLesson, 4);
    ASSERT_NE(goTo<PeriodicEventPage_Tutorial>(PeriodicEventPage_Tutorial::getPageName()), nullptr);
    EXPECT_EQ(recorder.seen, Steps{"22,5"});

    LevelInfo level = missionLevel();
    proto_vantor::event::Gain offered;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "gain_bonus_type: PARAMETERS parameter: HP gain_purpose: ALL gain_tier: RARE", &offered));
    gameAPI::Gain gain;
    ASSERT_TRUE(gain.load(offered));
    level.cells[4].enemyInfo.gains.add(gain);
    PeriodicEvent::testing::setMission({level}, 0, 4, kNow + 3600);
    recorder.at(kLesson, 4);
    ASSERT_NE(goTo<PeriodicEventPage_Tutorial>(PeriodicEventPage_Tutorial::getPageName()), nullptr);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(openedNames(), std::vector<std::string>{"PeriodicEventSelectGainPopup"}) << "the base's choice";
}

TEST_F(PeriodicEventTutorialTest, TheEventPageRunsTheLessonsLastMoments) {
    OperationRecorder operations;
    tutorial_logic::ui::scripts::setPerformer(&operations);
    recorder.at(kNoStep, 0);
    auto* page = goTo<PeriodicEventPage_Tutorial>(PeriodicEventPage_Tutorial::getPageName());
    ASSERT_NE(page, nullptr);
    for (const uint32_t other : {0u, 4u, 8u})
        EXPECT_FALSE(page->execStep(other)) << other;
    EXPECT_TRUE(operations.seen.empty());

    ASSERT_TRUE(page->execStep(5));
    ASSERT_EQ(operations.seen.size(), 1u);
    EXPECT_EQ(operations.seen[0].kind, OpKind::Dialog);
    EXPECT_EQ(operations.seen[0].target, "IDS_TUTORIAL_PERIODIC_EVENT_HELPER_1");
    EXPECT_EQ(operations.seen[0].speaker, 2u);
    EXPECT_EQ(operations.seen[0].next, (tutorial_logic::ui::steps::StepInfo{kLesson, 6}));
    EXPECT_TRUE(operations.seen[0].shade);
    EXPECT_EQ(operations.seen[0].align, int(tutorial_logic::ui::lib::BoyAlign::Right));

    // The player's cell centred at (400, 300) of the 1024 × 768 screen.
    ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(1024.0f, 768.0f));
    UIElement* current = page->getCurrentCell();
    ASSERT_EQ(current, cell(page, PeriodicEvent::get()->getCurrentCellIndex()));
    current->setPos(current->getPos() + glm::vec2(400.0f, 300.0f) - current->getAbsCenter());
    run(1);
    ASSERT_EQ(current->getAbsCenter(), glm::vec2(400.0f, 300.0f));
    operations.seen.clear();
    ASSERT_TRUE(page->execStep(6));
    ASSERT_EQ(operations.seen.size(), 2u);
    EXPECT_EQ(operations.seen[0].target, "IDS_TUTORIAL_PERIODIC_EVENT_HELPER_2");
    EXPECT_EQ(operations.seen[0].next, (tutorial_logic::ui::steps::StepInfo{kLesson, 7}));
    EXPECT_FALSE(operations.seen[0].shade);
    EXPECT_EQ(operations.seen[0].align, int(tutorial_logic::ui::lib::BoyAlign::Right));
    EXPECT_EQ(operations.seen[1].kind, OpKind::Circle);
    EXPECT_EQ(operations.seen[1].centre, glm::vec2(38.0f, -84.0f));
    EXPECT_EQ(operations.seen[1].size, glm::vec2(300.0f, 300.0f));

    // Without the cell the helper still shows.
    current->destroy();
    operations.seen.clear();
    test_support::logs().expectLog("elem");
    EXPECT_TRUE(page->execStep(6));
    ASSERT_EQ(operations.seen.size(), 1u);
    EXPECT_EQ(operations.seen[0].kind, OpKind::Dialog);
}

TEST_F(PeriodicEventTutorialTest, TheLastMomentEndsTheLessonAndBringsTheQuestMarkersBack) {
    tutorial().setGlobalStep(3);
    tutorial_logic::ui::steps::startMiniTutorial(tutorial_logic::api::MiniTutorialType::PeriodicEvent);
    ASSERT_EQ(tutorial_logic::ui::steps::getGlobalStep(), kLesson);
    auto* page = goTo<PeriodicEventPage_Tutorial>(PeriodicEventPage_Tutorial::getPageName());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->_updateQuestsMarkers()) << "no markers during the lesson";
    ASSERT_TRUE(page->execStep(7));
    EXPECT_TRUE(tutorial().isMiniTutorialCompleted(kEventKind));
    EXPECT_EQ(tutorial_logic::ui::steps::getGlobalStep(), 3) << "the main lesson resumes";
    EXPECT_EQ(page->_updateQuestsMarkers(),
              page->periodic_event::ui::PeriodicEventPage::_updateQuestsMarkers());
}

// The lesson's own rows over the real pages: the map's moment points at the
// current operation with its circle, and the field's moments go to the event
// page, which must be open.
TEST_F(PeriodicEventTutorialTest, TheLessonsRowsPointAtTheOperationAndHandTheFieldToTheEventPage) {
    tutorial_logic::ui::scripts::setRows(tutorial_logic::ui::scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    tutorial_logic::ui::scripts::setPerformer(&performer);
    PeriodicEvent::testing::setMissions(2, 3, {});
    recorder.at(kLesson, 1);
    ASSERT_NE(goTo<PeriodicEventMapPage_Tutorial>(PeriodicEventMapPage_Tutorial::getPageName()), nullptr);
    EXPECT_TRUE(tutorial_logic::ui::steps::step({kLesson, 2}));
    const std::string marker = "periodicEventMap.operation";
    EXPECT_EQ(performer.seen, (Steps{marker, marker, "periodicEventMap.circle", "", marker}));
    EXPECT_NE(tutorial_logic::ui::steps::getHighlighted(), nullptr);

    recorder.at(kLesson, 4);
    performer.seen.clear();
    ASSERT_NE(goTo<PeriodicEventPage_Tutorial>(PeriodicEventPage_Tutorial::getPageName()), nullptr);
    EXPECT_EQ(performer.seen, (Steps{"periodicEvent.pageScript", "IDS_TUTORIAL_PERIODIC_EVENT_HELPER_1"}))
        << "the field's first moment, as the page asks for it";

    // Without the event page the moment cannot run.
    ASSERT_NE(goTo<PeriodicEventMapPage_Tutorial>(PeriodicEventMapPage_Tutorial::getPageName()), nullptr);
    performer.seen.clear();
    const tutorial_logic::ui::scripts::Row* row =
        tutorial_logic::ui::scripts::find(kLesson, tutorial_logic::api::GameplayType::KRU, 6);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(tutorial_logic::ui::scripts::perform(row->operations));
    EXPECT_EQ(performer.seen, Steps{"periodicEvent.pageScript"});
}

} // namespace
} // namespace periodic_event_map_test
