// The replay executor: which events a clock window delivers, order pauses,
// the end, speeds through queue 18, and the battle information it keeps.
#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"
#include "tests/sources/Features/Battle/Api/Replay/replay_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <limits>

namespace replay_test {
namespace {

using battle::api::ReplayBattleInfo;
using battle::api::ReplayExecutor;
using test_support::checkReport;
using test_support::logs;

// Each delivered event as "<secondId>@<clock>", and the other calls.
struct ExecutorRecorder : ReplayExecutor::Listener {
    explicit ExecutorRecorder(const ReplayExecutor& executor) : executor(executor) {}
    void onBattleEvent(const BattleEvent& event) override {
        calls.push_back(std::to_string(event.secondId) + "@" + battle_test::number(executor.getClock()));
    }
    void onReplayFinished() override { calls.push_back("finished"); }
    void onReplaySpeedChanged(float speed) override {
        calls.push_back("speed " + battle_test::number(speed));
    }

    const ReplayExecutor& executor;
    std::vector<std::string> calls;
};

BattleEvent death(int32_t unit, float time) {
    return BattleEvent(BattleEvent::UnitDeath, 0, unit, time);
}

BattleEvent pause(int32_t unit, float time, bool paused, float duration) {
    BattleEvent event(BattleEvent::PausedByOrder, 0, unit, time);
    event.set<uint8_t>(16, paused);
    event.set<float>(20, duration);
    return event;
}

class Executor : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        executor = std::make_unique<ReplayExecutor>(&battle->manager);
        recorder = std::make_unique<ExecutorRecorder>(*executor);
    }
    // Out of the battle's queue before the battle goes.
    void TearDown() override {
        executor.reset();
        ReplayTest::TearDown();
    }

    // An executor whose reader holds the events, recorded by a writer.
    void play(const std::vector<BattleEvent>& events) {
        auto writer = makeWriter();
        writer->start();
        for (const BattleEvent& event : events)
            send(event);
        writer->finish();
        const MemoryBuffer body = writer->getCompressedData();
        load(executor->getReader(),
             std::string(reinterpret_cast<const char*>(body.getData()), body.getSize()));
        ASSERT_EQ(executor->getReader().getState(), LogReplayReader::State::Ready);
    }
    void steps(int count, float step) {
        for (int i = 0; i < count; ++i)
            executor->update(step);
    }

    std::unique_ptr<ReplayExecutor> executor;
    std::unique_ptr<ExecutorRecorder> recorder;
};

TEST_F(Executor, AnEventAtThePreviousClockIsDeliveredAndOneAtTheNewClockWaits) {
    executor->addListener(recorder.get());
    play({death(1, 0.5f), death(2, 1.0f)});
    steps(1, 0.5f);
    EXPECT_TRUE(recorder->calls.empty());
    steps(5, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"1@1", "2@1.5", "finished"}));
    EXPECT_TRUE(executor->isFinished());
}

TEST_F(Executor, AnOrderPauseHoldsDeliveryForItsDurationThenGoesOnFromItsTime) {
    executor->addListener(recorder.get());
    play({pause(1, 1.0f, true, 2.5f), death(2, 1.0f), death(3, 1.2f), pause(4, 1.3f, false, 9.0f),
          death(5, 1.4f)});
    steps(3, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"1@1.5"}));
    EXPECT_EQ(executor->getClock(), 1.0f);
    steps(5, 0.5f);
    EXPECT_EQ(recorder->calls.size(), 1u) << "2.5 s of steps deliver nothing";
    steps(1, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"1@1.5", "2@1.5", "3@1.5", "4@1.5", "5@1.5"}));
    EXPECT_EQ(executor->getClock(), 1.5f) << "a clear flag does not stop the clock";
}

TEST_F(Executor, ATrailingPausePausesOnceThenFinishesOnce) {
    executor->addListener(recorder.get());
    play({death(1, 0.5f), pause(2, 1.0f, true, 1.0f)});
    steps(20, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"1@1", "2@1.5", "finished"}));
}

TEST_F(Executor, AHostilePauseDurationNeverStopsTheReplayForGood) {
    executor->addListener(recorder.get());
    play({pause(1, 1.0f, true, std::numeric_limits<float>::infinity()), pause(2, 1.1f, true, 1e30f),
          death(3, 1.2f)});
    // The battle's 90 s bound the second pause.
    steps(400, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"1@1.5", "2@1.5", "3@1.6", "finished"}));
}

TEST_F(Executor, WithoutAReadyReaderTheClockRunsAndNothingIsDelivered) {
    executor->addListener(recorder.get());
    steps(4, 0.5f);
    EXPECT_EQ(executor->getClock(), 2.0f);
    EXPECT_FALSE(executor->isFinished());
    // Events before the clock at the moment the reader is ready are lost.
    play({death(1, 0.5f), death(2, 2.2f)});
    steps(3, 0.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"2@2.5", "finished"}));
}

TEST_F(Executor, TimeLeftCountsFromTheConfiguredBattleTime) {
    EXPECT_EQ(executor->getTimeLeft(), 90.0f);
    game_test::configDict(10, "").removeElem("battle_time");
    ReplayExecutor fresh(&battle->manager);
    EXPECT_EQ(fresh.getTimeLeft(), 3600.0f);
}

TEST_F(Executor, AFrameAdvancesTheClockByTheSpeedOnce) {
    executor->addListener(recorder.get());
    ASSERT_TRUE(battle->manager.add(executor.get(), ReplayExecutor::kBattleQueue));
    const float dt = 0.02f;
    for (float speed : {2.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(speed);
        executor->setSpeed(speed);
        const float before = executor->getClock();
        battle->manager.update(dt);
        EXPECT_FLOAT_EQ(executor->getClock() - before, speed * dt);
    }
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"speed 2", "speed 0.5", "speed 0.25"}));
    EXPECT_EQ(battle->manager.getQueueSpeed(ReplayExecutor::kBattleQueue), 0.25f);
}

BattleEvent aura(int32_t unit, int32_t team, int32_t attribute, bool increase) {
    BattleEvent event(BattleEvent::UnitAura, 0, unit, 1.0f);
    battle::AuraRecord record;
    record.attribute = attribute;
    record.positive = increase;
    event.set(16, record);
    event.set<int32_t>(32, team);
    return event;
}

std::vector<int32_t> attributes(const ReplayBattleInfo::Auras& auras) {
    std::vector<int32_t> found;
    for (const battle::AuraRecord& record : auras)
        found.push_back(record.attribute);
    return found;
}

TEST_F(Executor, BattleInformationKeepsAurasByTeamAndTheTeamsStrength) {
    ReplayBattleInfo info;
    info.onBattleEvent(aura(7, 1, 1, true));
    info.onBattleEvent(aura(3, 0, 2, true));
    info.onBattleEvent(aura(3, 0, 3, false));
    info.onBattleEvent(aura(7, 0, 4, false));
    info.onBattleEvent(aura(0, 0, 5, true));
    info.onBattleEvent(aura(0, 1, 6, false));
    BattleEvent power(BattleEvent::TeamPower, 0, 0, 1.0f);
    for (unsigned i = 0; i < 4; ++i)
        power.set<uint32_t>(16 + 4 * i, 10 * (i + 1));
    info.onBattleEvent(power);
    EXPECT_EQ(attributes(info.getAuras(0)), (std::vector<int32_t>{2, 4, 5}));
    EXPECT_EQ(attributes(info.getAuras(1)), (std::vector<int32_t>{3, 1, 6}));
    EXPECT_EQ(info.getTeamStrength(0).current, 10u);
    EXPECT_EQ(info.getTeamStrength(0).full, 20u);
    EXPECT_EQ(info.getTeamStrength(5).full, 40u);

    BattleEvent dead(BattleEvent::UnitHealth, 0, 3, 2.0f);
    info.onBattleEvent(dead);
    EXPECT_EQ(attributes(info.getAuras(0)), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(attributes(info.getAuras(1)), (std::vector<int32_t>{1, 6}));
}

TEST_F(Executor, ThirtyThreeAurasOfAUnitKeepThirtyTwoAndReportOnce) {
    logs().expectLog(checkReport("auras.canAdd()"));
    ReplayBattleInfo info;
    for (int32_t i = 0; i < 33; ++i)
        info.onBattleEvent(aura(9, 0, i, true));
    EXPECT_EQ(logs().count(checkReport("auras.canAdd()")), 1u);
    EXPECT_EQ(info.getAuras(0).size(), 32u);
}

} // namespace
} // namespace replay_test
