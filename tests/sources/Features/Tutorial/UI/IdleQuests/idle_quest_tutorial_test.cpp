// The tutorial's idle-quest start popup over the start popup's stage: the
// idle-quests lesson's first moment at the end of its opening, none without
// an opening, the opening's capture gone once it ends, and the back button
// that leaves it open.
#include "sources/Features/Tutorial/UI/IdleQuests/StartIdleQuestPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/UI/props/UIPScreenshot.h"
#include "tests/sources/Features/IdleQuests/UI/start_idle_quest_popup_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <gtest/gtest.h>

namespace idle_quests_ui_test {
namespace {

using tutorial_logic::ui::StartIdleQuestPopup_Tutorial;
using tutorial_test::Steps;

// The variant with no opening effect to run.
class StillStartPopup : public StartIdleQuestPopup_Tutorial {
public:
    static const char* getPageName() { return "StillStartIdleQuestPopup"; }
    void _initShowUIEffect() override {}
};
PopupCreator<StillStartPopup> gStillStartPopup{StillStartPopup::getPageName()};

class IdleQuestTutorialTest : public StartIdleQuestPopupTest {
protected:
    void SetUp() override {
        StartIdleQuestPopupTest::SetUp();
        tutorial_logic::ui::registerStartIdleQuestPopup();
        recorder.start({23}, 32);
        ASSERT_NO_FATAL_FAILURE(enter(kQuests));
        tutorial_logic::api::TutorialLogic::get()->setGlobalStep(23);
        tutorial_logic::api::TutorialLogic::get()->setLocalStep(0);
    }
    void TearDown() override {
        UIPScreenshot::release();
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        StartIdleQuestPopupTest::TearDown();
    }
    template <class T> T* openAs() { return showFor<T>(Page::Params(UniParam<1024u>(uint32_t(6))), 90); }

    tutorial_test::RecordingSession recorder;
};

TEST_F(IdleQuestTutorialTest, TheOpeningsEndAsksForTheLessonsFirstMomentAndBackLeavesThePopupOpen) {
    // With a capture to animate, the opening draws the popup through it.
    UIPScreenshot::init();
    ASSERT_TRUE(UIPScreenshot::isReady());
    StartIdleQuestPopup_Tutorial* popup = openAs<StartIdleQuestPopup_Tutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(recorder.seen, Steps{"23,1"});
    EXPECT_EQ(popup->getRoot()->findChild(PopupPage::kScreenshotName), nullptr);
    popup->onBackButtonPressed();
    runFrames(60);
    EXPECT_EQ(top(), popup);
}

TEST_F(IdleQuestTutorialTest, WithoutAnOpeningNothingIsAskedFor) {
    ASSERT_NE(openAs<StillStartPopup>(), nullptr);
    runFrames(60);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(tutorial_logic::ui::steps::getLocalStep(), 0u);
}

} // namespace
} // namespace idle_quests_ui_test
