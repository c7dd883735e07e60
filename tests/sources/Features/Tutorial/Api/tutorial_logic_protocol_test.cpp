// The tutorial's wrappers: each call against the owner action it records, and
// the global steps' protocol numbers.
#include "sources/Features/Tutorial/Api/tutorial_logic_protocol.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "tests/support/game/enum_conversion.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace tutorial = tutorial_logic::api::protocol;

constexpr int kTutorial = 9;

TEST(GlobalStepConversion, AddsOneInsideTheTwentySevenStepsAndReportsZeroOutside) {
    game_test::expectEnumConversion([](int v) { return int(tutorial_logic::api::globalStepToProto(v)); }, 27,
                                    "GlobalStepType", "Tutorial/Api/tutorial_step.cpp");
}

class TutorialWrappers : public game_test::WrapperTest {};

TEST_F(TutorialWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"first step", [] { tutorial::action_completeStep(0); }, kTutorial, 1, "step: 1"},
        {"last step", [] { tutorial::action_completeStep(26); }, kTutorial, 1, "step: 27"},
        {"skip without a local step", [] { tutorial::action_skipTutorial(true, 5, -1); }, kTutorial, 3,
         "is_debug: true"},
        {"skip at a local step", [] { tutorial::action_skipTutorial(false, 5, 2); }, kTutorial, 3,
         "global_step: 6 local_step: 2"},
        {"skip at the last step's start", [] { tutorial::action_skipTutorial(true, 26, 0); }, kTutorial, 3,
         "is_debug: true global_step: 27"},
        {"skip of a completed tutorial", [] { tutorial::action_skipTutorial(true, 27, 2); }, kTutorial, 3,
         "is_debug: true"},
        {"mini tutorial", [] { tutorial::action_completeMiniTutorial(proto_vantor::TUTORIAL_SINGLE_ARENA); },
         kTutorial, 4, "mini_tutorial_type: 4"},
        {"battle help", [] { tutorial::action_readBattleHelp(); }, kTutorial, 5, ""},
    };
    expectActions(cases);
}

TEST_F(TutorialWrappers, AnInvalidStepIsReportedAndTheActionStillRecorded) {
    const std::string report =
        test_support::checkReport("!\"Invalid \" \"GlobalStepType\" \" enum value!!!\"");
    test_support::logs().expectLog(report);
    const game_test::RecordedAction action = recordOne([] { tutorial::action_completeStep(27); });
    EXPECT_EQ(action.member, 1);
    EXPECT_EQ(action.fields, "");
    EXPECT_EQ(test_support::logs().count(report), 1u);
}

} // namespace
