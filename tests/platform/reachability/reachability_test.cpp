#include "platform/kit/run_loop.h"
#include "platform/reachability/reachability.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::resetAll(); }
};

TEST_F(ReachabilityTest, ScheduledTargetsHearOfChangesOnTheMainRunLoop) {
    auto internet = reach::Target::forAddress(0);
    ASSERT_TRUE(internet);
    uint32_t flags = 0;
    ASSERT_TRUE(internet->getFlags(flags));
    EXPECT_EQ(flags, reach::kReachable);

    std::vector<uint32_t> heard;
    internet->setCallback([&](uint32_t f) { heard.push_back(f); });
    internet->schedule();
    reach::testing::setFlags(reach::kReachable | reach::kIsCellular);
    EXPECT_TRUE(heard.empty());
    kit::RunLoop::main().runDue();
    EXPECT_EQ(heard, (std::vector<uint32_t>{reach::kReachable | reach::kIsCellular}));

    // The same flags again are no change; an unscheduled target hears nothing.
    reach::testing::setFlags(reach::kReachable | reach::kIsCellular);
    kit::RunLoop::main().runDue();
    internet->unschedule();
    reach::testing::setFlags(0);
    kit::RunLoop::main().runDue();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ReachabilityTest, ScriptedFailures) {
    reach::testing::failGetFlags(true);
    auto target = reach::Target::forHostName("example.org");
    uint32_t flags = 0;
    EXPECT_FALSE(target->getFlags(flags));
    reach::testing::refuseCreate(true);
    EXPECT_FALSE(reach::Target::forHostName("example.org"));
    EXPECT_FALSE(reach::Target::forAddress(0));
    EXPECT_TRUE(reach::Target::forHostName("x") == nullptr);
    platform::testing::resetAll();
    EXPECT_TRUE(reach::Target::forAddress(0xA9FE0000)->isLocalLink());
}

} // namespace
