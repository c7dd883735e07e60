// The typical base entered with numbers a hostile or broken server might send
// (owner_edges/hostile_enter: a base uid of 2^31, a batch pacing of 2^32-1 ms,
// and a rating arena opponent with a campaign stage of -2^31, powers at
// uint64's end, a unit of no known kind and more units than a profile shows),
// through the real host, shell and engine against the loopback fixture
// server: the game enters with no sanitizer report, and a collect the player
// makes reaches the server within the pacing's ceiling, numbered from the
// base uid on, and is applied.
#include "tests/VantorApp/collect_walk.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace hostile_enter_run {
namespace {

using collect_walk::CollectWalk;
using run_stages::kSecond;

// The owner file's time, inside its generators' filling.
constexpr int64_t kT0 = 1767744000;
constexpr uint32_t kBaseUid = 2147483648u;
constexpr const char* kCollect = "war_base_actions.collect_all_resources";
// The pacing's ceiling is ten seconds; the run waits a little longer.
constexpr int kFramesAfterCollect = 12 * kSecond;

CollectWalk gWalk;

void watchFrame(float) {
    gWalk.frame();
    if (gWalk.progress.stage == CollectWalk::Stage::Collected &&
        gWalk.progress.framesInStage == kFramesAfterCollect)
        std::raise(SIGTERM);
}

class HostileEnterRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 120; }
};

TEST_F(HostileEnterRun, TheGameEntersAndItsActionsReachTheServerNumberedFromTheBaseUid) {
    test_support::logs().expectLog("GameCenter login failed with error");
    test_support::logs().expectLog("The owner enter's apply_actions_delay_ms 4294967295 is held to 10000");
    // The opponent's reports: his eight units, his stage, which is none, and
    // his unit of no known kind, left out.
    test_support::logs().expectLog(test_support::checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    test_support::logs().expectLog(test_support::checkReport("!\"Fail to load unit, skip it...\""));
    test_support::logs().expectLog(test_support::checkReport("units.size() <= 7"));
    test_support::logs().expectLog(
        test_support::checkReport("!\"Another player's squad lists more units than it shows!\""));
    test_support::logs().expectLog(test_support::checkReport("false"));
    ASSERT_TRUE(server.edgeScenario("hostile_enter.textproto") && server.setServerTime(kT0));
    gWalk = CollectWalk();
    options.frames = limitSeconds() * kSecond;
    options.screenshotsDir.clear();
    EXPECT_EQ(run(game_run::FrameWatch<watchFrame>::kHooks), 0);
    ASSERT_EQ(gWalk.progress.stage, CollectWalk::Stage::Collected) << run_screens::screensShowing();
    ASSERT_TRUE(gWalk.hintsOnBase);

    std::vector<uint32_t> applied;
    bool collected = false;
    for (const auto& record : server.records("apply")) {
        if (!record["applied"].get<bool>())
            continue;
        const auto& actions = record["actions"];
        collected |= std::find(actions.begin(), actions.end(), kCollect) != actions.end();
        for (uint32_t uid : record["uids"].get<std::vector<uint32_t>>())
            applied.push_back(uid);
    }
    EXPECT_TRUE(collected) << "the collect reached the server and was applied";
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(*std::min_element(applied.begin(), applied.end()), kBaseUid);
    std::sort(applied.begin(), applied.end());
    for (size_t i = 0; i < applied.size(); ++i)
        EXPECT_EQ(applied[i], kBaseUid + i) << "every uid once, none wrapped";
}

} // namespace
} // namespace hostile_enter_run
