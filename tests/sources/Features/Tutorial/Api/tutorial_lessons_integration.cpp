// The end of a won battle lesson through real libcurl at the loopback fixture
// server: the tutorial moves on to the next lesson, the server hears of it at
// once (as protoc reads the batch) and the next enter carries the new step,
// so the game no longer starts the lesson's battle on entry. Steps that are
// no battle lesson stay. A won lesson battle moves the campaign on for the
// next enter, a lost one does not.
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Campaign/Api/campaign_protocol.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <string>

namespace {

using tutorial_logic::api::TutorialLogic;

class TutorialLessons : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        // A KRU player in the tutorial's second battle (global step 1).
        ASSERT_TRUE(server.scenario("kru_second_lesson.textproto"));
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }

    void reenter() {
        gameAPI::context::stop();
        gameAPI::context::start();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
};

TEST_F(TutorialLessons, AWonLessonGoesOnToTheNextOneForTheNextEnter) {
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->getGlobalStep(), 1);
    ASSERT_TRUE(tutorial->needStartBattleOnEnter());

    EXPECT_TRUE(tutorial->finishWonLesson());
    EXPECT_EQ(tutorial->getGlobalStep(), 2);
    // Sent without waiting for another action: the third lesson's step, 3 on the wire.
    ASSERT_TRUE(pumpUntil([this] { return !recordsOf(game_test::kApplyPath).empty(); }));
    EXPECT_NE(sentActions().find("complete_tutorial_step {\n      step: 3\n"), std::string::npos);

    ASSERT_NO_FATAL_FAILURE(reenter());
    tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getGlobalStep(), 2);
    EXPECT_FALSE(tutorial->needStartBattleOnEnter());
}

TEST_F(TutorialLessons, ASkippedTutorialStaysCompletedForTheNextEnter) {
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->skipTutorial(false, 1, 5);
    EXPECT_TRUE(tutorial->isCompleted());
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([this] { return !recordsOf(game_test::kApplyPath).empty(); }));
    EXPECT_NE(sentActions().find("skip_tutorial {\n      global_step: SECOND_BATTLE\n      local_step: 5\n"),
              std::string::npos)
        << sentActions();

    ASSERT_NO_FATAL_FAILURE(reenter());
    tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isCompleted());
    EXPECT_EQ(tutorial->getGlobalStep(), tutorial_logic::api::kNoGlobalStep);
    EXPECT_FALSE(tutorial->needStartBattleOnEnter());
}

TEST_F(TutorialLessons, OnlyABattleLessonEnds) {
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    for (int step : {4, 5, 6, 14}) {
        tutorial->setGlobalStep(step);
        EXPECT_FALSE(tutorial->finishWonLesson()) << step;
        EXPECT_EQ(tutorial->getGlobalStep(), step);
    }
    tutorial->setCompleted(true);
    EXPECT_FALSE(tutorial->finishWonLesson());
    EXPECT_EQ(sentActions(), "");
}

// The configured force skip at entry: the server hears of the skip at once
// (and of nothing after it), and the next enter is a completed player's.
TEST_F(TutorialLessons, TheForceSkipCompletesTheTutorialForTheNextEnter) {
    game_test::installConfigText(55, "<key>tutorial_force_skip</key><true/>");
    tutorial_logic::ui::steps::onEnterGame();
    EXPECT_FALSE(tutorial_logic::ui::lib::isInitialised());
    ASSERT_TRUE(pumpUntil([this] { return !recordsOf(game_test::kApplyPath).empty(); }));
    const std::string sent = sentActions();
    EXPECT_NE(sent.find("skip_tutorial {"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("complete_tutorial_step"), std::string::npos) << sent;

    ASSERT_NO_FATAL_FAILURE(reenter());
    TutorialLogic* tutorial = TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isCompleted());
    tutorial_logic::ui::steps::onEnterGame();
    EXPECT_FALSE(tutorial_logic::ui::lib::isInitialised());
    game_test::installConfigText(55, "");
}

// A new player's lesson battles are campaign battles: the server takes their
// start and finish and keeps the campaign's place for the next enter.
class TutorialCampaign : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        // Eight missions at the first stage, the player at the first; a new
        // player's server step 0 is reported on every load.
        test_support::logs().expectLog(
            test_support::checkReport("mCompleted || info.campaign_tutorial().step() != "
                                      "proto_vantor::TutorialStep::TUTORIAL_STEP_NOT_SET"));
        ASSERT_TRUE(server.scenario("new_qor.textproto"));
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }

    // One battle as the game reports it, sent at once.
    void fight(bool won) {
        campaign::api::protocol::action_attackStart({}, {});
        campaign::api::protocol::action_attackFinish(!won, {}, {});
        sentActions();
    }
    // The campaign's place at the next enter: stage index and mission index.
    std::pair<uint32_t, int32_t> placeAfterReenter() {
        gameAPI::context::stop();
        gameAPI::context::start();
        enterOwner();
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        EXPECT_NE(campaign, nullptr);
        return campaign ? std::make_pair(campaign->getCurrentStageIndex(), campaign->getCurrentMissionIndex())
                        : std::make_pair(0u, -1);
    }
};

TEST_F(TutorialCampaign, AWonBattleMovesTheCampaignOnAndALostOneKeepsItsPlace) {
    ASSERT_EQ(placeAfterReenter(), std::make_pair(0u, 0));
    fight(false);
    EXPECT_EQ(placeAfterReenter(), std::make_pair(0u, 0));
    fight(true);
    EXPECT_EQ(placeAfterReenter(), std::make_pair(0u, 1));
    // Every batch was taken, as the server's own record of its actions shows.
    const auto batches = recordsOf(game_test::kApplyPath);
    ASSERT_EQ(batches.size(), 2u);
    for (const auto& batch : batches)
        EXPECT_EQ(batch["owner_actions"], nlohmann::json({"campaign_actions.campaign_attack_start",
                                                          "campaign_actions.campaign_attack_finish"}));
}

TEST_F(TutorialCampaign, TheWinOfTheStagesLastMissionGoesOnToTheNextStage) {
    for (int win = 0; win < 7; ++win)
        fight(true);
    EXPECT_EQ(placeAfterReenter(), std::make_pair(0u, 7));
    fight(true);
    EXPECT_EQ(placeAfterReenter(), std::make_pair(1u, 0));
}

} // namespace
