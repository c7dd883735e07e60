// The tutorial's leagues and multiplier popups over the arena screens' stage:
// the current league's button and the common item's start button the lesson
// points at, no campaign-requirement hint, and the multiplier's moment.
#include "sources/Features/Tutorial/UI/SingleArena/SingleArenaPopups_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"
#include "tests/sources/Features/Tutorial/UI/SingleArena/requirement_hints.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <gtest/gtest.h>

namespace single_arena_ui_test {
namespace {

using tutorial_logic::ui::SingleArenaLeaguesPopup_Tutorial;
using tutorial_logic::ui::SingleArenaSelectMultiplierPopup_Tutorial;
using tutorial_test::Steps;

class SingleArenaEntryTutorialTest : public SingleArenaUITest {
protected:
    void SetUp() override {
        SingleArenaUITest::SetUp();
        tutorial_logic::ui::registerSingleArenaPopups();
        recorder.start({24}, 32);
        countRequirementHints();
    }
    void TearDown() override {
        stopCountingRequirementHints();
        PopupPage::closeAllPopups();
        run(2);
        tutorial_test::RecordingSession::stop();
        SingleArenaUITest::TearDown();
    }
    static bool isUnder(const UIElement* elem, const UIElement* ancestor) {
        for (; elem; elem = elem->getParent())
            if (elem == ancestor)
                return true;
        return false;
    }

    tutorial_test::RecordingSession recorder;
};

TEST_F(SingleArenaEntryTutorialTest, TheLeaguesRememberTheCurrentLeaguesButtonAndShowNoRequirementHint) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    recorder.at(24, 2);
    auto* popup = open<SingleArenaLeaguesPopup_Tutorial>();
    ASSERT_NE(popup, nullptr);
    UIElement* attack = popup->getAttackButton();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getName(), "Btn");
    EXPECT_TRUE(isUnder(attack, find(popup, "Screen.Scroller._container.3"))) << "the current league's row";
    EXPECT_EQ(requirementHints(), 0);
}

TEST_F(SingleArenaEntryTutorialTest, LeaguesWithoutThePlayersLeagueRememberNoAttackButton) {
    ArenaState unranked;
    unranked.league = 0;
    ASSERT_NO_FATAL_FAILURE(enter(unranked));
    recorder.at(24, 2);
    auto* popup = open<SingleArenaLeaguesPopup_Tutorial>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(find(popup, "Screen.Scroller._container.1"), nullptr) << "the leagues' rows";
    EXPECT_EQ(popup->getAttackButton(), nullptr);
}

TEST_F(SingleArenaEntryTutorialTest, TheMultiplierChoiceRemembersTheCommonStartAndAsksForItsMoment) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    recorder.at(24, 3);
    auto* popup = open<SingleArenaSelectMultiplierPopup_Tutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(recorder.seen, Steps{"24,4"});
    EXPECT_EQ(popup->getCommonMultiplierButton(), find(popup, "Screen.CommonItem.StartCommonBtn"));
}

} // namespace
} // namespace single_arena_ui_test
