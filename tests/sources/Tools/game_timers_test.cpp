// Game timers and server time on the virtual clock: each step moves the tick
// counter and then the frame queues by the same time.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace game_timers_test {

using test_support::logs;

class GameTimers : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startEngine();
        for (int id : {VantorTimer::kGlobalQueue, VantorTimer::kFeatureQueue, VantorTimer::kBattleQueue,
                       VantorTimer::kBattlePauseViewQueue})
            ASSERT_TRUE(vary::createQueue(id, {8, 0.0f, 10.0f, "test"}));
    }
    void TearDown() override {
        for (int id : {VantorTimer::kGlobalQueue, VantorTimer::kFeatureQueue, VantorTimer::kBattleQueue,
                       VantorTimer::kBattlePauseViewQueue})
            vary::removeQueue(id);
        EngineTest::TearDown();
    }
    // Moves the clock and then the queues by `seconds`.
    void step(float seconds) {
        frames.advance(seconds);
        vary::update(seconds);
    }
};

TEST_F(GameTimers, OneShotFiresOnceAndRepeatingCatchesUpWithinOneStep) {
    int once = 0;
    int repeated = 0;
    ASSERT_TRUE(VantorTimer::create([&] { ++once; }, false, "once", 2.0f));
    const auto repeating = VantorTimer::createInQueue23([&] { ++repeated; }, true, "repeat", 0.5f);
    ASSERT_TRUE(repeating);
    step(1.6f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 0);
    step(0.5f);
    EXPECT_EQ(once, 1);
    step(5.0f);
    EXPECT_EQ(once, 1) << "a one-shot timer leaves its queue";
    EXPECT_EQ(vary::getNumObjects(VantorTimer::kGlobalQueue), 0u);
    repeating->stop();
}

TEST_F(GameTimers, BattleTimersGoToTheQueueOfTheirView) {
    ASSERT_TRUE(VantorTimer::createBattleTimer(nullptr, true, "logic", false, 1.0f));
    ASSERT_TRUE(VantorTimer::createBattleTimer(nullptr, true, "view", true, 1.0f));
    EXPECT_EQ(vary::getNumObjects(VantorTimer::kBattleQueue), 1u);
    EXPECT_EQ(vary::getNumObjects(VantorTimer::kBattlePauseViewQueue), 1u);
}

TEST_F(GameTimers, ARefusedTimerIsAnEmptyHandle) {
    const std::string full = test_support::checkReport("!\"Timer Queue is full.\"");
    logs().expectLog(full);
    std::vector<std::shared_ptr<Timer>> held;
    for (int i = 0; i < 8; ++i)
        held.push_back(VantorTimer::create(nullptr, true, "filler", 1.0f));
    EXPECT_FALSE(VantorTimer::create(nullptr, true, "one too many", 1.0f));
    EXPECT_FALSE(VantorTimer::createTimestamp(
        0, [] {}, "one too many"));
    EXPECT_EQ(logs().count(full), 2u);
    for (const auto& timer : held)
        timer->stop();
}

TEST_F(GameTimers, TimestampFiresOnTheFirstWholeSecondTickAtOrAfterIt) {
    GSProtocol::testing::setServerTime(1000);
    int ahead = 0;
    int past = 0;
    int stopped = 0;
    const auto aheadTimer = VantorTimer::createTimestamp(
        1010, [&] { ++ahead; }, "ahead");
    ASSERT_TRUE(VantorTimer::createTimestamp(
        900, [&] { ++past; }, "past"));
    const auto stoppedTimer = VantorTimer::createTimestamp(
        1005, [&] { ++stopped; }, "stopped");
    step(0.5f);
    EXPECT_EQ(past, 0) << "even a past time waits for the first tick";
    step(0.5f);
    EXPECT_EQ(past, 1);
    stoppedTimer->stop();
    for (int second = 2; second <= 9; ++second)
        step(1.0f);
    EXPECT_EQ(ahead, 0) << "server time " << api_tools::getServerTime();
    step(1.0f);
    EXPECT_EQ(ahead, 1);
    step(3.0f);
    EXPECT_EQ(ahead, 1);
    EXPECT_EQ(past, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(vary::getNumObjects(VantorTimer::kGlobalQueue), 0u);
}

TEST_F(GameTimers, ATimestampTimerReleasesItselfAndItsCallback) {
    GSProtocol::testing::setServerTime(1000);
    auto token = std::make_shared<int>(0);
    std::weak_ptr<Timer> weakTimer;
    {
        const auto timer = VantorTimer::createTimestamp(
            1000, [token] { ++*token; }, "once");
        weakTimer = timer;
    }
    EXPECT_EQ(token.use_count(), 2) << "the queue keeps the timer while it waits";
    step(1.0f);
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1) << "the callback is dropped once it ran";
    EXPECT_TRUE(weakTimer.expired()) << "nothing keeps a fired timestamp timer";
}

TEST_F(GameTimers, ServerDaysAndDistances) {
    // Days since the epoch and seconds to the next UTC midnight, as Python's
    // datetime gives them.
    const struct {
        int64_t now;
        uint32_t day;
        uint32_t toNextDay;
    } cases[] = {{86399, 0, 1}, {86400, 1, 86400}, {0, 0, 86400}, {1766000000, 20439, 16000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        GSProtocol::testing::setServerTime(c.now);
        EXPECT_EQ(api_tools::getServerDay(), c.day);
        EXPECT_EQ(api_tools::getSecondsToNextDay(), c.toNextDay);
    }
    GSProtocol::testing::setServerTime(5000);
    EXPECT_EQ(api_tools::getSecondsUntil(4000), 0u);
    EXPECT_EQ(api_tools::getSecondsUntil(5010), 10u);
    EXPECT_EQ(api_tools::getSecondsSince(6000), 0u);
    EXPECT_EQ(api_tools::getSecondsSince(4990), 10u);
    EXPECT_EQ(api_tools::getSecondsSince(0), 5000u);
    EXPECT_EQ(api_tools::getSecondsSinceRecorded(0), 0u) << "never recorded";
    EXPECT_EQ(api_tools::getSecondsSinceRecorded(4990), 10u);
    EXPECT_EQ(api_tools::getSecondsSinceRecorded(6000), 0u);
    EXPECT_EQ(api_tools::getSecondsUntil(INT64_MAX), 4294967295u);
    for (int64_t time : {4999, 5000, 5001}) {
        EXPECT_NE(api_tools::isInFuture(time), api_tools::isTimeReached(time)) << time;
    }
    EXPECT_TRUE(api_tools::isTimeReached(5000));
    EXPECT_EQ(api_tools::getServerTimeAfter(4294967295u), 5000 + 4294967295LL);
}

TEST_F(GameTimers, LanguagesFromTheProtocol) {
    EXPECT_EQ(api_tools::languageFromProto(0), -1);
    EXPECT_EQ(api_tools::languageFromProto(1), 0);
    EXPECT_EQ(api_tools::languageFromProto(18), 17);
    const std::string report = test_support::checkReport("!\"Invalid Language enum value!!!\"");
    logs().expectLog(report);
    EXPECT_EQ(api_tools::languageFromProto(19), 0);
    EXPECT_EQ(logs().count(report), 1u);
}

} // namespace game_timers_test
