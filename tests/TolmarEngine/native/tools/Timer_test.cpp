#include "TolmarEngine/native/tools/Timer.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::logs;

namespace {

// Steps of 0.25 s are exact in binary, so firing frames are exact too.
constexpr int kQueue = 5;

class Timers : public testing::Test {
protected:
    void SetUp() override {
        vary::init();
        timers::init();
        vary::createQueue(kQueue, {4, 0.01f, 0.5f, "TEST_TIMERS"});
    }
    void TearDown() override {
        timers::shutdown();
        vary::shutdown();
    }
};

TEST_F(Timers, FiringTable) {
    struct Case {
        const char* name;
        bool repeat;
        float interval;
        bool paused;
        float advance;
        std::vector<float> frames;
        std::vector<int> firesPerFrame;
        bool staysQueued;
    };
    const std::vector<Case> cases = {
        {"one-shot fires when the steps reach it",
         false,
         1.0f,
         false,
         0.0f,
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {0, 0, 0, 1, 0},
         false},
        {"repeating catches up within one update",
         true,
         0.5f,
         false,
         0.0f,
         {0.5f, 0.25f, 0.25f},
         {1, 0, 1},
         true},
        {"paused timer fires from an advance", false, 2.0f, true, 2.5f, {0.25f}, {1}, false},
        {"paused timer counts no time", true, 0.25f, true, 0.0f, {0.5f, 0.5f}, {0, 0}, true},
        {"zero interval fires once per update",
         true,
         0.0f,
         false,
         0.0f,
         {0.5f, 0.25f, 0.25f},
         {1, 1, 1},
         true},
        {"negative interval fires once per update", true, -1.0f, false, 0.0f, {0.5f, 0.5f}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        Timer::Owner owner;
        owner = Timer::create([&] { ++fired; }, c.repeat, "t", kQueue, c.interval);
        owner.setPaused(c.paused);
        owner.advance(c.advance);
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            fired = 0;
            vary::update(c.frames[frame]);
            EXPECT_EQ(fired, c.firesPerFrame[frame]) << "frame " << frame;
        }
        EXPECT_EQ(owner.isActive(), c.staysQueued);
    }
}

TEST_F(Timers, OneLongStepFiresTwiceAndKeepsTheRest) {
    int fired = 0;
    std::shared_ptr<Timer> timer = Timer::create([&] { ++fired; }, true, "catch-up", kQueue, 0.5f);
    EXPECT_TRUE(timer->update(1.2f));
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(timer->getRemaining(), 0.3f, 1e-6f);
}

struct Counter : Timer::TickListener {
    int ticks = 0;
    void onTimerTick(Timer*) override { ++ticks; }
};

TEST_F(Timers, OwnersStopTheirTimers) {
    int fired = 0;
    Timer::Owner owner;
    owner = Timer::create(
        [&] {
            ++fired;
            owner.reset();
        },
        true, "self-stop", kQueue, 0.25f);
    vary::update(0.5f);
    EXPECT_EQ(fired, 1) << "reset inside the callback ends the catch-up";
    EXPECT_FALSE(owner.isActive());
    EXPECT_EQ(owner.getName(), "");

    // Replacing the held timer stops the old one.
    int oldFired = 0;
    owner = Timer::create([&] { ++oldFired; }, true, "old", kQueue, 0.25f);
    EXPECT_EQ(owner.getName(), "old");
    owner = Timer::create([] {}, true, "new", kQueue, 0.25f);
    vary::update(0.25f);
    EXPECT_EQ(oldFired, 0);
    EXPECT_EQ(vary::getNumObjects(kQueue), 1u);
}

TEST_F(Timers, UnheldTimerFiresUntilItLeaves) {
    Counter counter;
    int fired = 0;
    Timer::create([&] { ++fired; }, &counter, false, "fire-and-forget", kQueue, 0.25f);
    vary::update(0.25f);
    vary::update(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(counter.ticks, 1);
    EXPECT_EQ(vary::getNumObjects(kQueue), 0u);
}

TEST_F(Timers, OwnedListsAndRefusals) {
    Timer::OwnerList owned;
    EXPECT_FALSE(Timer::addOwned(owned, nullptr));
    EXPECT_TRUE(owned.empty());
    int fired = 0;
    for (int i = 0; i < 2; ++i)
        Timer::addOwned(owned, Timer::create([&] { ++fired; }, false, "owned", kQueue, 1.0f));
    Timer::pauseOwned(owned, true);
    Timer::advanceOwned(owned, 1.0f);
    vary::update(0.25f);
    EXPECT_EQ(fired, 2);

    for (int i = 0; i < 4; ++i)
        Timer::addOwned(owned, Timer::create([] {}, false, "filler", kQueue, 1.0f));
    logs().expectLog(test_support::checkReport("!\"Timer Queue is full.\""));
    EXPECT_EQ(Timer::create([] {}, false, "overflow", kQueue, 1.0f), nullptr);
    EXPECT_EQ(Timer::create([] {}, false, "no queue", 30, 1.0f), nullptr);
}

TEST_F(Timers, ModuleQueue) {
    EXPECT_EQ(vary::getCapacity(1), 32u);
    int fired = 0;
    Timer::Owner owner;
    owner = Timer::create([&] { ++fired; }, false, "engine", 1, 0.01f);
    vary::update(0.02f);
    EXPECT_EQ(fired, 1);
    timers::shutdown();
    EXPECT_FALSE(vary::hasQueue(1));
    timers::init();
}

} // namespace
