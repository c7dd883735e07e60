// The tutorial's opponent search over the search popup's stage: its moment
// when it shows, the tournament's mark and paused clock after a successful
// start, and the road of a refused start, which hides no way out: it ends on
// the mode map with nothing marked.
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/SingleArena/SingleArenaPopups_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_search_popup_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_action_performer.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace single_arena_ui_test {
namespace {

using tutorial_logic::ui::SingleArenaSearchOpponentsPopup_Tutorial;
using tutorial_test::Steps;

class SearchTutorialTest : public ArenaBattleTest {
protected:
    void SetUp() override {
        ArenaBattleTest::SetUp();
        tutorial_logic::ui::registerSingleArenaPopups();
        recorder.start({24}, 32);
        single_arena::ui::SingleArenaMainPopup::setTutorialMark(false);
        tutorial_logic::api::TutorialLogic::get()->setGlobalStep(24);
        tutorial_logic::api::TutorialLogic::get()->setLocalStep(6);
        configure("");
    }
    void TearDown() override {
        single_arena::ui::SingleArenaMainPopup::setTutorialMark(false);
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        ArenaBattleTest::TearDown();
    }
    SingleArenaSearchOpponentsPopup_Tutorial* openSearch() {
        auto* popup = showFor<SingleArenaSearchOpponentsPopup_Tutorial>(Page::Params(), 1);
        for (int frame = 0; popup && popup->isSearching() && frame < 240; ++frame)
            run(1);
        return popup;
    }

    tutorial_test::RecordingSession recorder;
};

TEST_F(SearchTutorialTest, ASuccessfulStartMarksTheTournamentForTheLessonAndStopsItsClock) {
    ASSERT_NO_FATAL_FAILURE(fromArenaBattle());
    SingleArenaSearchOpponentsPopup_Tutorial* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(recorder.seen, Steps{"24,7"});
    ASSERT_NE(popup->getCancelButton(), nullptr);
    const GSProtocol::RequestHandle start = started(kStartPath);
    ASSERT_NE(start, GS_HANDLE_INVALID);
    proto_vantor::StartSingleArenaResponse response;
    response.mutable_single_arena()->set_is_active(true);
    response.mutable_single_arena()->set_arena_type(proto_vantor::COMMON_ARENA);
    response.mutable_single_arena()->set_arena_round(1);
    answer(start, response);
    run(2);
    EXPECT_TRUE(single_arena::ui::SingleArenaMainPopup::getTutorialMark());
    single_arena::api::SingleArenaTournament& tournament = arena().getArenaTournament();
    const int64_t left = tournament.getSelectEnemyTimeLeft();
    GSProtocol::testing::setServerTime(kNow + 10);
    EXPECT_EQ(tournament.getSelectEnemyTimeLeft(), left) << "paused";
    tournament.resume();
    EXPECT_EQ(pageAfterRefresh(), "ModeMapPage");
}

// The lesson's own row hides the search's cancel button as the search opens.
TEST_F(SearchTutorialTest, TheLessonsRowHidesTheCancelButtonOfTheSearch) {
    tutorial_logic::ui::scripts::setRows(tutorial_logic::ui::scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    tutorial_logic::ui::scripts::setPerformer(&performer);
    ASSERT_NO_FATAL_FAILURE(fromArenaBattle());
    SingleArenaSearchOpponentsPopup_Tutorial* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(performer.seen, Steps{"singleArenaSearch.hideCancel"});
    ASSERT_NE(popup->getCancelButton(), nullptr);
    EXPECT_FALSE(popup->getCancelButton()->isVisible());
}

TEST_F(SearchTutorialTest, ARefusedStartEndsOnTheModeMapWithNothingMarked) {
    PlayerProfile::get().setResourceAmount({ResourceType::CommonSingleArenaTicket, 0});
    ASSERT_NO_FATAL_FAILURE(fromArenaBattle());
    test_support::logs().expectLog(
        test_support::checkReport("!\"Fail to \" \"canStartArena(type)\"\" !!!\""));
    test_support::logs().expectLog(test_support::checkReport("successful"));
    ASSERT_NE(openSearch(), nullptr);
    EXPECT_FALSE(single_arena::ui::SingleArenaMainPopup::getTutorialMark());
    EXPECT_EQ(pageAfterRefresh(), "ModeMapPage");
    EXPECT_EQ(page_manager::getPopupsCount(), 0u) << "no popup left to block the map";
}

} // namespace
} // namespace single_arena_ui_test
