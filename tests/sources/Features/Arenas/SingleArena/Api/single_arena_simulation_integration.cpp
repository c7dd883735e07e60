// The round simulation over the battle core: the enemies' battles fought on
// worker threads with fixed seeds, each result reaching its own participant
// in order, and a reload or a new tournament while they run reaching none of
// the new field.
#include "TolmarEngine/native/core/task.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Battle/Api/AsyncMode.h"
#include "tests/sources/Features/Arenas/SingleArena/Api/tournament_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using battle::api::AsyncMode;
using single_arena::api::SingleArenaSimulation;
using single_arena::api::SingleArenaTournament;
using single_arena_test::furtherDraws;
using test_support::logs;

class SingleArenaRealBattlesTest : public single_arena_test::SingleArenaTournamentTest {
protected:
    void SetUp() override {
        SingleArenaTournamentTest::SetUp();
        game_test::installBattleUnitStats();
        game_test::installBattleAbilityStats();
        game_test::installConfigPlist(10, "battle");
        game_test::installConfigPlist(9, "battle_auras");
        game_test::installConfigPlist(27, "battle_experiments");
        game_test::setConfigJson(single_arena::api::SingleArenaSettings::kConfig, "",
                                 "enable_battle_simulation", "true");
        // Seeds 1, 2, 3... in list order; the battles kept to fight again.
        SingleArenaTournament::testing::setSimulationFactory([this](SingleArenaSimulation::Battles battles) {
            for (size_t i = 0; i < battles.size(); ++i)
                battles[i].seed = i + 1;
            fought = battles;
            return SingleArenaSimulation::fight(std::move(battles));
        });
        // Every opponent draw gives the player, who stays on top; each
        // select time is 5 s.
        furtherDraws() = 0;
    }
    void TearDown() override {
        // A cancelled run ends once its battle has stopped.
        SingleArenaTournament::testing::remove();
        EXPECT_TRUE(task::waitForActiveJobs(60000));
        frame();
        SingleArenaTournament::testing::setSimulationFactory(nullptr);
        SingleArenaTournamentTest::TearDown();
    }

    bool enemiesHaveResults() const {
        for (uint32_t i = 1; i < tournament->getActiveCount(); ++i)
            if (!tournament->getPlayer(int(i)).hasRoundResult())
                return false;
        return true;
    }

    SingleArenaSimulation::Battles fought;
};

TEST_F(SingleArenaRealBattlesTest, ThreeBattlesReachTheirParticipantsInOrder) {
    load(true, 4, 1000);
    ASSERT_EQ(fought.size(), 3u);
    const SingleArenaSimulation::Battles battles = fought;
    ASSERT_GE(frames.pumpUntilReal([&] { return enemiesHaveResults(); }), 0);
    for (const char* line : {"Start new async battle '1/3'...", "Start new async battle '2/3'...",
                             "Start new async battle '3/3'...", "All async battles are finished"})
        EXPECT_EQ(logs().count(line), 1u) << line;

    // The same battles fought again directly give the same outcomes.
    std::vector<AsyncMode::BattleResult> again;
    auto* mode = new AsyncMode(battles);
    mode->start([&again](const std::vector<AsyncMode::BattleResult>& results) { again = results; });
    ASSERT_GE(frames.pumpUntilReal([&] { return !again.empty(); }), 0);
    mode->cancel();
    ASSERT_EQ(again.size(), 3u);
    const int64_t start = tournament->getRoundStartTimestamp();
    for (uint32_t k = 0; k < 3; ++k) {
        const auto& enemy = tournament->getPlayer(int(k + 1));
        EXPECT_GT(again[k].seconds, 0u) << k;
        EXPECT_EQ(enemy.getFinishRoundInfo().battleTime, again[k].seconds) << k;
        EXPECT_EQ(enemy.getFinishRoundInfo().isWin, again[k].victory != 0) << k;
        EXPECT_EQ(enemy.endTimestamp(), start + again[k].seconds / 2 + 5) << k;
    }
}

TEST_F(SingleArenaRealBattlesTest, AReloadWhileTheBattlesRunReachesNoneOfTheNewField) {
    load(true, 4, 1000);
    ASSERT_EQ(fought.size(), 3u);
    load(false, 4, 1000);
    // And a new arena whose tournament is then made afresh, as a rebuilt
    // feature makes it.
    load(true, 4, 1000);
    ASSERT_TRUE(tournament->getActivePlayers().size() == 4u);
    tournament = SingleArenaTournament::testing::create();
    furtherDraws().reset();
    load(false, 4, 1000);
    EXPECT_TRUE(task::waitForActiveJobs(60000));
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(logs().count("All async battles are finished"), 0u);
    for (uint32_t i = 0; i < tournament->getPlayersCount(); ++i) {
        EXPECT_FALSE(tournament->getPlayer(int(i)).hasRoundResult()) << i;
        EXPECT_EQ(tournament->getPlayer(int(i)).endTimestamp(), 0) << i;
    }
}

} // namespace
