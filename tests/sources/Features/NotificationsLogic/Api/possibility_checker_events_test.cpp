// The possibility checker over the activity events of the owner fixture:
// 250 points past checkpoints of 100, and daily and weekly quests none of
// which is done; each of the event's possibilities true and false, and
// nothing at all while the event does not run.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"

namespace activity_event_test {
namespace {

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

// The first daily quest done and its reward not collected.
void completeFirstDailyQuest(proto_vantor::activity_event::ActivityEvent& event) {
    auto* quest = event.mutable_quests()->mutable_daily_quests()->mutable_quests(0);
    quest->set_counter(quest->condition());
}

class PossibilityCheckerEvents : public ActivityEventTest {};

TEST_F(PossibilityCheckerEvents, TheActivityEventAnswersWhileItRuns) {
    ActivityEvent* event = enter(completeFirstDailyQuest);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(event->isRunning());
    EXPECT_TRUE(check(95)) << "not yet looked at";
    EXPECT_TRUE(check(96)) << "the points reach uncollected checkpoints";
    EXPECT_FALSE(check(97)) << "no rating reward received";
    EXPECT_TRUE(check(98));
    EXPECT_TRUE(check(99));
    EXPECT_FALSE(check(100)) << "no weekly quest is done";
    event->saveUpdateTimestamp();
    EXPECT_FALSE(check(95));
    for (uint32_t possibility : {103u, 104u, 105u})
        EXPECT_FALSE(check(possibility)) << possibility << " asks the summon event, absent here";

    event->setRunning(false);
    for (uint32_t possibility = 95; possibility <= 100; ++possibility)
        EXPECT_FALSE(check(possibility)) << possibility;
}

TEST_F(PossibilityCheckerEvents, TheSummonVariantAnswersItsOwnRows) {
    ActivityEventSummon* event = enterSummon();
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(event->isRunning());
    EXPECT_TRUE(check(103));
    EXPECT_TRUE(check(104));
    EXPECT_FALSE(check(105));
    for (uint32_t possibility = 95; possibility <= 100; ++possibility)
        EXPECT_FALSE(check(possibility)) << possibility << " asks the activity event, absent here";
    event->saveUpdateTimestamp();
    EXPECT_FALSE(check(103));
    event->setRunning(false);
    EXPECT_FALSE(check(104));
}

} // namespace
} // namespace activity_event_test
