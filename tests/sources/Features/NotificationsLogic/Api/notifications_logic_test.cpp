// The notifications logic in an entered context: subscription ids, the
// pairs' cached states and their subscribers' order, the once-a-second pass
// with its end event, suppression, and subscribers that leave during a pass.
#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"

#include "sources/Context/game_event_ids.h"
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using notifications_logic::api::NotificationsLogic;
namespace checker = notifications_logic::api::possibility_checker;

class Notifications : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        NotificationsLogic::registerFeature();
        checker::setAnswer([this](uint32_t possibility, int id) {
            ++mChecks;
            return mActive[{possibility, id}];
        });
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
    void TearDown() override {
        ContextTest::TearDown();
        checker::setAnswer({});
        NotificationsLogic::registerFeature(false);
    }
    static NotificationsLogic& feature() { return *NotificationsLogic::get(); }

    // A callback that writes "<tag>:<0|1>" into the heard list.
    NotificationsLogic::Callback hearing(std::string tag) {
        return [this, tag](unsigned int, bool active) { mHeard.push_back(tag + (active ? ":1" : ":0")); };
    }
    // Frames until the timer ended one more pass; false after 3 s of frames.
    bool nextPass() {
        const size_t before = mEvents.count(game_event::Id::NotificationsChecked);
        return frames.pumpUntil([&] { return mEvents.count(game_event::Id::NotificationsChecked) > before; },
                                180) >= 0;
    }
    std::vector<std::string> takeHeard() { return std::exchange(mHeard, {}); }

    std::map<std::pair<uint32_t, int>, bool> mActive;
    int mChecks = 0;
    std::vector<std::string> mHeard;
    game_test::EventSink mEvents{game_event::Id::NotificationsChecked};
};

TEST_F(Notifications, IdsCountOnAcrossPairsAndRefusalsTakeNone) {
    const unsigned int first = feature().subscribe(3, hearing("a"), 1);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(feature().subscribe(4, hearing("b"), 1), first + 1);
    EXPECT_EQ(feature().subscribe(153, hearing("c")), first + 2);

    test_support::logs().expectLog(
        "!\"Invalid \" \"gameAPI::notifications::Possibility\" \" enum value!!!\"");
    test_support::logs().expectLog("!\"Fail to \" \"callback != nullptr\"\" !!!\"");
    EXPECT_EQ(feature().subscribe(154, hearing("d")), 0u);
    EXPECT_TRUE(test_support::logs().contains("value '154'"));
    EXPECT_EQ(feature().subscribe(5, nullptr), 0u);
    EXPECT_EQ(feature().getEntriesCount(), 3u);
    EXPECT_EQ(feature().subscribe(5, hearing("e")), first + 3);
}

TEST_F(Notifications, AnActivePairIsHeardTwiceByItsFirstSubscriberAndOnceByTheNext) {
    mActive[{7, 2}] = true;
    feature().subscribe(7, hearing("first"), 2);
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"first:1", "first:1"}));
    const int checks = mChecks;
    feature().subscribe(7, hearing("second"), 2);
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"second:1"}));
    EXPECT_EQ(mChecks, checks) << "a watched pair answers from its cached state";
    EXPECT_EQ(feature().getEntriesCount(), 1u);
}

TEST_F(Notifications, APassTellsChangesInSubscriptionOrderAndEndsWithTheEvent) {
    feature().subscribe(10, hearing("a"));
    feature().subscribe(10, hearing("b"));
    feature().subscribe(11, hearing("c"));
    takeHeard();

    // Nothing changed: nobody hears, the pass still ends with the event.
    ASSERT_TRUE(nextPass());
    EXPECT_TRUE(takeHeard().empty());

    mActive[{10, -1}] = true;
    const int checks = mChecks;
    ASSERT_TRUE(nextPass());
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(mChecks, checks + 2) << "one evaluation per pair, however many subscribers";

    mActive[{10, -1}] = false;
    mActive[{11, -1}] = true;
    ASSERT_TRUE(nextPass());
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"a:0", "b:0", "c:1"}));
}

TEST_F(Notifications, SuppressionTurnsPairsOffAtTheNextPassAndClearingBringsThemBack) {
    mActive[{20, -1}] = true;
    feature().subscribe(20, hearing("a"));
    takeHeard();
    feature().setSuppressed(true);
    EXPECT_TRUE(takeHeard().empty()) << "no immediate effect";
    const int checks = mChecks;
    ASSERT_TRUE(nextPass());
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"a:0"}));
    EXPECT_EQ(mChecks, checks) << "the checker is not asked while suppressed";
    feature().setSuppressed(false);
    ASSERT_TRUE(nextPass());
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"a:1"}));
}

TEST_F(Notifications, NoPassWithoutPairsOrWhileTheContextRequests) {
    ASSERT_FALSE(nextPass()) << "no pairs, no event";

    feature().subscribe(30, hearing("a"));
    takeHeard();
    mActive[{30, -1}] = true;
    std::vector<game_test::Outcome> outcomes;
    feature()._markAsOutOfDate();
    ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner, recorder(outcomes)));
    ASSERT_TRUE(gameAPI::context::isRequesting());
    feature()._check();
    EXPECT_FALSE(nextPass());
    EXPECT_TRUE(takeHeard().empty());
    EXPECT_EQ(mEvents.count(game_event::Id::NotificationsChecked), 0u);
}

TEST_F(Notifications, UnsubscribingRemovesTheSubscriberAndTheEmptiedPair) {
    const unsigned int a = feature().subscribe(40, hearing("a"));
    const unsigned int b = feature().subscribe(40, hearing("b"));
    takeHeard();
    feature().unsubscribe(a);
    feature().unsubscribe(a);
    feature().unsubscribe(0);
    EXPECT_EQ(feature().getEntriesCount(), 1u);
    mActive[{40, -1}] = true;
    feature()._check();
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"b:1"}));
    feature().unsubscribe(b);
    EXPECT_EQ(feature().getEntriesCount(), 0u);
    const int checks = mChecks;
    feature()._check();
    EXPECT_EQ(mChecks, checks);
}

TEST_F(Notifications, SubscribersLeavingOrJoiningDuringAPassApplyAfterIt) {
    // The first subscriber leaves together with the next one, as a marker
    // destroyed with its neighbour would; another joins a new pair.
    unsigned int second = 0;
    const unsigned int first = feature().subscribe(50, [&](unsigned int id, bool active) {
        mHeard.push_back(active ? "first:1" : "first:0");
        if (active) {
            feature().unsubscribe(id);
            feature().unsubscribe(second);
            feature().subscribe(51, hearing("late"));
        }
    });
    second = feature().subscribe(50, hearing("second"));
    feature().subscribe(52, hearing("other"));
    takeHeard();
    mActive[{50, -1}] = true;
    mActive[{52, -1}] = true;
    feature()._check();
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"first:1", "late:0", "other:1"}));
    EXPECT_EQ(feature().getEntriesCount(), 2u) << "pair 50 went with its last subscriber";
    feature().unsubscribe(first);
    mActive[{52, -1}] = false;
    feature()._check();
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"other:0"}));
}

} // namespace
