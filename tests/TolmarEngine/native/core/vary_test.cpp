#include "TolmarEngine/native/core/Vary.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

// A queue object whose update and removal are scripted by the test.
struct Probe : Vary {
    std::function<bool(Probe&, float)> onUpdate;
    std::function<void(Probe&)> onRemoved;
    std::vector<float> steps;
    int removedCalls = 0;
    int queueSeenOnRemove = 99;

    bool update(float step) override {
        steps.push_back(step);
        return onUpdate ? onUpdate(*this, step) : true;
    }
    void onRemoveFromVary() override {
        ++removedCalls;
        queueSeenOnRemove = _getQueue();
        if (onRemoved)
            onRemoved(*this);
    }
    VaryManager* manager() const { return mVaryManager; }
};

const VaryManager::QueueDesc kFrameQueue{32, 0.01f, 0.05f, "TEST_QUEUE"};

TEST(VaryManagerStep, StepRuleTable) {
    struct Case {
        const char* name;
        VaryManager::QueueDesc desc;
        float speed;
        std::vector<float> frames;
        std::vector<std::vector<float>> steps; // per frame
    };
    const float s = 0.02f;
    const std::vector<Case> cases = {
        {"long frame is cut to the maximum step", kFrameQueue, 1.0f, {0.2f, 0.004f}, {{0.05f}, {}}},
        {"short frames wait for the minimum step",
         kFrameQueue,
         1.0f,
         {0.004f, 0.004f, 0.004f},
         {{}, {}, {0.004f + 0.004f + 0.004f}}},
        {"speed 2.5 runs three passes", kFrameQueue, 2.5f, {s}, {{s, s, 0.5f * s}}},
        {"speed 0 updates nothing", kFrameQueue, 0.0f, {s, s}, {{}, {}}},
        {"once-a-second queue",
         {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"},
         1.0f,
         {0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f},
         {{}, {}, {}, {1.0f}, {}, {1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VaryManager manager;
        ASSERT_TRUE(manager.createQueue(16, c.desc));
        manager.setQueueSpeed(16, c.speed);
        Probe probe;
        ASSERT_TRUE(manager.add(&probe, 16));
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            probe.steps.clear();
            manager.update(c.frames[frame]);
            ASSERT_EQ(probe.steps.size(), c.steps[frame].size()) << "frame " << frame;
            for (size_t i = 0; i < probe.steps.size(); ++i)
                EXPECT_FLOAT_EQ(probe.steps[i], c.steps[frame][i]) << "frame " << frame << " pass " << i;
        }
    }
}

TEST(VaryManagerStep, PausedQueueKeepsNoTimeAndQueuesRunInIdOrder) {
    VaryManager manager;
    std::vector<int> order;
    Probe a, b;
    a.onUpdate = [&](Probe&, float) { return order.push_back(3), true; };
    b.onUpdate = [&](Probe&, float) { return order.push_back(1), true; };
    manager.createQueue(3, kFrameQueue);
    manager.createQueue(1, kFrameQueue);
    manager.add(&a, 3);
    manager.add(&b, 1);
    manager.update(0.02f);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    manager.setQueuePaused(3, true);
    manager.update(0.02f);
    manager.setQueuePaused(3, false);
    a.steps.clear();
    manager.update(0.004f);
    EXPECT_TRUE(a.steps.empty()) << "a paused queue must not collect time";
}

TEST(VaryManagerObjects, ChangesDuringUpdateSkipNothing) {
    VaryManager manager;
    manager.createQueue(0, kFrameQueue);
    Probe first, remover, last, added;
    // `remover` takes out the object before it; `last` must still run once.
    remover.onUpdate = [&](Probe&, float) {
        manager.remove(&first);
        manager.add(&added, 0);
        return true;
    };
    manager.add(&first, 0);
    manager.add(&remover, 0);
    manager.add(&last, 0);
    manager.update(0.02f);
    EXPECT_EQ(first.steps.size(), 1u);
    EXPECT_EQ(remover.steps.size(), 1u);
    EXPECT_EQ(last.steps.size(), 1u);
    EXPECT_EQ(added.steps.size(), 1u) << "an object added to the running queue runs in the same pass";
    EXPECT_EQ(first.removedCalls, 0) << "remove does not call onRemoveFromVary";
    EXPECT_EQ(manager.getNumObjects(0), 3u);
}

TEST(VaryManagerObjects, FalseRemovesBeforeOnRemoveWhichMayDelete) {
    VaryManager manager;
    manager.createQueue(0, kFrameQueue);
    auto* leaving = new Probe;
    int deleted = 0;
    leaving->onUpdate = [](Probe&, float) { return false; };
    leaving->onRemoved = [&](Probe& self) {
        ++deleted;
        delete &self;
    };
    Probe next;
    manager.add(leaving, 0);
    manager.add(&next, 0);
    manager.update(0.02f);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(next.steps.size(), 1u);
    EXPECT_EQ(manager.getNumObjects(0), 1u);

    Probe watched;
    watched.onUpdate = [](Probe&, float) { return false; };
    manager.add(&watched, 0);
    manager.update(0.02f);
    EXPECT_EQ(watched.queueSeenOnRemove, -1) << "out of the queue before onRemoveFromVary";
}

TEST(VaryManagerObjects, AddRemoveAndDestroyRules) {
    VaryManager manager;
    manager.createQueue(11, kFrameQueue);
    manager.createQueue(12, kFrameQueue);
    Probe probe;
    EXPECT_FALSE(manager.add(nullptr, 11));
    EXPECT_FALSE(manager.add(&probe, 32));
    EXPECT_FALSE(manager.add(&probe, 5)) << "missing queue";
    ASSERT_TRUE(manager.add(&probe, 11));
    EXPECT_TRUE(manager.add(&probe, 12));
    EXPECT_EQ(probe._getQueue(), 11);
    EXPECT_EQ(manager.getNumObjects(12), 0u);

    VaryManager::QueueDesc tiny{1, 0.01f, 0.05f, "TINY"};
    manager.createQueue(20, tiny);
    Probe a, b;
    EXPECT_TRUE(manager.add(&a, 20));
    EXPECT_FALSE(manager.add(&b, 20)) << "full queue";

    {
        Probe shortLived;
        manager.add(&shortLived, 12);
        EXPECT_EQ(manager.getNumObjects(12), 1u);
    }
    EXPECT_EQ(manager.getNumObjects(12), 0u) << "a destroyed object leaves its queue";

    logs().expectLog(checkReport("!hasQueue(queue)"));
    EXPECT_FALSE(manager.createQueue(11, kFrameQueue));
    EXPECT_EQ(manager.getCapacity(20), 1u);
    EXPECT_EQ(manager.getQueueSpeed(7), 0.0f);
}

TEST(VaryManagerObjects, ClearAndRemoveTellEveryObject) {
    VaryManager manager;
    manager.createQueue(4, kFrameQueue);
    Probe a, b;
    manager.add(&a, 4);
    manager.add(&b, 4);
    manager.clearQueue(4);
    EXPECT_EQ(a.removedCalls, 1);
    EXPECT_EQ(b.removedCalls, 1);
    EXPECT_EQ(a._getQueue(), -1);
    EXPECT_EQ(a.manager(), &manager);
    manager.add(&a, 4);
    manager.removeQueue(4);
    EXPECT_EQ(a.removedCalls, 2);
    EXPECT_FALSE(manager.hasQueue(4));
}

int gHandlerRuns = 0;
void countingHandler(float) {
    ++gHandlerRuns;
}

TEST(VaryManagerHandlers, DuplicateIsReportedAndRunsOnce) {
    gHandlerRuns = 0;
    VaryManager manager;
    manager.createQueue(0, kFrameQueue);
    ASSERT_TRUE(manager.addHandler(countingHandler, 0));
    logs().expectLog(checkReport("!\"Attempt to add duplicate handler to vary queue!\""));
    EXPECT_TRUE(manager.addHandler(countingHandler, 0));
    manager.update(0.02f);
    EXPECT_EQ(gHandlerRuns, 1);
    EXPECT_EQ(manager.getNumObjects(0), 1u);
    EXPECT_TRUE(manager.hasHandler(countingHandler));

    manager.removeHandler(countingHandler);
    EXPECT_FALSE(manager.hasHandler(countingHandler));
    manager.update(0.02f);
    EXPECT_EQ(gHandlerRuns, 1);
    EXPECT_EQ(manager.getNumObjects(0), 0u);
    EXPECT_FALSE(manager.addHandler(countingHandler, 9)) << "missing queue";

    logs().expectLog(checkReport("index >= 0"));
    logs().expectLog("Fail to remove VaryHandler!");
    manager.removeHandler(countingHandler);
}

// A queue removed by one of its own objects is emptied at once and freed only
// after the pass: the walk must not touch freed memory or tell anyone twice.
TEST(VaryManagerMends, QueueRemovedInsideItsOwnUpdate) {
    VaryManager manager;
    manager.createQueue(6, kFrameQueue);
    Probe remover, after;
    remover.onUpdate = [&](Probe&, float) {
        manager.removeQueue(6);
        return false;
    };
    manager.add(&remover, 6);
    manager.add(&after, 6);

    logs().expectLog(checkReport("!gQueues[queue]->inUpdate"));
    manager.update(0.02f);
    EXPECT_EQ(remover.removedCalls, 1) << "told once, by the removal";
    EXPECT_EQ(after.removedCalls, 1);
    EXPECT_TRUE(after.steps.empty());
    EXPECT_FALSE(manager.hasQueue(6));
    EXPECT_TRUE(manager.createQueue(6, kFrameQueue));
    manager.update(0.02f);
}

TEST(VaryDefaultManager, ModuleFunctionsReachTheDefaultManager) {
    vary::init();
    ASSERT_TRUE(vary::createQueue(2, kFrameQueue));
    Probe probe;
    vary::add(&probe, 2);
    vary::setQueueSpeed(2, 2.0f);
    EXPECT_EQ(vary::getQueueSpeed(2), 2.0f);
    vary::update(0.02f);
    EXPECT_EQ(probe.steps.size(), 2u);
    vary::shutdown();
    EXPECT_EQ(probe.removedCalls, 1) << "the manager's end removes its queues";
    EXPECT_DEATH(VaryManager::getDefaultManager(), test_support::hardCheckStop("gDefaultManager"));
}

} // namespace
