// The tutorial's yes/no dialog and reward popup over the reward popup's
// stage: the buttons the dialog remembers, the items it clears, and the
// single-arena lesson's first moments the two ask for as they open and close.
#include "TolmarEngine/native/core/event.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Features/Tutorial/UI/Dialogs/Dialogs_Tutorial.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/RewardsLogic/UI/reward_popup_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_action_performer.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <gtest/gtest.h>

#include <tuple>

#include <vector>

namespace reward_popup_test {
namespace {

using tutorial_logic::ui::RewardPopup_Tutorial;
using tutorial_logic::ui::YesNoDialog_Tutorial;
using tutorial_test::Steps;

constexpr int kArenaLesson = 24;
constexpr int kNoStep = 27;
constexpr unsigned short kRewardShownEvent = 288;

class DialogsTutorialTest : public RewardPopupStage<game_test::MedalFeatureTest> {
protected:
    void SetUp() override {
        RewardPopupStage::SetUp();
        tutorial_logic::ui::registerDialogs();
        recorder.start({24}, 32);
        rewardShown.regEvent(kRewardShownEvent, [this](void*) { ++rewardsShown; });
    }
    void TearDown() override {
        rewardShown.regEvent(kRewardShownEvent, nullptr);
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        RewardPopupStage::TearDown();
    }
    YesNoDialog_Tutorial* showDialog(std::vector<YesNoDialog::DialogButton> buttons) {
        YesNoDialog::PopupParam param(0, "IDS_COMMON_ATTENTION", "IDS_COMMON_BUTTON_OK", buttons.data(),
                                      uint32_t(buttons.size()), false, false);
        YesNoDialog::PopupParam* pointer = &param;
        return showFor<YesNoDialog_Tutorial>(Page::Params(pointer), 30);
    }
    RewardPopup_Tutorial* showReward() {
        return showFor<RewardPopup_Tutorial>(
            Page::Params(rewardOf({medalCard(kTankAttack, Medal::Tier::Rare)})), 30);
    }

    tutorial_test::RecordingSession recorder;
    event::SmartListener rewardShown;
    int rewardsShown = 0;
};

TEST_F(DialogsTutorialTest, TheDialogRemembersItsButtonsAndClearsTheTutorialItems) {
    recorder.at(kNoStep, 0);
    tutorial_logic::ui::lib::beginStep();
    tutorial_logic::ui::lib::addShade();
    tutorial_logic::ui::lib::endStep();
    ASSERT_NE(tutorial_logic::ui::lib::testing::shade(), nullptr);

    YesNoDialog_Tutorial* dialog = showDialog({{0, "IDS_COMMON_BUTTON_OK"}, {1, "IDS_COMMON_BUTTON_CANCEL"}});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tutorial_logic::ui::lib::testing::shade(), nullptr);
    for (const unsigned index : {0u, 1u}) {
        ASSERT_NE(dialog->getButton(index), nullptr) << index;
        EXPECT_EQ(dialog->getButton(index)->getTag(), int(index));
    }
    EXPECT_NE(dialog->getButton(0), dialog->getButton(1));
    EXPECT_EQ(dialog->getButton(2), nullptr);
    EXPECT_TRUE(recorder.seen.empty()) << "no arena lesson runs";
}

TEST_F(DialogsTutorialTest, TheArenaLessonLeadsFromTheDialogOverTheRewardToTheLeagues) {
    medal_logic::api::getMedalJournal()->open(kTankAttack);
    recorder.at(kArenaLesson, 0);
    ASSERT_NE(showDialog({{0, "IDS_COMMON_BUTTON_OK"}}), nullptr);
    EXPECT_EQ(recorder.seen, Steps{"24,1"});
    PopupPage::closeAllPopups();
    run(30);

    RewardPopup_Tutorial* reward = showReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(recorder.seen, (Steps{"24,1", "24,2"}));
    EXPECT_EQ(topName(), RewardPopup_Tutorial::getPageName()) << "no medal detail";
    EXPECT_EQ(rewardsShown, 0);
    reward->closeImmediately();
    run(2);
    EXPECT_EQ(recorder.seen, (Steps{"24,1", "24,2", "24,3"}));
}

// The lesson meets the first dialog of any feature: one that closes with no
// reward after it takes the lesson's hand along, which would point at its
// button over the screens after it.
TEST_F(DialogsTutorialTest, ADialogClosedWithoutTheRewardTakesTheLessonsHandAlong) {
    tutorial_logic::ui::scripts::setRows(tutorial_logic::ui::scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    tutorial_logic::ui::scripts::setPerformer(&performer);
    recorder.at(kArenaLesson, 0);
    ASSERT_NE(showDialog({{0, "IDS_COMMON_BUTTON_OK"}}), nullptr);
    ASSERT_TRUE(tutorial_logic::ui::lib::hasHand());
    PopupPage::closeAllPopups();
    run(30);
    EXPECT_FALSE(tutorial_logic::ui::lib::hasHand());
    EXPECT_EQ(tutorial_logic::ui::steps::getLocalStep(), 1u) << "the next dialog points again";
}

TEST_F(DialogsTutorialTest, ARewardClosedBeforeItsOpeningEndedAsksForNothing) {
    recorder.at(kArenaLesson, 1);
    ASSERT_TRUE(PopupPage::show(RewardPopup_Tutorial::getPageName(),
                                Page::Params(rewardOf({medalCard(kTankAttack, Medal::Tier::Rare)})),
                                nullptr));
    auto* reward = dynamic_cast<RewardPopup_Tutorial*>(page_manager::getPopup(0, true));
    ASSERT_NE(reward, nullptr);
    reward->closeImmediately();
    run(30);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(tutorial_logic::ui::steps::getLocalStep(), 1u);
}

TEST_F(DialogsTutorialTest, ARewardOutsideTheLessonTellsTheAnalyticsOnceAndOpensNoMedalDetail) {
    // A medal type the journal knows, which the plain popup presents.
    medal_logic::api::getMedalJournal()->open(kTankAttack);
    ASSERT_TRUE(PopupPage::show(RewardPopup::getPageName(),
                                Page::Params(rewardOf({medalCard(kTankAttack, Medal::Tier::Rare)})),
                                nullptr));
    run(30);
    ASSERT_EQ(topName(), medal_logic::ui::NewMedalPopup::getPageName()) << "the plain popup's detail";
    PopupPage::closeAllPopups();
    run(30);
    for (const int global : {kNoStep, 21}) {
        recorder.at(global, 1);
        rewardsShown = 0;
        ASSERT_NE(showReward(), nullptr);
        run(30);
        EXPECT_EQ(rewardsShown, 1) << global;
        EXPECT_EQ(topName(), RewardPopup_Tutorial::getPageName()) << global;
        PopupPage::closeAllPopups();
        run(30);
    }
    EXPECT_TRUE(recorder.seen.empty());
}

// The arena lesson's own rows: the hand follows the first button of the
// yes/no dialog on top, and falls under the reward popup's centre.
TEST_F(DialogsTutorialTest, TheArenaLessonsHandsFollowTheDialogsFirstButtonAndTheRewardsCentre) {
    namespace lib = tutorial_logic::ui::lib;
    tutorial_logic::ui::scripts::setRows(tutorial_logic::ui::scripts::hintLessonRows());
    tutorial_test::ActionPerformer performer;
    tutorial_logic::ui::scripts::setPerformer(&performer);
    recorder.at(kArenaLesson, 0);
    YesNoDialog_Tutorial* dialog = showDialog({{0, "IDS_COMMON_BUTTON_OK"}, {1, "IDS_COMMON_BUTTON_CANCEL"}});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(performer.seen, (Steps{"yesNoDialog.firstButton", "yesNoDialog.firstButtonHand"}));
    const lib::RectF button = lib::getRect(dialog->getButton(0));
    ASSERT_GT(button.w, 0.0f);
    const lib::RectF pointed = lib::testing::handTarget();
    EXPECT_EQ(std::tuple(pointed.x, pointed.y, pointed.w, pointed.h),
              std::tuple(button.x, button.y, button.w, button.h));
    EXPECT_EQ(lib::testing::handAlign(), 3);

    RewardPopup_Tutorial* reward = showReward();
    ASSERT_NE(reward, nullptr);
    tutorial_logic::ui::scripts::Operation underReward;
    underReward.kind = tutorial_logic::ui::scripts::OpKind::Action;
    underReward.target = "rewardPopup.hand";
    ASSERT_TRUE(tutorial_logic::ui::scripts::runAction(underReward));
    const lib::RectF root = lib::getRect(reward->getRoot());
    const lib::RectF under = lib::testing::handTarget();
    EXPECT_EQ(std::tuple(under.x, under.y, under.w, under.h),
              std::tuple(root.x + root.w / 2, root.y + root.h / 2 + 250.0f, 10.0f, 10.0f));
    recorder.at(kNoStep, 0);
    page_manager::closePopups(true, true);
    run(5);
    EXPECT_FALSE(tutorial_logic::ui::scripts::runAction(underReward)) << "no reward popup on top";
}

} // namespace
} // namespace reward_popup_test
