// The tutorial's analytics over a tutorial in a context: each local step
// named, the first step of a save reported once and marked in the save's
// analytics part, and the lessons' points with the upgrade taps capped.
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tutorial/Api/tutorial_analytics.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/support/game/context_fixture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace {

using game_analytics::testing::Report;
using tutorial_logic::api::TutorialLogic;

class TutorialAnalytics : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse owner;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "tutorial { campaign_tutorial { step: 2 } }", &owner));
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        tutorial_logic::api::analytics::install();
        game_analytics::testing::reset();
    }
    void TearDown() override {
        tutorial_logic::api::analytics::install(false);
        ContextTest::TearDown();
    }

    static std::vector<Report> tutorialReports() {
        std::vector<Report> found;
        for (const Report& report : game_analytics::testing::reports())
            if (report.name.rfind("tutorial_", 0) == 0)
                found.push_back(report);
        return found;
    }
};

TEST_F(TutorialAnalytics, EachStepIsNamedAndTheFirstOfASaveIsTheBeginning) {
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->setLocalStep(5);
    tutorial->setLocalStep(16);
    event::send<game_event::Id::TutorialUpgradeTapsLeft>(5);
    event::send<game_event::Id::TutorialUpgradeTapsLeft>(2);
    event::send<game_event::Id::TutorialVictoryShown>();
    const std::vector<Report> expected = {
        {"tutorial_begin", ""},
        {"tutorial_step", "global_step|SecondBattle|local_step|Battle_SelectTank_1"},
        {"tutorial_step", "global_step|SecondBattle|local_step|Battle"},
        {"tutorial_point", "event|280|taps_left|3"},
        {"tutorial_point", "event|280|taps_left|2"},
        {"tutorial_point", "event|291"},
    };
    EXPECT_EQ(tutorialReports(), expected);
    // The beginning is marked in the analytics' part of the player save.
    EXPECT_TRUE(
        gameAPI::context::getPlayerSave()->getElement("game_analytics.tutorial_started", "").getBool(false));
    EXPECT_FALSE(tutorial->getSavedData("tutorial_begin").isValid());
}

TEST_F(TutorialAnalytics, ACompletedTutorialIsReportedOncePerSave) {
    TutorialLogic* tutorial = TutorialLogic::get();
    tutorial->complete();
    tutorial->setLocalStep(1);
    tutorial->setLocalStep(2);
    std::vector<std::string> names;
    for (const Report& report : tutorialReports())
        names.push_back(report.name);
    EXPECT_EQ(names, (std::vector<std::string>{"tutorial_begin", "tutorial_step", "tutorial_complete",
                                               "tutorial_step"}));
}

TEST_F(TutorialAnalytics, TheTutorialsEndIsNoStepOnlyItsCompletionIsTold) {
    TutorialLogic* tutorial = TutorialLogic::get();
    tutorial->setGlobalStep(tutorial_logic::api::kNoGlobalStep);
    tutorial->complete();
    tutorial->setLocalStep(1);
    EXPECT_EQ(tutorialReports(), (std::vector<Report>{{"tutorial_begin", ""}, {"tutorial_complete", ""}}));
}

} // namespace
