// Simulated squad battles on worker threads: the run of a list, its logs and
// its one callback, refusals, the clock's end, cancelling, and a battle
// through the mode equal to the same battle fought on the main thread.
#include "TolmarEngine/native/core/task.h"
#include "sources/Features/Battle/Api/AsyncMode.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace async_mode_test {

using namespace battle_test;
using battle::api::AsyncBattleInfo;
using battle::api::AsyncMode;
using battle::api::KRUBattlefield;
using test_support::checkReport;
using test_support::logs;

class Async : public BattleTest {
protected:
    void TearDown() override {
        if (mode)
            cancelAndWait();
        BattleTest::TearDown();
    }

    // Cancels the mode and lets its running battle stop; the mode is gone.
    void cancelAndWait() {
        std::exchange(mode, nullptr)->cancel();
        EXPECT_TRUE(task::waitForActiveJobs(60000));
        frames.frame();
    }

    // The owner's squad against three units, each side with commanders.
    static AsyncBattleInfo info(uint64_t seed) {
        return {squad("ussr_squad.textproto"), squad("squad.textproto"), seed};
    }
    // Starts the mode on the infos; the callback keeps what it gets.
    void start(std::vector<AsyncBattleInfo> infos) {
        mode = new AsyncMode(std::move(infos));
        mode->start([this](const std::vector<AsyncMode::BattleResult>& got) {
            ++calls;
            results = got;
        });
    }
    void waitForCallback() {
        ASSERT_GE(frames.pumpUntilReal([&] { return calls > 0; }), 0);
    }

    // The same battle on the main thread, stepped as the mode steps it.
    AsyncMode::BattleResult inline_(const AsyncBattleInfo& battleInfo) {
        BattleContext context;
        context.loadAsync(battleInfo);
        VaryManager manager;
        manager.createQueue(18, {4096, 0.01f, 0.05f, "inline"});
        KRUBattlefield field;
        field.getRandom().seed(*battleInfo.seed);
        EXPECT_TRUE(field.init(&context, &manager, 90));
        field.start();
        while (!field.isFinished())
            manager.update(AsyncMode::kStep);
        const auto right = field.getUnits(Team::Right, -1, false);
        const bool stands = std::any_of(right.begin(), right.end(),
                                        [](const BattleUnit* unit) { return unit->getHealth() > 0; });
        return {stands ? 0 : 1, field.getBattleSeconds()};
    }

    AsyncMode* mode = nullptr;
    int calls = 0;
    std::vector<AsyncMode::BattleResult> results;
};

TEST_F(Async, ThreeBattlesRunInTurnAndReportOnceInOrder) {
    start({info(1), info(2), info(3)});
    EXPECT_TRUE(mode->isActive());
    logs().expectLog(checkReport("!isActive()"));
    mode->start([](const std::vector<AsyncMode::BattleResult>&) { FAIL() << "a second callback"; });
    EXPECT_TRUE(logs().contains(checkReport("!isActive()")));
    waitForCallback();
    EXPECT_EQ(1, calls);
    ASSERT_EQ(3u, results.size());
    for (const char* line : {"Start new async battle '1/3'...", "Start new async battle '2/3'...",
                             "Start new async battle '3/3'...", "All async battles are finished"})
        EXPECT_EQ(1u, logs().count(line)) << line;
    // Each was fought, and equals the same battle fought here.
    for (uint64_t seed : {1, 2, 3}) {
        EXPECT_EQ(inline_(info(seed)), results[seed - 1]) << seed;
        EXPECT_GT(results[seed - 1].seconds, 0u) << seed;
    }
    EXPECT_FALSE(mode->isActive());
}

TEST_F(Async, AStandOffLastsItsDuration) {
    for (Name name : {Name::T34, Name::Kv1, Name::UssrInfantry, Name::BisonIi, Name::Stg44Soldiers}) {
        const std::string path = std::string("stats.") + gameAPI::Unit::nameToString(name);
        for (const char* key : {"dist_min", "dist_max", "speed"})
            game_test::setConfigFloat(65, path, key, 0);
    }
    game_test::setConfigFloat(10, "", "battle_time", 5);
    start({info(1)});
    waitForCallback();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ((AsyncMode::BattleResult{0, 5}), results[0]);
}

TEST_F(Async, ACancelledRunNeverCallsBack) {
    start({info(1), info(2)});
    cancelAndWait();
    frames.advance(0.5);
    EXPECT_EQ(0, calls);
    EXPECT_EQ(1u, logs().count("Start new async battle '1/2'..."));
    EXPECT_EQ(0u, logs().count("Start new async battle '2/2'"));
}

TEST_F(Async, ABattleThroughTheModeEqualsItWhileAnotherRunsHereAndConfigsChange) {
    start({info(4)});
    // A battle on the main thread meanwhile, and its battle config replaced.
    startBattle();
    battle->runFor(2);
    game_test::installConfigPlist(10, "battle");
    waitForCallback();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(inline_(info(4)), results[0]);
}

TEST_F(Async, AnEmptyListIsReportedAndAnsweredAtOnce) {
    logs().expectLog(checkReport("!mBattleInfos.empty()"));
    start({});
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(results.empty());
}

} // namespace async_mode_test
