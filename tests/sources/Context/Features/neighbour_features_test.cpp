// The campaign and the tutorial as the owner enter leaves them: the campaign's
// position by stage number over its difficulty levels, the tutorial's
// completion by both of its parts.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <google/protobuf/text_format.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using game_test::FakeCampaign;
using tutorial_logic::api::TutorialLogic;

struct CampaignCase {
    const char* name;
    const char* answer;
    uint32_t country;
    int32_t mission;
    uint32_t stage;
    uint32_t difficulty;
    bool reported;
};
const CampaignCase kCampaignCases[] = {
    {"France_mission_3", "current_stage: FRANCE current_mission: 3 current_difficulty: 1", 2, 2, 2, 1, false},
    {"no_progress", "current_stage: CAMPAIGN_MISSION_NOT_SET current_mission: 4", 0, 0, 0, 1, false},
    {"second_level", "current_stage: 23 current_mission: 1 current_difficulty: 2", 4, 0, 22, 2, false},
    // No mission won yet.
    {"mission_0_is_none", "current_stage: TUTORIAL2 current_mission: 0 current_difficulty: 1", 1, -1, 1, 1,
     false},
    // A stage past every level is reported: no country, the level kept.
    {"past_every_level", "current_stage: 40 current_mission: 5 current_difficulty: 1", 48, 4, 39, 1, true},
};

struct TutorialCase {
    const char* name;
    const char* answer;
    bool completed;
    tutorial_logic::api::GlobalStepType globalStep;
    bool startsBattle;
    bool modeMap;
    bool campaign;
    // The answer's missing step is reported.
    bool stepReported;
};
const TutorialCase kTutorialCases[] = {
    {"both_parts",
     "tutorial { campaign_tutorial { is_complete: true } war_base_tutorial { is_complete: true } }", true, 27,
     false, false, false, false},
    // The campaign's tutorial is the tutorial; the base's is a mini tutorial.
    {"the_campaigns_only", "tutorial { campaign_tutorial { is_complete: true } }", true, 27, false, false,
     false, false},
    // An answer without a tutorial is a new player's: the first battle
    // begins at once, the missing step reported.
    {"none", "", false, 0, true, false, false, true},
    // The KRU second battle begins at once; QOR's on the mode map.
    {"kru_second_battle", "tutorial { campaign_tutorial { step: 2 } }", false, 1, true, false, false, false},
    {"qor_second_battle",
     "tutorial { campaign_tutorial { step: 2 } } segments { create_gameplay: TRENCH_ASSAULT }", false, 1,
     true, true, false, false},
    // The VYX fourth battle begins only at its local step 44, else on the mode map.
    {"vyx_fourth_battle", "tutorial { campaign_tutorial { step: 4 } } segments { create_gameplay: VYX }",
     false, 3, false, true, false, false},
    {"upgrade_lesson", "tutorial { campaign_tutorial { step: 5 } }", false, 4, false, true, false, false},
    {"summon_lesson", "tutorial { campaign_tutorial { step: 8 } }", false, 7, false, true, false, false},
    {"boss_battle", "tutorial { campaign_tutorial { step: 9 } }", false, 8, false, false, false, false},
    // The first country's third mission and the second's first open the campaign.
    {"tutorial_1_mission_2",
     "tutorial { campaign_tutorial { step: 4 } } campaign { campaign_info { current_stage: TUTORIAL1 "
     "current_mission: 3 current_difficulty: 1 } }",
     false, 3, false, false, true, false},
    {"tutorial_1_mission_7",
     "tutorial { campaign_tutorial { step: 4 } } campaign { campaign_info { current_stage: TUTORIAL1 "
     "current_mission: 8 current_difficulty: 1 } }",
     false, 3, false, false, false, false},
    {"hard_battle_after_the_base", "tutorial { campaign_tutorial { step: 21 } }", false, 17, false, false,
     false, false},
    {"no_step", "tutorial { war_base_tutorial { is_complete: true } }", false, 0, true, false, false, true},
};

// One owner enter per case: a session enters once.
template <class Case>
class NeighboursAtEnter : public game_test::ContextTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        // Twenty stages from the first tutorial, then eighteen from France.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            28, "<key>campaign_difficulty_levels</key><array><dict/>"
                "<dict><key>start_from</key><dict><key>country</key><string>tutorial_1</string></dict>"
                "<key>stage_count</key><integer>20</integer></dict>"
                "<dict><key>start_from</key><dict><key>country</key><string>france</string></dict>"
                "<key>stage_count</key><integer>18</integer></dict></array>"));
        beginSession();
    }

    void enterWith(const std::string& text) {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response)) << text;
        ASSERT_NO_FATAL_FAILURE(this->enterOwner(response));
    }
};

using CampaignAtEnter = NeighboursAtEnter<CampaignCase>;
using TutorialAtEnter = NeighboursAtEnter<TutorialCase>;

TEST_P(CampaignAtEnter, TakesItsPositionFromTheStageNumber) {
    const CampaignCase& c = GetParam();
    if (c.reported)
        test_support::logs().expectLog(test_support::checkReport("false"));

    ASSERT_NO_FATAL_FAILURE(enterWith(std::string("campaign { campaign_info { ") + c.answer + " } }"));
    const FakeCampaign* campaign = FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->getCurrentCountry(), c.country);
    EXPECT_EQ(campaign->getCurrentMissionIndex(), c.mission);
    EXPECT_EQ(campaign->getCurrentStageIndex(), c.stage);
    EXPECT_EQ(campaign->getDifficulty(), c.difficulty);
}
INSTANTIATE_TEST_SUITE_P(Cases, CampaignAtEnter, testing::ValuesIn(kCampaignCases),
                         [](const testing::TestParamInfo<CampaignCase>& info) { return info.param.name; });

TEST_P(TutorialAtEnter, LoadsItsStepsAndAnswersWhetherABattleStarts) {
    const TutorialCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterWith(c.answer));
    EXPECT_EQ(test_support::logs().count(game_test::kNewPlayerTutorialReport), c.stepReported ? 1u : 0u);
    const TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->isCompleted(), c.completed);
    EXPECT_EQ(tutorial->getGlobalStep(), c.globalStep);
    EXPECT_EQ(tutorial->needStartBattleOnEnter(), c.startsBattle);
    EXPECT_EQ(TutorialLogic::get()->needModeMapOnEnter(), c.modeMap);
    EXPECT_EQ(tutorial->needCampaignOnEnter(), c.campaign);
}
INSTANTIATE_TEST_SUITE_P(Cases, TutorialAtEnter, testing::ValuesIn(kTutorialCases),
                         [](const testing::TestParamInfo<TutorialCase>& info) { return info.param.name; });

// Numbers at the ends of their range, which no enumeration names, take the
// unknown-value path with one report each: no step, no mini tutorial done.
using OutOfRangeAtEnter = NeighboursAtEnter<TutorialCase>;

TEST_F(OutOfRangeAtEnter, TutorialStepsAndMiniTutorialsAreReportedAndDropped) {
    const std::string stepReport =
        test_support::checkReport("!\"Invalid \" \"GlobalStepType\" \" enum value!!!\"");
    const std::string miniReport =
        test_support::checkReport("!\"Invalid \" \"MiniTutorialType\" \" enum value!!!\"");
    test_support::logs().expectLog(stepReport);
    test_support::logs().expectLog(miniReport);
    ASSERT_NO_FATAL_FAILURE(enterWith("tutorial { campaign_tutorial { step: -2147483648 } "
                                      "completed_mini_tutorials: -2147483648 completed_mini_tutorials: 1 }"));
    EXPECT_EQ(test_support::logs().count(stepReport), 1u);
    EXPECT_TRUE(test_support::logs().contains("value '-2147483649'"));
    EXPECT_EQ(test_support::logs().count(miniReport), 1u);
    const TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getGlobalStep(), tutorial_logic::api::kNoGlobalStep);
    EXPECT_FALSE(tutorial->isCompleted());
    EXPECT_TRUE(tutorial->isMiniTutorialCompleted(0));
}

// A VYX player entering at a new country's first mission sees the mode map
// once per country; the flag stays in the tutorial's save.
using VyxCountryStart = NeighboursAtEnter<TutorialCase>;
TEST_F(VyxCountryStart, OpensTheModeMapOnlyOnTheFirstEntry) {
    ASSERT_NO_FATAL_FAILURE(enterWith(
        "tutorial { campaign_tutorial { step: 10 } } segments { create_gameplay: VYX } "
        "campaign { campaign_info { current_stage: TUTORIAL2 current_mission: 1 current_difficulty: 1 } }"));
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->getSavedData("wasmmawt1").getBool(false));
    EXPECT_TRUE(tutorial->needModeMapOnEnter());
    EXPECT_TRUE(tutorial->getSavedData("wasmmawt1").getBool(false));
    EXPECT_FALSE(tutorial->needModeMapOnEnter());
    EXPECT_TRUE(tutorial->needCampaignOnEnter());
}

// With "wins_in_first_battles" a lost opening or boss battle counts as won;
// another lesson's loss, and any without the setting, stands.
using TutorialBattleResult = NeighboursAtEnter<TutorialCase>;
TEST_F(TutorialBattleResult, ALostOpeningOrBossBattleCountsAsWonOnlyWithTheSetting) {
    constexpr auto kLose = gameAPI::BattleResult::Lose;
    constexpr auto kWin = gameAPI::BattleResult::Win;
    ASSERT_NO_FATAL_FAILURE(enterWith("tutorial { campaign_tutorial { step: 2 } }"));
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->countedResult(kLose), kLose) << "without the setting";
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(55, "<key>wins_in_first_battles</key><true/>"));
    const std::pair<tutorial_logic::api::GlobalStepType, gameAPI::BattleResult> cases[] = {
        {0, kWin}, {3, kWin}, {8, kWin}, {4, kLose}, {6, kLose}, {17, kLose}};
    for (const auto& [step, counted] : cases) {
        tutorial->setGlobalStep(step);
        EXPECT_EQ(tutorial->countedResult(kLose), counted) << step;
        EXPECT_EQ(tutorial->countedResult(kWin), kWin) << step;
    }
}

} // namespace
