// The victory popup: the weekly boss quest's line open or completed, the
// entrance's times on the fixed-step clock, the pattern built once, the back
// button ignored, and no quest lines without the quest.
#include "tests/sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventVictoryPopup.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/support/game/quests_fixture.h"

namespace periodic_event_popups_test {
namespace {

using periodic_event::ui::PeriodicEventVictoryPopup;
using QuestType = gameAPI::QuestEvent::Type;

class VictoryPopupTest : public PeriodicEventPopupsTest {
protected:
    void SetUp() override {
        PeriodicEventPopupsTest::SetUp();
        quests::api::QuestsLogic::testing::create();
    }
    void TearDown() override {
        quests::api::QuestsLogic::testing::remove();
        PeriodicEventPopupsTest::TearDown();
    }
    static void weekly(std::initializer_list<game_test::QuestFields> quests) {
        quests::api::QuestsLogic::get()->getWeeklyQuests().load(
            game_test::restartingQuests(quests, kNow + 7 * 86400), {});
    }
    PeriodicEventVictoryPopup* openPopup() { return open<PeriodicEventVictoryPopup>(Page::Params(), 1); }
    static float fadeOf(const BasePage* popup, const char* path) {
        const UIElement* elem = at(popup, path);
        return elem ? elem->getFadeAlpha() : -1.0f;
    }
};

TEST_F(VictoryPopupTest, AnOpenQuestShowsOneGreyLineAndTheButtonAt2_2s) {
    weekly({{QuestType::WinEventBattle, 5, 1, 1}, {QuestType::WinThirdBossInEvent, 3, 2, 2}});
    PeriodicEventVictoryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    const UIElement* line = at(popup, "Screen.Q0");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(at(popup, "Screen.Q0_c"), nullptr);
    EXPECT_EQ(at(popup, "Screen.QG0"), nullptr);
    const UIElement* text = line->getChildByPath("Image.Text");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->findProp<UIPText>()->getText();
    EXPECT_EQ(shown.rfind("(2/3) ", 0), 0u) << shown;
    EXPECT_EQ(text->findProp<UIPText>()->getColor(), 0xFF929292u);

    // Frame 1 has run; the button fades in over 2.2 to 2.5 s.
    advance(2.15f);
    EXPECT_EQ(fadeOf(popup, "Screen.Button"), 0.0f);
    advance(0.2f);
    EXPECT_GT(fadeOf(popup, "Screen.Button"), 0.0f);
    EXPECT_LT(fadeOf(popup, "Screen.Button"), 1.0f);
    advance(0.5f);
    EXPECT_EQ(fadeOf(popup, "Screen.Button"), 1.0f);
}

TEST_F(VictoryPopupTest, ACompletedQuestAddsTheTickedLineAndItsGlowAndTheButtonAt2_65s) {
    weekly({{QuestType::WinThirdBossInEvent, 3, 2, 3}});
    PeriodicEventVictoryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(at(popup, "Screen.Q0"), nullptr);
    const UIElement* done = at(popup, "Screen.Q0_c");
    ASSERT_NE(done, nullptr);
    EXPECT_NE(done->getChild("Marker"), nullptr);
    const UIElement* text = done->getChildByPath("Empty.Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->findProp<UIPText>()->getColor(), 0xFFFFC70Bu);
    EXPECT_EQ(text->findProp<UIPText>()->getText().rfind("(3/3) ", 0), 0u);
    ASSERT_NE(at(popup, "Screen.QG0"), nullptr);

    advance(2.3f);
    EXPECT_EQ(fadeOf(popup, "Screen.Q0_c"), 0.0f);
    advance(0.2f);
    EXPECT_GT(fadeOf(popup, "Screen.Q0_c"), 0.0f) << "in from 2.35 s";
    EXPECT_GT(at(popup, "Screen.QG0")->getAlpha(), 0.0f) << "the glow fades out from 2.35 s";
    EXPECT_EQ(fadeOf(popup, "Screen.Button"), 0.0f);
    advance(0.3f);
    EXPECT_GT(fadeOf(popup, "Screen.Button"), 0.0f);
    advance(1.5f);
    EXPECT_EQ(fadeOf(popup, "Screen.Button"), 1.0f);
    EXPECT_EQ(at(popup, "Screen.QG0")->getAlpha(), 0.0f);
}

TEST_F(VictoryPopupTest, ThePatternIsBuiltOnceAndBackLeavesThePopupOpen) {
    weekly({{QuestType::WinThirdBossInEvent, 3, 2, 1}});
    PeriodicEventVictoryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ui_effects::hasPattern(popup->getName(), "OpenPopup"));
    // A pattern built again would be refused with an error log, which fails the test.
    popup->_initShowUIEffect();
    popup->onBackButtonPressed();
    run(2);
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
    advance(3.0f);
    tap(at(popup, "Screen.Button"));
    run(5);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(VictoryPopupTest, WithoutTheWeeklyBossQuestNoQuestLineShows) {
    weekly({{QuestType::WinEventBattle, 5, 1, 5}});
    PeriodicEventVictoryPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->hasQuest());
    for (const char* path : {"Screen.Q0", "Screen.Q0_c", "Screen.QG0"})
        EXPECT_EQ(at(popup, path), nullptr) << path;
    advance(2.6f);
    EXPECT_EQ(fadeOf(popup, "Screen.Button"), 1.0f) << "the button keeps its time";
}

} // namespace
} // namespace periodic_event_popups_test
