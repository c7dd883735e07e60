// The tutorial's single-arena popups over the tournament screens' running
// field: the weakest opponent's row the lesson points at, the lesson's
// moments as the tournament and the choice of an opponent appear, its end on
// the attack, and the tournament's clock that a successful search stops and
// the attack or leaving starts again.
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Features/Tutorial/UI/SingleArena/SingleArenaPopups_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"
#include "tests/sources/Features/Tutorial/UI/SingleArena/requirement_hints.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <gtest/gtest.h>

#include <string>

namespace single_arena_ui_test {
namespace {

using tutorial_logic::ui::SingleArenaChooseOpponentPopup_Tutorial;
using tutorial_logic::ui::SingleArenaMainPopup_Tutorial;
using tutorial_test::Steps;

constexpr int kArenaLesson = 24;
constexpr int kNoStep = 27;
constexpr int kArenaKind = 3;

// The choice of an opponent, whose attack the test presses.
class AttackingChoice : public SingleArenaChooseOpponentPopup_Tutorial {
public:
    static const char* getPageName() { return "AttackingChoiceOfOpponent"; }
    void attack() { _attack(); }
};
PopupCreator<AttackingChoice> gAttackingChoice{AttackingChoice::getPageName(),
                                               PopupPage::CreationParam{0, 0}};

class SingleArenaTutorialTest : public TournamentScreensTest {
protected:
    void SetUp() override {
        TournamentScreensTest::SetUp();
        tutorial_logic::ui::registerSingleArenaPopups();
        recorder.start({24}, 32);
        single_arena::ui::SingleArenaMainPopup::setTutorialMark(false);
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        tutorial_test::RecordingSession::stop();
        single_arena::ui::SingleArenaMainPopup::setTutorialMark(false);
        TournamentScreensTest::TearDown();
    }
    static tutorial_logic::api::TutorialLogic& tutorial() {
        return tutorial_test::RecordingSession::tutorial();
    }
    // The lesson started from the main lesson's step 3.
    void startLesson() {
        tutorial().setCompleted(false);
        tutorial().setGlobalStep(3);
        tutorial_logic::ui::steps::startMiniTutorial(tutorial_logic::api::MiniTutorialType::SingleArena);
        recorder.seen.clear();
    }
    static UIElement* at(const PopupPage* popup, const std::string& path) {
        return popup->getRoot()->getChildByPath(path.c_str());
    }
    uint32_t firstEnemy() const { return own() == 0 ? 1u : 0u; }
    // The paused seconds a resume adds to the round's start.
    void waitPaused(int64_t seconds) { GSProtocol::testing::setServerTime(kNow + seconds); }

    tutorial_test::RecordingSession recorder;
};

TEST_F(SingleArenaTutorialTest, TheTournamentRemembersTheWeakestOpponentsRowAndAsksForItsMoment) {
    recorder.at(kArenaLesson, 7);
    single_arena::ui::SingleArenaMainPopup::setTutorialMark(true);
    auto* popup = open<SingleArenaMainPopup_Tutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(recorder.seen, Steps{"24,8"});
    EXPECT_FALSE(single_arena::ui::SingleArenaMainPopup::getTutorialMark());

    UIElement* weakest = popup->getWeakestOpponentItem();
    ASSERT_NE(weakest, nullptr);
    uint32_t chosen = 0;
    for (uint32_t index = 0; index < tournament->getPlayersCount(); ++index)
        if (at(popup, item(index)) == weakest)
            chosen = index;
    const single_arena::api::SingleArenaPlayer& player = tournament->getPlayer(int(chosen));
    EXPECT_FALSE(player.isOwn());
    for (uint32_t index = 0; index < tournament->getPlayersCount(); ++index) {
        const single_arena::api::SingleArenaPlayer& other = tournament->getPlayer(int(index));
        if (index == chosen || other.isOwn() || !at(popup, item(index)))
            continue;
        if (index < chosen)
            EXPECT_GT(other.getPower(), player.getPower()) << "an earlier row of equal power wins: " << index;
        else
            EXPECT_GE(other.getPower(), player.getPower()) << index;
    }
}

TEST_F(SingleArenaTutorialTest, OutsideTheLessonTheTournamentAsksForNothingAndKeepsTheMarkClear) {
    recorder.at(kNoStep, 0);
    ASSERT_NE(open<SingleArenaMainPopup_Tutorial>(), nullptr);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_FALSE(single_arena::ui::SingleArenaMainPopup::getTutorialMark());
}

TEST_F(SingleArenaTutorialTest, OnlyTheGamesOwnTournamentShowsTheCampaignRequirementHint) {
    countRequirementHints();
    recorder.at(kNoStep, 0);
    ASSERT_NE(open<SingleArenaMainPopup_Tutorial>(), nullptr);
    EXPECT_EQ(requirementHints(), 0);
    PopupPage::closeAllPopups();
    run(2);
    // Without the layer the game's own popup opens.
    tutorial_logic::ui::lib::remove();
    auto* own = open<single_arena::ui::SingleArenaMainPopup>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getName(), "SingleArenaMainPopup");
    EXPECT_EQ(requirementHints(), 1);
    stopCountingRequirementHints();
}

TEST_F(SingleArenaTutorialTest, TheAttackEndsTheLessonAndStartsThePausedClockAgain) {
    startLesson();
    tutorial().setLocalStep(9);
    const int64_t start = tournament->getRoundStartTimestamp();
    tournament->pause();
    auto* choice = open<AttackingChoice>(Page::Params(firstEnemy()));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(recorder.seen, Steps{"24,10"});
    ASSERT_NE(choice->getAttackButton(), nullptr);
    waitPaused(40);
    choice->attack();
    EXPECT_TRUE(tutorial().isMiniTutorialCompleted(kArenaKind));
    EXPECT_EQ(tutorial_logic::ui::steps::getGlobalStep(), 3) << "the main lesson resumes";
    EXPECT_EQ(tournament->getRoundStartTimestamp(), start + 40);
}

TEST_F(SingleArenaTutorialTest, LeavingWithoutAttackingStartsThePausedClockAgainAndAnUnpausedOneStaysAsItIs) {
    struct Case {
        bool paused;
        int64_t shift;
    };
    for (const Case c : {Case{true, 30}, Case{false, 0}}) {
        startLesson();
        const int64_t start = tournament->getRoundStartTimestamp();
        GSProtocol::testing::setServerTime(kNow);
        if (c.paused)
            tournament->pause();
        auto* popup = open<SingleArenaMainPopup_Tutorial>();
        ASSERT_NE(popup, nullptr);
        auto* choice = open<AttackingChoice>(Page::Params(firstEnemy()));
        ASSERT_NE(choice, nullptr);
        waitPaused(30);
        choice->closeImmediately();
        run(2);
        EXPECT_EQ(tournament->getRoundStartTimestamp(), start + c.shift) << c.paused;
        popup->closeImmediately();
        run(2);
        EXPECT_EQ(tournament->getRoundStartTimestamp(), start + c.shift) << "resumed once";
        EXPECT_FALSE(tutorial().isMiniTutorialCompleted(kArenaKind)) << "no attack, no end";
    }
}

TEST_F(SingleArenaTutorialTest, AnAttackOutsideTheLessonLeavesTheMainLessonWhereItIs) {
    tutorial().setCompleted(false);
    recorder.at(3, 2);
    auto* choice = open<AttackingChoice>(Page::Params(firstEnemy()));
    ASSERT_NE(choice, nullptr);
    choice->attack();
    EXPECT_EQ(tutorial_logic::ui::steps::getGlobalStep(), 3);
    EXPECT_EQ(tutorial_logic::ui::steps::getLocalStep(), 2u);
    EXPECT_FALSE(tutorial().isMiniTutorialCompleted(kArenaKind));
}

} // namespace
} // namespace single_arena_ui_test
