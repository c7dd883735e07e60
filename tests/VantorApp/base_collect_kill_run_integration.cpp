// A player collects the typical base's resources and the game is killed
// (SIGKILL, as the system kills an app) 0.3 s after the server accepted the
// collect; the next start on the same home knows the collect: the base shows
// the server's resources and offers no collect inside the cooldown, and the
// server received and applied one collect. The killed start runs in a child
// process of the test, paced on the wall clock as a player's game is, so the
// save's own timer has not run when the kill comes; the next start runs in the
// test's own process.
#include "sources/CommonApi/Resources/resource.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "tests/VantorApp/collect_walk.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/base64_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace base_collect_kill_run {
namespace {

using collect_walk::CollectWalk;

using run_stages::kSecond;

constexpr const char* kOwnerFile = "enter_base_typical.textproto";
// The owner file's T0, and an hour later: inside the bundle's 8-hour cooldown.
constexpr int64_t kT0 = 1767744000;
constexpr int64_t kAnHourLater = kT0 + 3600;
constexpr const char* kCollect = "war_base_actions.collect_all_resources";

CollectWalk gWalk;
// Once the walk has collected, the run ends after this many frames (0: it
// runs on until it is killed).
int gFramesAfterCollect = 0;

void watchFrame(float) {
    gWalk.frame();
    if (gFramesAfterCollect > 0 && gWalk.progress.stage == CollectWalk::Stage::Collected &&
        gWalk.progress.framesInStage == gFramesAfterCollect)
        std::raise(SIGTERM);
}

class BaseCollectKillRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 120; }

    // The apply decisions of the server's log that took a collect.
    std::vector<nlohmann::json> appliedCollects() const {
        std::vector<nlohmann::json> found;
        for (const auto& record : server.records("apply")) {
            const auto& actions = record["actions"];
            if (record["applied"].get<bool>() &&
                std::find(actions.begin(), actions.end(), kCollect) != actions.end())
                found.push_back(record);
        }
        return found;
    }
    // The batches received that held a collect, and the steel they took.
    std::vector<uint64_t> steelOfCollectsReceived() const {
        std::vector<uint64_t> steel;
        for (const auto& record : recordsOf("/proto_gs_api/owner/apply_actions")) {
            proto_vantor::ApplyOwnerActionRequest batch;
            if (!batch.ParseFromString(test_support::decodeBase64(record["message_b64"].get<std::string>())))
                continue;
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                if (!action.war_base_actions().has_collect_all_resources())
                    continue;
                uint64_t taken = 0;
                for (const auto& [building, resource] :
                     action.war_base_actions().collect_all_resources().resources_by_building_ids())
                    if (resource.resource_type() == proto_vantor::STEEL)
                        taken += resource.amount();
                steel.push_back(taken);
            }
        }
        return steel;
    }

    // The first start, in a child process killed `kKillDelay` after the
    // server accepted its collect. False when the collect was not accepted,
    // or the start ended before the kill.
    bool collectThenGetKilled() {
        constexpr auto kKillDelay = std::chrono::milliseconds(300);
        gWalk = CollectWalk();
        gFramesAfterCollect = 0;
        const pid_t child = fork();
        if (child == 0) {
            run(game_run::FrameWatch<watchFrame>::kHooks);
            _exit(0);
        }
        if (child < 0)
            return false;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds());
        int status = 0;
        bool accepted = false;
        while (!(accepted = !appliedCollects().empty()) && std::chrono::steady_clock::now() < limit &&
               waitpid(child, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (accepted)
            std::this_thread::sleep_for(kKillDelay);
        const bool killed = kill(child, SIGKILL) == 0;
        waitpid(child, &status, 0);
        return accepted && killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

TEST_F(BaseCollectKillRun, AKillRightAfterTheServerAcceptsACollectLeavesASaveThatKnowsIt) {
    ASSERT_TRUE(enterOwner(kOwnerFile, kT0));
    ASSERT_TRUE(collectThenGetKilled()) << "the collect was not accepted before the first start ended";
    const std::vector<uint64_t> collected = steelOfCollectsReceived();
    ASSERT_EQ(collected.size(), 1u);

    // The next start, an hour later, goes to the base and collects where it
    // can; the run goes as fast as it can.
    ASSERT_TRUE(server.setServerTime(kAnHourLater));
    gWalk = CollectWalk();
    gFramesAfterCollect = 2 * kSecond;
    options.frames = limitSeconds() * kSecond;
    EXPECT_EQ(run(game_run::FrameWatch<watchFrame>::kHooks), 0);
    EXPECT_EQ(gWalk.progress.stage, CollectWalk::Stage::Collected);

    EXPECT_TRUE(gWalk.nextCollectInFuture) << "the save forgot the collect";
    EXPECT_FALSE(gWalk.hintsOnBase) << "the base offered the collect again";
    EXPECT_EQ(gWalk.steelOnBase, 500u + collected[0]) << "the server's steel";
    // The server's log: one collect received and applied, by kind and by uid.
    EXPECT_EQ(steelOfCollectsReceived().size(), 1u);
    EXPECT_EQ(appliedCollects().size(), 1u);
    std::set<uint32_t> uids;
    for (const auto& record : server.records("apply"))
        if (record["applied"].get<bool>())
            for (uint32_t uid : record["uids"].get<std::vector<uint32_t>>())
                EXPECT_TRUE(uids.insert(uid).second) << "uid " << uid << " applied twice";
}

} // namespace
} // namespace base_collect_kill_run
