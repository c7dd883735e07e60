// The bootcamp and daily-login tabs of the programme popup over the quests of
// the "quests_basic" owner fixture: the bootcamp's quest list until its
// completion phase ends, the daily login's time markers, its collection by
// the column's quest id and the VIP cards' safe condition, and the rebuilds
// on the lists' events.
#include "tests/sources/Features/Quests/UI/temp_quests_tab_fixture.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Quests/Api/Logics/BootcampQuestsLogic.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle_pass_ui_test {
namespace {

TEST_F(TempQuestsTabTest, TheBootcampListGoesWhenItsCompletionPhaseEnds) {
    BattlePassAndTempQuestsPopup* popup = open(Programme::Bootcamp);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keyOf(popup->getRoot()->getChildByPath("Screen.Title")), "IDS_QUESTS_BOOTCAMP_TITLE_2");
    EXPECT_NE(content(popup)->findChild("QuestList"), nullptr);
    EXPECT_FLOAT_EQ(content(popup)->findChild("Track")->getSize().x, 578.0f);
    EXPECT_EQ(keyOf(content(popup)->getChild("Timer")), "IDS_QUESTS_ENDS_IN");
    // Two of five quests finished: their days are reached.
    const std::vector<UIElement*> days = columns(popup);
    ASSERT_EQ(days.size(), 5u);
    EXPECT_NE(days[1]->getChild("Bar"), nullptr);
    EXPECT_EQ(days[2]->getChild("Bar"), nullptr);

    GSProtocol::testing::setServerTime(1086400);
    run(70);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_EQ(content(popup)->findChild("QuestList"), nullptr);
    EXPECT_FLOAT_EQ(content(popup)->findChild("Track")->getSize().x, 896.0f);
    EXPECT_EQ(keyOf(content(popup)->getChild("Timer")), "IDS_QUESTS_COLLECTION_ENDS_IN");
}

TEST_F(TempQuestsTabTest, DailyLoginMarksTheFirstOpenDayAndCollectsByTheColumnsQuest) {
    // The first day's login is counted a period after the start.
    GSProtocol::testing::setServerTime(quests_test::kNow + 86400);
    gameAPI::QuestEvent::notify(QuestType::DailyLogin, 1, 0);
    BattlePassAndTempQuestsPopup* popup = open(Programme::DailyLogin);
    ASSERT_NE(popup, nullptr);
    // Without a collection deadline the daily login shows no timer.
    EXPECT_EQ(content(popup)->getChild("Timer"), nullptr);
    std::vector<UIElement*> days = columns(popup);
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(paramOf(days[0]->getChild("Label"), "&index"), "1");
    // The first uncollected day is finished: it waits for no time.
    for (UIElement* day : days)
        EXPECT_EQ(markers(day), 0u);

    // Below the safe's VIP level the VIP card shows its condition, no button.
    EXPECT_FALSE(withKey(days[0], "IDS_QUESTS_DAILY_LOGIN_SAFE_CONDITION").empty());
    std::vector<UIElement*> collect = withKey(days[0], "IDS_COMMON_BUTTON_COLLECT");
    ASSERT_EQ(collect.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(tap(collect[0]));
    DailyLoginQuestsLogic& daily = quests()->getDailyLoginQuests();
    EXPECT_TRUE(daily.findQuest(41)->getReward().isCollected());
    EXPECT_FALSE(daily.findQuest(42)->getReward().isCollected());

    // Rebuilt, day 2 is the first uncollected day and not finished, so it
    // alone counts down.
    event::sendEvent(DailyLoginQuestsLogic::kChangedEvent);
    days = columns(popup);
    ASSERT_EQ(days.size(), 7u);
    for (size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(markers(days[i]), i == 1 ? 1u : 0u) << i;
    const std::vector<UIElement*> times =
        findAll(days[1], [](const UIElement* e) { return e->getName() == "TIME"; });
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(textOf(times[0]), ui_tools::timeToShortString(daily.getSecondsToNextQuest(), false).data());
}

TEST_F(TempQuestsTabTest, TheListsEventsRebuildTheTab) {
    BattlePassAndTempQuestsPopup* popup = open(Programme::Bootcamp);
    ASSERT_NE(popup, nullptr);
    const UIElement* before = content(popup);
    event::sendEvent(205);
    EXPECT_NE(content(popup), before);
    before = content(popup);
    // Another programme's event leaves the tab alone.
    event::sendEvent(204);
    EXPECT_EQ(content(popup), before);
}

} // namespace
} // namespace battle_pass_ui_test
