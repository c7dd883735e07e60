// The tutorial's debriefings: the opening lessons' rewards split into
// resources and new items, the new units announced one by one, the hidden
// skip, the hard battle's and the sandbox's ways on, and the restart after a
// lost scripted battle.
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/Tutorial/Api/tutorial_analytics.h"
#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingDefeatPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Battle/Debriefing/BattleDebriefingVictoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Summon/NewUnitPopup.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_lesson_stage.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/page_hooks_recorder.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Debriefing = gameAPI::AttackingFeature::DebriefingContext;
using tutorial_logic::ui::BattleDebriefingDefeatPopup_Tutorial;
using tutorial_logic::ui::BattleDebriefingVictoryPopup_Tutorial;
using Actions = std::vector<std::string>;
using mode_tutorial_test::Steps;

// The new-unit popups the debriefing opens, with their parameters.
std::vector<units_logic::ui::NewUnitPopup::PopupParam>& announced() {
    static std::vector<units_logic::ui::NewUnitPopup::PopupParam> opened;
    return opened;
}
class NewUnitRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        if (params.holds<units_logic::ui::NewUnitPopup::PopupParam>())
            announced().push_back(params.getValue<units_logic::ui::NewUnitPopup::PopupParam>());
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<units_logic::ui::NewUnitPopup, NewUnitRecorder>> gNewUnit{
    units_logic::ui::NewUnitPopup::getPageName(), {3, 3}};

gameAPI::RewardItem unit(gameAPI::Unit::Name name) {
    gameAPI::RewardItem::UnitInfo info;
    info.name = name;
    info.tier = gameAPI::Unit::Tier::Common;
    info.count = 1;
    return gameAPI::RewardItem(info);
}

class TutorialDebriefing : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        tutorial_logic::ui::registerBattleDebriefingVictoryPopup_Tutorial();
        tutorial_logic::ui::registerBattleDebriefingDefeatPopup_Tutorial();
        lessons.setUp();
        page_hooks_recorder::reset();
        announced().clear();
        BattleDebriefingVictoryPopup_Tutorial::setSkipSequence(
            BattleDebriefingVictoryPopup_Tutorial::kDefaultSkipSequence);
    }
    void TearDown() override {
        page_manager::closePopups(true, true);
        lessons.tearDown();
        BattleUITest::TearDown();
    }
    BattleDebriefingVictoryPopup_Tutorial* showVictory(const Debriefing& debriefing = Debriefing()) {
        // Going on enters the owner context, whose entry would start the next
        // lesson's battle: these tests stop at the debriefing.
        if (tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get())
            tutorial->setEntryAnswers({});
        if (!PopupPage::show(BattleDebriefingVictoryPopup_Tutorial::getPageName(),
                             PopupPage::Params(debriefing), nullptr))
            return nullptr;
        runFrames(1);
        return dynamic_cast<BattleDebriefingVictoryPopup_Tutorial*>(
            page_manager::findPopup(BattleDebriefingVictoryPopup_Tutorial::getPageName()));
    }
    static UIElement* find(const BasePage& popup, const char* path) {
        return popup.getRoot()->getChildByPath(path);
    }
    static game_test::FakeCampaign& campaign() { return *game_test::FakeCampaign::get(); }

    mode_tutorial_test::LessonStage lessons;
};

TEST_F(TutorialDebriefing, TheOpeningLessonsShowResourcesAndNewItemsApart) {
    lessons.at(1, 16, "GAMEPLAY_TYPE_NOT_SET");
    Debriefing debriefing;
    debriefing.reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 10), false);
    debriefing.reward.addItem(unit(gameAPI::Unit::Name::T34), false);
    debriefing.reward.addItem(unit(gameAPI::Unit::Name::UssrInfantry), false);
    BattleDebriefingVictoryPopup_Tutorial* popup = showVictory(debriefing);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(*popup, "Screen.UnitIcon"), nullptr) << "no presentation in the opening lessons";
    ASSERT_NE(find(*popup, "Screen.Reward"), nullptr);
    ASSERT_NE(find(*popup, "Screen.VipReward"), nullptr);
    ASSERT_EQ(popup->getNewItems().size(), 2u);
    for (const auto& entry : popup->getNewItems()) {
        EXPECT_EQ(entry.item.getType(), gameAPI::RewardItem::Type::Unit);
        String path;
        entry.card->getPath(path, popup->getRoot());
        EXPECT_EQ(std::string(path.data()).find("Screen.VipReward"), 0u) << path.data();
    }
    EXPECT_EQ(popup->getContinueButton(), find(*popup, "Screen.Button"));

    // The first close announces the second unit; the last one leads back.
    popup->onPopupClosed("NewUnitPopup", PopupPage::Params());
    popup->onPopupClosed("NewUnitPopup_Tutorial", PopupPage::Params());
    ASSERT_EQ(announced().size(), 2u);
    EXPECT_EQ(announced()[1].unitInfo.name, gameAPI::Unit::Name::UssrInfantry);
    EXPECT_FLOAT_EQ(announced()[1].startScale, 0.46f);
    popup->onPopupClosed("NewUnitPopup", PopupPage::Params());
    EXPECT_EQ(announced().size(), 2u);
}

TEST_F(TutorialDebriefing, ABattleWithoutRewardItemsShowsNoRewardBlock) {
    lessons.at(0, 4, "GAMEPLAY_TYPE_NOT_SET");
    BattleDebriefingVictoryPopup_Tutorial* popup = showVictory();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(*popup, "Screen.Reward"), nullptr);
    EXPECT_EQ(find(*popup, "Screen.VipReward"), nullptr);
}

TEST_F(TutorialDebriefing, SevenMatchingRibbonTapsSkipTheTutorialAndAWrongOneKeepsTheProgress) {
    lessons.at(1, 16, "GAMEPLAY_TYPE_NOT_SET");
    BattleDebriefingVictoryPopup_Tutorial::setSkipSequence({1, 1, 0, 2, 2, 0, 1});
    BattleDebriefingVictoryPopup_Tutorial* popup = showVictory();
    ASSERT_NE(popup, nullptr);
    UIElement* ribbon = find(*popup, "Screen.Ribbon");
    ASSERT_NE(ribbon, nullptr);
    std::vector<UIElement*> buttons;
    for (UIElement* child = ribbon->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "o")
            buttons.push_back(child);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->getSize(), glm::vec2(150.0f, 100.0f));
    game_test::takeActionTexts();
    for (int tap : {1, 1, 0, 2, 1 /* wrong */, 2, 0})
        ASSERT_TRUE(test_support::tapElement(buttons[size_t(tap)]));
    EXPECT_TRUE(page_hooks_recorder::restarts().empty()) << "one entry still to match";
    ASSERT_TRUE(test_support::tapElement(buttons[1]));
    ASSERT_EQ(page_hooks_recorder::restarts().size(), 1u);
    EXPECT_EQ(page_hooks_recorder::restarts()[0].result, gameAPI::context::Result::OK);
    EXPECT_TRUE(lessons.tutorial().isCompleted());
    const Actions actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("is_debug: true"), std::string::npos) << actions[0];
}

TEST_F(TutorialDebriefing, TheSkipSequenceSettingIsSevenButtonNumbers) {
    using Sequence = BattleDebriefingVictoryPopup_Tutorial::SkipSequence;
    EXPECT_EQ(BattleDebriefingVictoryPopup_Tutorial::parseSkipSequence("0,1,2,2,1,0,0"),
              (Sequence{0, 1, 2, 2, 1, 0, 0}));
    for (const char* bad : {"", "0,1,2,2,1,0", "0,1,2,2,1,0,0,1", "0,1,2,3,1,0,0", "0,1,2,2,1,0,0,",
                            "01,1,2,2,1,0,0", " 0,1,2,2,1,0,0", "0;1;2;2;1;0;0"})
        EXPECT_EQ(BattleDebriefingVictoryPopup_Tutorial::parseSkipSequence(bad), std::nullopt) << bad;
}

TEST_F(TutorialDebriefing, AWonHardBattleCompletesTheTutorialAndTakesTheLayerAway) {
    lessons.at(17, 1, "GAMEPLAY_TYPE_NOT_SET");
    BattleDebriefingVictoryPopup_Tutorial* popup = showVictory();
    ASSERT_NE(popup, nullptr);
    game_test::takeActionTexts();
    const size_t before = game_test::postedBatchCount();
    tutorial_logic::api::analytics::install();
    game_analytics::testing::reset();
    popup->_onShowAnimFinished();
    tutorial_logic::api::analytics::install(false);
    EXPECT_TRUE(lessons.tutorial().isCompleted());
    EXPECT_EQ(lessons.tutorial().getGlobalStep(), 27);
    EXPECT_FALSE(tutorial_logic::ui::lib::isInitialised()) << "the next battles are no lessons";
    std::vector<std::string> reported;
    for (const game_analytics::testing::Report& report : game_analytics::testing::reports())
        if (report.name.rfind("tutorial_", 0) == 0)
            reported.push_back(report.name + " " + report.params);
    EXPECT_EQ(reported,
              (std::vector<std::string>{
                  "tutorial_begin ",
                  "tutorial_step global_step|AfterWarbaseHardBattleWin_unused|local_step|Local step: 0",
                  "tutorial_complete ", "tutorial_point event|291"}))
        << "the end is no step of its own";
    const Actions sent = game_test::actionTextsSince(before);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "9.1 step: 21"), 2) << "the hard battle's win";
    const auto& events = test_support::FakePlatform::get().analyticsEvents;
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& event) { return event.name == "tutorial_completed"; }),
              1);
}

TEST_F(TutorialDebriefing, TheHardBattleFollowsTheSecondCountrysFifthMission) {
    for (const auto& [country, mission, next] :
         {std::tuple{1u, 4u, 17}, std::tuple{1u, 3u, 15}, std::tuple{0u, 4u, 15}}) {
        SCOPED_TRACE(std::to_string(country) + "," + std::to_string(mission));
        campaign().setProgress(country, mission);
        lessons.at(15, 0, "GAMEPLAY_TYPE_NOT_SET");
        BattleDebriefingVictoryPopup_Tutorial* popup = showVictory();
        ASSERT_NE(popup, nullptr);
        popup->_onShowAnimFinished();
        EXPECT_EQ(lessons.tutorial().getGlobalStep(), next);
        EXPECT_FALSE(lessons.tutorial().isCompleted());
        page_manager::closePopups(true, true);
        runFrames(2);
    }
}

TEST_F(TutorialDebriefing, TheSandboxsLastBattleLeadsToTheBossBattle) {
    campaign().setProgress(0, 6);
    lessons.at(6, 5, "GAMEPLAY_TYPE_NOT_SET");
    BattleDebriefingVictoryPopup_Tutorial* popup = showVictory();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(test_support::tapElement(popup->getContinueButton()));
    EXPECT_EQ(lessons.tutorial().getGlobalStep(), 8);
}

TEST_F(TutorialDebriefing, TheOpeningAndClosingMomentsAreAskedFor) {
    lessons.at(0, 4, "GAMEPLAY_TYPE_NOT_SET");
    BattleDebriefingVictoryPopup_Tutorial* popup = showVictory();
    ASSERT_NE(popup, nullptr);
    popup->_onShowAnimFinished();
    EXPECT_EQ(lessons.recorder.seen, (Steps{"0,5"}));
    ASSERT_TRUE(test_support::tapElement(popup->getContinueButton()));
    EXPECT_EQ(lessons.recorder.seen, (Steps{"0,5", "0,6"}));
}

class TutorialDefeatExit : public TutorialDebriefing, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialDefeatExit, TheFirstBattlesSuggestionsTakeNoTapsAndOnlyAScriptedBattleRestarts) {
    const int global = GetParam();
    lessons.at(global, 0, "GAMEPLAY_TYPE_NOT_SET");
    ASSERT_TRUE(PopupPage::show(BattleDebriefingDefeatPopup_Tutorial::kPageName,
                                PopupPage::Params(Debriefing()), nullptr));
    runFrames(1);
    auto* popup = dynamic_cast<BattleDebriefingDefeatPopup_Tutorial*>(
        page_manager::findPopup(BattleDebriefingDefeatPopup_Tutorial::kPageName));
    ASSERT_NE(popup, nullptr);
    UIElement* suggestion = find(*popup, "Skin.Suggestion_0.Button");
    ASSERT_NE(suggestion, nullptr);
    EXPECT_EQ(suggestion->isDisabled(), global <= 8) << "the first battles' suggestions take no taps";
    popup->_exit();
    const bool scripted = global == 1 || global == 2 || global == 3 || global == 8;
    EXPECT_EQ(page_hooks_recorder::restarts().size(), scripted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialDefeatExit, ::testing::Values(1, 2, 3, 6, 8, 14));

} // namespace
