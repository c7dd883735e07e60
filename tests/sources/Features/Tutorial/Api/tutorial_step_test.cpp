// The tutorial's vocabularies: step names, protocol numbers both ways, the
// mini-tutorial kinds, the gameplay variants' local steps and the packed step.
#include "sources/Context/Protocol/Proto/tutorial.pb.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace tutorial_logic::api;
using test_support::logs;

std::string invalidReport(const std::string& enumName) {
    return test_support::checkReport("!\"Invalid \" \"" + enumName + "\" \" enum value!!!\"");
}

class TutorialSteps : public ::testing::Test {
protected:
    void SetUp() override { logs().clear(); }
};

TEST_F(TutorialSteps, GlobalStepsAreNamedAndNoStepHasNoName) {
    EXPECT_EQ(globalStepName(0), "FirstBattle");
    EXPECT_EQ(globalStepName(9), "WarBaseCaptured_unused");
    EXPECT_EQ(globalStepName(26), "MiniTutorialNewCampaignDifficulty");
    EXPECT_EQ(logs().count(invalidReport("GlobalStepType")), 0u);

    logs().expectLog(invalidReport("GlobalStepType"));
    EXPECT_EQ(globalStepName(kNoGlobalStep), "");
    EXPECT_EQ(logs().count(invalidReport("GlobalStepType")), 1u);
}

TEST_F(TutorialSteps, LocalStepsAreNamedByTheirGlobalStepsTable) {
    struct Case {
        GlobalStepType global;
        uint32_t local;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "Unvalid"},
        {0, 6, "VictoryPopupClose"},
        {1, 5, "Battle_SelectTank_1"},
        {1, 30, "QORVictoryPopupClose"},
        {2, 17, "DefeatPopupOpen"},
        {3, 22, "ZULUnvalid"},
        {3, 45, "VYXVictoryPopupClose"},
        {4, 11, "UnitInfo_Close"},
        {5, 2, "ModeMap_HelperClose"},
        {6, 5, "ZULBattle"},
        {7, 9, "Summon_Close"},
        {8, 11, "VictoryPopupClose"},
        {25, 30, "UnlockZone_OpenRewardPopup"},
        // Hints and minis count their moments without names.
        {15, 3, "Local step: 3"},
        {24, 1, "Local step: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.global) + "/" + std::to_string(c.local));
        EXPECT_EQ(localStepName(c.global, c.local), c.name);
    }
    EXPECT_FALSE(logs().contains("enum value!!!"));
}

TEST_F(TutorialSteps, ALocalStepBeyondItsNamesIsReportedUnderItsEnumeration) {
    struct Case {
        GlobalStepType global;
        uint32_t local;
        const char* enumName;
    };
    const Case cases[] = {
        {0, 7, "FirstBattle_LocalStepType"},
        {3, 46, "FourthBattle_LocalStepType"},
        {25, 31, "MiniTutorialWarBase_LocalStepType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enumName);
        logs().clear();
        logs().expectLog(invalidReport(c.enumName));
        EXPECT_EQ(localStepName(c.global, c.local), "Local step: " + std::to_string(c.local));
        EXPECT_EQ(logs().count(invalidReport(c.enumName)), 1u);
        EXPECT_TRUE(logs().contains("value '" + std::to_string(c.local) + "'"));
    }
}

TEST_F(TutorialSteps, ServerStepsLoadOneLowerWithTheHardBattleWinFolded) {
    struct Case {
        int server;
        GlobalStepType global;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {20, 19}, {21, 17}, {22, 21}, {27, 26}, {50, kNoGlobalStep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(globalStepFromProto(c.server), c.global);
    }
    EXPECT_FALSE(logs().contains("enum value!!!"));

    // The ends of the number's range too: the reported value one lower is below the lowest.
    for (int invalid : {28, 49, 51, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(invalid);
        logs().clear();
        logs().expectLog(invalidReport("GlobalStepType"));
        EXPECT_EQ(globalStepFromProto(invalid), kNoGlobalStep);
        EXPECT_EQ(logs().count(invalidReport("GlobalStepType")), 1u);
        EXPECT_TRUE(logs().contains("value '" + std::to_string(static_cast<long long>(invalid) - 1) + "'"));
    }
}

TEST_F(TutorialSteps, MiniTutorialsTravelOneHigherButTheWarBaseNever) {
    EXPECT_EQ(int(miniTutorialToProto(int(MiniTutorialType::Promote))), int(proto_vantor::TUTORIAL_ACADEMY));
    EXPECT_EQ(int(miniTutorialToProto(int(MiniTutorialType::SingleArena))),
              int(proto_vantor::TUTORIAL_SINGLE_ARENA));
    // A number the schema's enumeration does not name.
    EXPECT_EQ(int(miniTutorialToProto(int(MiniTutorialType::NewCampaignDifficulty))), 6);
    EXPECT_EQ(logs().count("enum value!!!"), 0u);

    const std::string warBase =
        test_support::checkReport("!\"Fail to \" \"type != MiniTutorialType::WarBase\"\" !!!\"");
    logs().expectLog(warBase);
    EXPECT_EQ(int(miniTutorialToProto(int(MiniTutorialType::WarBase))), 0);
    EXPECT_EQ(logs().count(warBase), 1u);

    logs().expectLog(invalidReport("MiniTutorialType"));
    EXPECT_EQ(int(miniTutorialToProto(6)), 0);
    EXPECT_EQ(logs().count(invalidReport("MiniTutorialType")), 1u);
}

TEST_F(TutorialSteps, ServerMiniTutorialsLoadOneLowerAndUnknownOnesAreDropped) {
    EXPECT_EQ(miniTutorialFromProto(1), MiniTutorialType::Promote);
    EXPECT_EQ(miniTutorialFromProto(6), MiniTutorialType::NewCampaignDifficulty);
    logs().expectLog(invalidReport("MiniTutorialType"));
    EXPECT_EQ(miniTutorialFromProto(7), std::nullopt);
    EXPECT_EQ(miniTutorialFromProto(0), std::nullopt);
    EXPECT_EQ(logs().count(invalidReport("MiniTutorialType")), 2u);
    EXPECT_EQ(miniTutorialGlobalStep(int(MiniTutorialType::SingleArena)), 24);
    EXPECT_EQ(miniTutorialGlobalStep(6), kNoGlobalStep);
}

TEST_F(TutorialSteps, EachGameplayTypeStartsALessonAtItsOwnFirstLocalStep) {
    struct Case {
        GlobalStepType global;
        GameplayType type;
        bool wfs;
        uint32_t first;
    };
    const Case cases[] = {
        {1, GameplayType::KRU, false, 0},  {1, GameplayType::QOR, false, 19},
        {2, GameplayType::QOR, false, 18}, {2, GameplayType::ZUL, false, 0},
        {3, GameplayType::KRU, false, 0},  {3, GameplayType::QOR, false, 13},
        {3, GameplayType::ZUL, false, 22}, {3, GameplayType::VYX, false, 37},
        {3, GameplayType::VYX, true, 44},  {3, GameplayType::ZUL, true, 22},
        {6, GameplayType::ZUL, false, 2},  {6, GameplayType::VYX, false, 0},
        {8, GameplayType::QOR, false, 0},  {24, GameplayType::ZUL, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.global) + " type " + std::to_string(int(c.type)));
        EXPECT_EQ(firstLocalStep(c.global, c.type, c.wfs), c.first);
    }
}

TEST_F(TutorialSteps, ALocalStepOfAnotherVariantDoesNotBelong) {
    struct Case {
        GlobalStepType global;
        GameplayType type;
        uint32_t local;
        bool belongs;
    };
    const Case cases[] = {
        {1, GameplayType::KRU, 18, true},  {1, GameplayType::KRU, 19, false},
        {1, GameplayType::QOR, 4, false},  {1, GameplayType::QOR, 19, true},
        {2, GameplayType::QOR, 17, false}, {3, GameplayType::ZUL, 12, false},
        {3, GameplayType::ZUL, 22, true},  {3, GameplayType::ZUL, 40, true},
        {3, GameplayType::VYX, 36, false}, {3, GameplayType::QOR, 22, false},
        {6, GameplayType::ZUL, 1, false},  {6, GameplayType::KRU, 2, false},
        {7, GameplayType::VYX, 999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.global) + "/" + std::to_string(c.local) + " type " +
                     std::to_string(int(c.type)));
        EXPECT_EQ(localStepBelongs(c.global, c.type, c.local), c.belongs);
    }
}

TEST_F(TutorialSteps, AStepPacksTheGlobalStepIntoTheLowWord) {
    const tutorial_logic::ui::steps::StepInfo step{2, 6};
    EXPECT_EQ(step.packed(), 0x600000002u);
    EXPECT_EQ(tutorial_logic::ui::steps::StepInfo::unpacked(0x600000002u), step);
}

} // namespace
