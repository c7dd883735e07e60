// The tutorial's story quests popup over the quest popups' stage: the war
// base lesson's moments as the popup opens at each of its four visits, as a
// reward popup over it closes and as the chapter's reward is taken.
#include "sources/Features/Tutorial/UI/StoryQuests/StoryQuestsPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Quests/UI/quest_popups_fixture.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"

#include <gtest/gtest.h>

#include <string>

namespace quest_popups_test {
namespace {

using tutorial_logic::ui::StoryQuestsPopup_Tutorial;
using tutorial_test::Steps;

constexpr int kWarBaseLesson = 25;

class StoryQuestsTutorialTest : public QuestPopupsTest {
protected:
    void SetUp() override {
        QuestPopupsTest::SetUp();
        tutorial_logic::ui::registerStoryQuestsPopup();
        recorder.start({25}, 32);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        QuestPopupsTest::TearDown();
    }
    void stepAt(uint32_t local) { recorder.at(kWarBaseLesson, local); }

    tutorial_test::RecordingSession recorder;
};

TEST_F(StoryQuestsTutorialTest, EachVisitOfTheWarBaseLessonLeadsOnFromCollectingToCompleting) {
    struct Case {
        uint32_t sentHere;
        Steps shown;
        Steps collected;
    };
    for (const Case& c : {Case{7, {"25,8"}, {"25,9"}}, Case{13, {"25,14"}, {"25,15"}},
                          Case{21, {"25,22"}, {"25,23"}}, Case{27, {"25,28"}, {"25,29"}}, Case{9, {}, {}}}) {
        stepAt(c.sentHere);
        auto* popup = showFor<StoryQuestsPopup_Tutorial>(Page::Params(), 90);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(recorder.seen, c.shown) << c.sentHere;
        recorder.seen.clear();
        popup->onPopupClosed("HelpPopup", Page::Params());
        EXPECT_TRUE(recorder.seen.empty()) << "only the reward popup counts";
        popup->onPopupClosed("RewardPopup", Page::Params());
        EXPECT_EQ(recorder.seen, c.collected) << c.sentHere;
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(StoryQuestsTutorialTest, TakingTheChapterRewardOpensItsPopupInTheLessonsLastVisit) {
    for (const uint32_t local : {28u, 29u}) {
        stepAt(local);
        auto* popup = showFor<StoryQuestsPopup_Tutorial>(Page::Params(), 90);
        ASSERT_NE(popup, nullptr);
        recorder.seen.clear();
        popup->_onFinishChapter();
        EXPECT_EQ(recorder.seen, local == 29 ? Steps{"25,30"} : Steps{}) << local;
        popup->closeImmediately();
        run(2);
    }
}

} // namespace
} // namespace quest_popups_test
