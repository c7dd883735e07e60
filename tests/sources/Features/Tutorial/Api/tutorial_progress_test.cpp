// The tutorial's progress against the owner actions it records: reported
// steps, the skip, the mini tutorials, the battle help and the hand-over from
// one lesson to the next.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

namespace {

using test_support::logs;
using tutorial_logic::api::TutorialLogic;
using Actions = std::vector<std::string>;

class TutorialProgress : public game_test::WrapperTest {
protected:
    void SetUp() override {
        WrapperTest::SetUp();
        tutorial = TutorialLogic::testing::create();
    }
    void TearDown() override {
        TutorialLogic::testing::remove();
        WrapperTest::TearDown();
    }

    TutorialLogic* tutorial = nullptr;
};

TEST_F(TutorialProgress, AStepChangeKeepsThePreviousStepAndReportsOnlyWhenAsked) {
    tutorial->setGlobalStep(15, false);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});
    tutorial->setGlobalStep(24, true);
    EXPECT_EQ(tutorial->getGlobalStep(), 24);
    EXPECT_EQ(tutorial->getPreviousGlobalStep(), 15);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.1 step: 25"});
    tutorial->reportGlobalStep(7);
    EXPECT_EQ(tutorial->getGlobalStep(), 24);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.1 step: 8"});
}

TEST_F(TutorialProgress, MainTutorialPassesAtTheFirstHintAfterTheBase) {
    for (auto [step, passed] : {std::pair{13, false}, std::pair{14, true}, std::pair{0, false}}) {
        tutorial->setGlobalStep(step);
        EXPECT_EQ(tutorial->isMainTutorialPassed(), passed) << step;
    }
    tutorial->complete();
    EXPECT_TRUE(tutorial->isMainTutorialPassed());
    EXPECT_EQ(tutorial->getGlobalStep(), 0);
}

TEST_F(TutorialProgress, ASkipCompletesAndCarriesTheStepItHappenedAt) {
    tutorial->setGlobalStep(1);
    tutorial->skipTutorial(false, 1, 5);
    EXPECT_TRUE(tutorial->isCompleted());
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.3 global_step: 2 local_step: 5"});
    tutorial->skipTutorial(true, tutorial_logic::api::kNoGlobalStep, -1);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.3 is_debug: true"});
}

TEST_F(TutorialProgress, TheWarBaseMiniTutorialIsNeverSentAndAnUnknownKindChangesNothing) {
    tutorial->completeMiniTutorial(4);
    EXPECT_TRUE(tutorial->isMiniTutorialCompleted(4));
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});

    tutorial->completeMiniTutorial(5);
    EXPECT_TRUE(tutorial->isMiniTutorialCompleted(5));
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.4 mini_tutorial_type: 6"});

    const std::string invalid =
        test_support::checkReport("!\"Invalid \" \"MiniTutorialType\" \" enum value!!!\"");
    logs().expectLog(invalid);
    tutorial->completeMiniTutorial(6);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});
    // Asked about it, a kind out of range reads done.
    EXPECT_TRUE(tutorial->isMiniTutorialCompleted(6));
    EXPECT_EQ(logs().count(invalid), 2u);
}

TEST_F(TutorialProgress, TheBattleHelpRewardIsCollectedOnce) {
    EXPECT_TRUE(tutorial->collectBattleHelpReward());
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.5 "});
    const std::string refused =
        test_support::checkReport("!\"Fail to \" \"getCanBattleHelpReward()\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_FALSE(tutorial->collectBattleHelpReward());
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(game_test::takeActionTexts(), Actions{});
}

TEST_F(TutorialProgress, ALessonHandsOverWithItsStepSentAtOnceAndAgainLater) {
    tutorial->setGlobalStep(8);
    tutorial->setLocalStep(11);
    const size_t before = inFlight().size();
    tutorial_logic::ui::steps::goToGlobalStep(14);
    ASSERT_EQ(inFlight().size(), before + 1);
    EXPECT_EQ(game_test::describe(batchOf(inFlight().back()).actions(0)).fields, "step: 15");
    EXPECT_EQ(game_test::takeActionTexts(), Actions{"9.1 step: 15"});
    EXPECT_EQ(tutorial->getGlobalStep(), 14);
    EXPECT_EQ(tutorial->getLocalStep(), 0);
}

} // namespace
