#include "platform/kit/clock.h"
#include "platform/kit/run_loop.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::resetAll(); }
    kit::RunLoop& loop = kit::RunLoop::main();
};

TEST_F(RunLoopTest, RepeatingTimerFiresAtItsOwnTimesUntilCancelled) {
    int updates = 0;
    const auto repeat = loop.schedule(
        0.05, [&] { ++updates; }, 0.05);
    // Halfway between the 100th and the 101st firing: the clock goes on from
    // where earlier tests left it, so sums of 0.05 may round either way.
    loop.schedule(5.025, [&] { loop.cancel(repeat); });
    loop.runFor(10.0);
    EXPECT_EQ(updates, 100);
    EXPECT_FALSE(loop.isScheduled(repeat));
}

TEST_F(RunLoopTest, TimerThatFellBehindFiresOnceAndKeepsItsPhase) {
    std::vector<double> fired;
    loop.schedule(
        1.0, [&] { fired.push_back(kit::absoluteTime()); }, 1.0);
    const double start = kit::absoluteTime();
    kit::driver::advanceClock(3.5);
    loop.runDue();
    ASSERT_EQ(fired.size(), 1u);
    kit::driver::advanceClock(0.5);
    loop.runDue();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_DOUBLE_EQ(fired[1] - start, 4.0);
}

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInOrder) {
    std::vector<int> order;
    bool onMain = false;
    std::thread worker([&] {
        EXPECT_FALSE(loop.isMainThread());
        loop.post([&] { order.push_back(1); });
        loop.post([&] {
            order.push_back(2);
            onMain = loop.isMainThread();
        });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    loop.runDue();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(onMain);
}

TEST_F(RunLoopTest, WorkQueuedByACallbackWaitsForTheNextTurn) {
    int second = 0;
    loop.post([&] { loop.post([&] { ++second; }); });
    loop.schedule(0, [&] { loop.schedule(0, [&] { ++second; }); });
    loop.runDue();
    EXPECT_EQ(second, 0);
    loop.runDue();
    EXPECT_EQ(second, 2);
}

TEST_F(RunLoopTest, CallbackMayCancelATimerDueInTheSameTurn) {
    int fired = 0;
    kit::RunLoop::TimerId second = 0;
    loop.schedule(1.0, [&] { loop.cancel(second); });
    second = loop.schedule(1.0, [&] { ++fired; });
    loop.runFor(2.0);
    EXPECT_EQ(fired, 0);
}

TEST_F(RunLoopTest, VirtualClockMovesOnlyWhenTold) {
    const double t = kit::absoluteTime();
    EXPECT_EQ(kit::absoluteTime(), t);
    kit::driver::advanceClock(0.25);
    kit::driver::advanceClock(-1);
    EXPECT_DOUBLE_EQ(kit::absoluteTime(), t + 0.25);
}

} // namespace
