// The possibility checker over the activity events of the owner fixture:
// 250 points past checkpoints of 100, and daily and weekly quests none of
// which is done; each of the event's possibilities true and false, and
// nothing at all while the event does not run.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"

#include <google/protobuf/text_format.h>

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

// After the end, once the standings give the player's place a reward, the
// rating reward waits until collected; for each event at its own path.
class PossibilityCheckerEventRatings : public ActivityEventTest {
protected:
    static void endedAMinuteAgo(proto_vantor::activity_event::ActivityEvent& message) {
        message.set_end_timestamp(static_cast<uint32_t>(kNow - 60));
    }
    void receiveStandings(ActivityEvent& event, const char* path) {
        bool received = false;
        ASSERT_NE(event.getRatings().requestRatings([&](const auto&) { received = true; }), 0u);
        const GSProtocol::RequestHandle request = started(path);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        proto_vantor::activity_event::GetActivityEventRatingResponse standings;
        ASSERT_TRUE(
            google::protobuf::TextFormat::ParseFromString("player { place: 2 points: 250 } players { place: "
                                                          "1 points: 900 } players { place: 2 points: 250 }",
                                                          &standings));
        answer(request, standings);
        ASSERT_GE(frames.pumpUntil([&] { return received; }), 0);
    }
};

TEST_F(PossibilityCheckerEventRatings, TheActivityEventsRatingRewardWaitsAfterItsEnd) {
    ActivityEvent* event = enter(endedAMinuteAgo);
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(check(97)) << "no standings yet";
    ASSERT_NO_FATAL_FAILURE(receiveStandings(*event, kRatingPath));
    EXPECT_TRUE(check(97));
    event->getRatings().collectReward();
    EXPECT_FALSE(check(97));
}

TEST_F(PossibilityCheckerEventRatings, TheSummonEventsRatingRewardWaitsAfterItsEnd) {
    ActivityEventSummon* event = enterSummon(endedAMinuteAgo);
    ASSERT_NE(event, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        receiveStandings(*event, "/proto_gs_api/activity_event_summon/get_activity_event_summon_rating"));
    EXPECT_TRUE(check(105));
    EXPECT_FALSE(check(97)) << "the other event's row";
    event->getRatings().collectReward();
    EXPECT_FALSE(check(105));
}

} // namespace
} // namespace activity_event_test
