#include "TolmarEngine/native/core/work_in_flight.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(WorkInFlight, AWaitEndsWhenTheWorkEndsOnAnotherThread) {
    EXPECT_TRUE(work_in_flight::waitForAll(0)) << "nothing in flight";
    std::atomic<bool> done{false};
    const work_in_flight::Id id = work_in_flight::begin(60);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(work_in_flight::count(), 1u);
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = true;
        work_in_flight::end(id);
    });
    EXPECT_TRUE(work_in_flight::waitForAll(60));
    EXPECT_TRUE(done.load());
    worker.join();
    EXPECT_EQ(work_in_flight::count(), 0u);
    work_in_flight::end(id);
    work_in_flight::end(0);
    EXPECT_EQ(work_in_flight::count(), 0u) << "ended ids and 0 are ignored";
}

TEST(WorkInFlight, WorkPastItsLimitHoldsNoWaitAndAWaitHasItsOwnLimit) {
    const work_in_flight::Id longer = work_in_flight::begin(60);
    EXPECT_FALSE(work_in_flight::waitForAll(0.05)) << "the work is still within its limit";
    work_in_flight::end(longer);

    const work_in_flight::Id stuck = work_in_flight::begin(0.05);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(work_in_flight::waitForAll(60));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(work_in_flight::count(), 1u) << "still in flight, no longer waited for";
    work_in_flight::end(stuck);
}

} // namespace
