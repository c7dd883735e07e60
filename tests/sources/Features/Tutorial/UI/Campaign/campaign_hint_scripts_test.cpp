// The campaign page's part of the first hint after the war base, over the
// hint's own rows: the units inventory button raised with a skip button under
// it, where a tap beside the button starts the next hint at once and a tap on
// it opens the inventory; and the release of the button once the inventory
// shows.
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Tutorial/UI/Scripts/hint_lessons.h"
#include "tests/sources/Features/Tutorial/UI/Campaign/campaign_tutorial_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_action_performer.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

#include <algorithm>

namespace campaign_tutorial_test {
namespace {

// The level's reward popup, by name.
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup>> gRewardPopup{"RewardPopup",
                                                                                        {3, 3}};

class CampaignHints : public CampaignTutorialTest {
protected:
    // The player entered once; the page opens again for each lesson moment.
    void SetUp() override {
        CampaignTutorialTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    }
    CampaignPage_Tutorial* openAt(tutorial_logic::api::GlobalStepType global, uint32_t local) {
        at(global, 19);
        CampaignPage_Tutorial* page = openAs<CampaignPage_Tutorial>("CampaignPage");
        at(global, local);
        scripts::setRows(scripts::hintLessonRows());
        scripts::setPerformer(&performer);
        return page;
    }
    static TutorialLogic& tutorial() { return *TutorialLogic::get(); }

    tutorial_test::ActionPerformer performer;
};

TEST_F(CampaignHints, ATapBesideTheRaisedInventoryButtonStartsTheNextHintAndOnItOpensTheInventory) {
    for (const bool onButton : {false, true}) {
        SCOPED_TRACE(onButton ? "on the button" : "beside it");
        CampaignPage_Tutorial* page = openAt(15, 1);
        ASSERT_NE(page, nullptr);
        UIElement* button = page->getUnitsInventoryButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(tutorial_logic::ui::steps::step({15, 2}));
        UIElement* skip = tutorial_lib::testing::skipButton();
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->getParent(), button->getParent());
        EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), button);

        if (onButton)
            test_support::tapAt(test_support::screenCentre(button));
        else
            test_support::tapAt(test_support::screenCentre(button) + glm::vec2(0.0f, -200.0f));
        runFrames(5);
        EXPECT_EQ(tutorial().getGlobalStep(), onButton ? 15 : 16);
        EXPECT_EQ(topPopupName(), onButton ? "UnitsInventoryPopup" : "<none>");
        if (!onButton) {
            EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), nullptr);
            EXPECT_EQ(tutorial_lib::testing::skipButton(), nullptr);
        }
        page_manager::closePopups(true, true);
        runFrames(5);
    }
}

TEST_F(CampaignHints, TheInventoryMomentLetsTheRememberedButtonGoFromThePagesInput) {
    CampaignPage_Tutorial* page = openAt(18, 3);
    ASSERT_NE(page, nullptr);
    UIElement* button = page->getUnitsInventoryButton();
    ASSERT_NE(button, nullptr);
    String path;
    button->getPath(path, page->getRoot());
    page->addForceInputEventElement(path.data());
    tutorial_logic::ui::steps::setHighlighted(button);
    const scripts::Operation release = [] {
        scripts::Operation operation;
        operation.kind = scripts::OpKind::Action;
        operation.target = "campaign.releaseRemembered";
        return operation;
    }();
    EXPECT_TRUE(scripts::runAction(release));
    EXPECT_EQ(tutorial_logic::ui::steps::getHighlighted(), nullptr);
    const std::vector<std::string> forced = forceInputPaths(page);
    EXPECT_EQ(std::ranges::count(forced, std::string(path.data())), 0);
    EXPECT_TRUE(scripts::runAction(release)) << "nothing remembered: nothing to do";
}

// The new-difficulty lesson's end on the global map of a finished level: the
// layer goes and the level's reward opens; elsewhere only the layer goes.
TEST_F(CampaignTutorialTest, TheNewDifficultyLessonsEndRemovesTheLayerAndGivesTheRewardOnTheMap) {
    setLevels(campaign_test::kTwoLevels);
    ASSERT_NO_FATAL_FAILURE(enterAt(9, 60));
    // The test configs hold no difficulty rewards.
    test_support::logs().expectLog("elem.isValid()");
    ASSERT_TRUE(campaign::api::Campaign::get()->canGoToNextDifficulty());
    const scripts::Operation remove = [] {
        scripts::Operation operation;
        operation.kind = scripts::OpKind::Action;
        operation.target = "layer.remove";
        return operation;
    }();
    EXPECT_TRUE(scripts::runAction(remove));
    EXPECT_FALSE(tutorial_lib::isInitialised());
    EXPECT_EQ(topPopupName(), "<none>");

    tutorial_lib::init();
    ASSERT_TRUE(PopupPage::show(campaign::ui::CampaignGlobalMapPopup::getPageName(), nullptr));
    runFrames(3);
    EXPECT_TRUE(scripts::runAction(remove));
    runFrames(3);
    EXPECT_FALSE(tutorial_lib::isInitialised());
    EXPECT_EQ(topPopupName(), "RewardPopup");
}

} // namespace
} // namespace campaign_tutorial_test
