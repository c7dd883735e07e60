// The single arena feature in the game context: battle rewards up to the
// season's limit, a start refused during the catch-up, loads after a season
// end that refund nothing and end the season once, and the catch-up over
// saves of a tournament left in round 2.
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/saved_data.h"
#include "tests/support/game/wrapper_harness.h"
#include "tests/sources/Features/Arenas/SingleArena/Api/scripted_simulation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gameAPI::resource::Type;
using single_arena::api::SingleArena;
using single_arena::api::SingleArenaLeague;
using single_arena::api::SingleArenaTournament;
using State = SingleArenaTournament::SingleArenaState;
using test_support::checkReport;
using test_support::logs;

uint32_t noDraw() {
    return 0;
}

class SingleArenaFeatureTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        // A variant no player meets: a headquarters gap between leagues, money and a unit in their rewards.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(single_arena::api::SingleArenaSettings::kConfig,
                                                              "single_arena/modes_arena_single"));
        // A running round that the catch-up's least form does not restore.
        logs().expectLog(checkReport("false"));
        math::setRandomSource(&noDraw);
        SingleArenaLeague::testing::forgetFinishedSeasons();
        SingleArena::registerFeature();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        ASSERT_NO_FATAL_FAILURE(beforeSession());
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    // Before the context reads the player save.
    virtual void beforeSession() {}
    void TearDown() override {
        gameAPI::context::stop();
        gameAPI::Reward::setCollector(nullptr);
        SingleArena::registerFeature(false);
        math::setRandomSource(nullptr);
        ContextTest::TearDown();
    }

    static proto_vantor::OwnerEnterResponse owner(const char* name) {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>(name);
    }
    static uint64_t tickets() {
        return PlayerProfile::get().getResourceAmount(Type::CommonSingleArenaTicket) +
               PlayerProfile::get().getResourceAmount(Type::GoldSingleArenaTicket);
    }
    static battle::api::FinishInfo victory() {
        battle::api::FinishInfo info;
        info.result = gameAPI::BattleResult::Win;
        info.battleSeconds = 20;
        return info;
    }

    std::vector<gameAPI::Reward> collected;
};

TEST_F(SingleArenaFeatureTest, VictoriesPayInFullUpToTheSeasonsLimitThenOnlyArenaResources) {
    for (const auto arenaType : {proto_vantor::COMMON_ARENA, proto_vantor::GOLD_ARENA}) {
        SCOPED_TRACE(arenaType);
        proto_vantor::OwnerEnterResponse state = owner("sa_round2.textproto");
        state.mutable_single_arena()->set_arena_type(arenaType);
        state.mutable_single_arena()->set_battle_rewards_count(0);
        ASSERT_NO_FATAL_FAILURE(enterOwner(state));
        SingleArena* arena = SingleArena::get();
        ASSERT_NE(arena, nullptr);
        collected.clear();
        const int victories = arenaType == proto_vantor::COMMON_ARENA ? 11 : 3;
        for (int i = 0; i < victories; ++i)
            arena->onBattleFinished(victory());
        ASSERT_EQ(collected.size(), size_t(victories));
        for (int i = 0; i + 1 < victories; ++i) {
            EXPECT_EQ(collected[size_t(i)].getResources()[Type::Money], 500u) << i;
            EXPECT_EQ(collected[size_t(i)].getResources()[Type::SingleArenaCurrency], 3u) << i;
        }
        EXPECT_EQ(collected.back().getResources()[Type::Money], 0u) << "past the limit";
        EXPECT_EQ(collected.back().getResources()[Type::SingleArenaCurrency], 3u);
        EXPECT_EQ(arena->getBattleRewardsCount(), arenaType == proto_vantor::COMMON_ARENA ? 11u : 15u);

        gameAPI::AttackingFeature::DebriefingContext debriefing;
        arena->getBattleReward(gameAPI::BattleResult::Win, debriefing);
        EXPECT_TRUE(debriefing.reward.isEmpty()) << "the debriefing shows no reward past the limit";
        game_test::takePendingBatch();
        gameAPI::context::stop();
        gameAPI::context::start();
    }
}

// Every load makes a fresh feature: after a season end none of them may give
// a ticket back, and the season ends once.
TEST_F(SingleArenaFeatureTest, LoadsAfterASeasonEndRefundNothingAndEndItOnce) {
    int ended = 0;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::SingleArenaSeasonEnded>([&] { ++ended; });
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner("sa_season_over.textproto")));
        ASSERT_NE(SingleArena::get(), nullptr);
        EXPECT_EQ(tickets(), 3u);
        EXPECT_FALSE(SingleArena::get()->getLeague().isActive());
        EXPECT_EQ(SingleArenaLeague::getLeague(), 0u);
        // Without a save the arena is cancelled; that batch would hold the
        // next enter back.
        game_test::takePendingBatch();
        gameAPI::context::stop();
        gameAPI::context::start();
    }
    EXPECT_EQ(ended, 1);
}

TEST_F(SingleArenaFeatureTest, TheBattleIsFoughtWithTheArenaFormationAgainstTheChosenEnemy) {
    ASSERT_NO_FATAL_FAILURE(enterOwner(owner("sa_round2.textproto")));
    SingleArena* arena = SingleArena::get();
    ASSERT_NE(arena, nullptr);
    proto_vantor::SingleArena round1 = owner("sa_round2.textproto").single_arena();
    round1.set_arena_round(1);
    arena->getArenaTournament().load(round1, true);
    arena->getArenaTournament().setEnemyIndex(1);
    const single_arena::api::SingleArenaPlayer& enemy = arena->getArenaTournament().getEnemy();

    battle::api::AttackContext context;
    arena->fillBattleContext(context);
    EXPECT_EQ(context.ownerSquad.getFormation().getUnits(),
              arena->getArenaTournament().getFormation().getUnits());
    EXPECT_EQ(context.ownerSquad.equippedUnits().size(), 3u) << "the owner's units, placed by it";
    EXPECT_EQ(std::string(context.enemyProfile.getName().data()), enemy.getName());
    ASSERT_EQ(context.enemySquad.equippedUnits().size(), 1u);
    EXPECT_EQ(context.enemySquad.equippedUnits()[0].getUnit().getUID(),
              enemy.getSquad().equippedUnits()[0].getUnit().getUID());
    EXPECT_EQ(context.country, gameAPI::Country(arena->getArenaTournament().getCountry()));

    game_test::takePendingBatch();
    arena->saveFormation({}, {});
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_TRUE(batch.actions(0).single_arena_actions().has_single_arena_attack_start());
    EXPECT_FALSE(arena->isOutOfDate()) << "the season runs";
}

TEST_F(SingleArenaFeatureTest, TheSeasonTimerEndsTheSeasonFromTheFeatureTimers) {
    proto_vantor::OwnerEnterResponse state = owner("sa_round2.textproto");
    state.mutable_single_arena()->set_season_end_timestamp(1700000000 + 100);
    ASSERT_NO_FATAL_FAILURE(enterOwner(state));
    ASSERT_NE(SingleArena::get(), nullptr);
    int ended = 0;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::SingleArenaSeasonEnded>([&] { ++ended; });
    frames.advance(98);
    for (int i = 0; i < 70; ++i)
        frame();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u);
    frames.advance(3);
    for (int i = 0; i < 70; ++i)
        frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(SingleArenaLeague::getLeague(), 0u);
    EXPECT_TRUE(SingleArena::get()->isOutOfDate());
}

TEST_F(SingleArenaFeatureTest, AFinishedTournamentWaitsForItsReward) {
    ASSERT_NO_FATAL_FAILURE(enterOwner(owner("sa_finished.textproto")));
    const SingleArena* arena = SingleArena::get();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->getArenaTournament().getState(),
              single_arena::api::SingleArenaTournament::SingleArenaState::Finished);
    EXPECT_EQ(single_arena::api::SingleArenaTournament::get(), &arena->getArenaTournament());
    EXPECT_TRUE(arena->getLeague().canClaimSeasonReward());
}

// The feature entering "sa_round2" over a save of its tournament written by
// tests/fixtures/single_arena/make_saves.py; the enemies' random results all
// take 15 s (each draw is 0).
class SingleArenaCatchUpTest : public SingleArenaFeatureTest {
protected:
    void beforeSession() override {
        const oracle::TempDir dir;
        const oracle::Result made =
            oracle::run(oracle::python() + " '" + test_support::sourceDir() +
                        "/tests/fixtures/single_arena/make_saves.py' '" + dir.path() + "' 2>&1");
        ASSERT_EQ(made.status, 0) << made.out;
        std::filesystem::copy_file(dir.file(saveCase + ".s"), game_test::testDocuments() + "/s",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Enters the owner with the player's points; the feature catches up.
    void enter(uint32_t ownPoints) {
        proto_vantor::OwnerEnterResponse state = owner("sa_round2.textproto");
        state.mutable_single_arena()->set_arena_points(ownPoints);
        ASSERT_NO_FATAL_FAILURE(enterOwner(state));
        ASSERT_NE(SingleArena::get(), nullptr);
    }
    SingleArenaTournament& tournament() { return SingleArena::get()->getArenaTournament(); }
    static bool cancelled(const proto_vantor::ApplyOwnerActionRequest& batch) {
        for (const auto& action : batch.actions())
            if (action.single_arena_actions().has_cancel_arena())
                return true;
        return false;
    }

    std::string saveCase = "running";
    // Outlives the feature, whose runs it makes.
    single_arena_test::ScriptedSimulations simulations;
};

constexpr int64_t kNow = 1700000000;

// The cases of the saves, with what the catch-up leaves.
struct CatchUpExpected {
    const char* save;
    uint32_t ownPoints;
    State state;
    uint32_t round;
    // 0: not checked.
    int64_t roundStart;
    std::vector<std::string> logs;
    const char* report;
    bool cancelled;
    uint32_t pointsForRound;
};

const std::vector<CatchUpExpected>& catchUpCases() {
    static const std::vector<CatchUpExpected> cases = {
        // Each round began when the last battle of the one before ended.
        {"away_rounds_2_4", 1000, State::SelectEnemy, 5, kNow - 5,
         {"--- upd --- R_3 P_1000 time_35_ago place_1", "--- upd --- R_4 P_1000 time_20_ago place_1",
          "--- upd --- R_5 P_1000 time_5_ago place_1", "--- stp --- R_5 P_1000 time_5_ago place_1",
          "--- stt --- R_5 P_1000 time_5_ago place_1"},
         nullptr, false, 0},
        // Without points of his own he drops out.
        {"away_rounds_2_4", 35, State::Finished, 0, 0, {"--- ded --- R_"}, nullptr, false, 0},
        {"after_round_5", 1000, State::Finished, 6, 0, {"--- fin --- R_6 P_1000"}, nullptr, false, 0},
        // The choice made before leaving stands.
        {"chosen", 1000, State::WaitEnemies, 2, kNow - 10, {"--- stp --- R_2"}, nullptr, false, 20},
        {"foreign_uid", 1000, State::Inactive, 2, 0, {"--- SingleArena: wrong arena uid or round num."}, nullptr,
         true, 0},
        {"zero_timestamp", 1000, State::Inactive, 2, 0, {"--- SingleArena: round start time is zero."},
         "timestamp != 0", true, 0},
        {"future_timestamp", 1000, State::Inactive, 2, 0, {"--- SingleArena: wrong round start time."},
         "timestamp < currentTime", true, 0},
    };
    return cases;
}

class CatchUpCase : public SingleArenaCatchUpTest, public ::testing::WithParamInterface<size_t> {
protected:
    void beforeSession() override {
        saveCase = catchUpCases()[GetParam()].save;
        SingleArenaCatchUpTest::beforeSession();
    }
};

TEST_P(CatchUpCase, TheSavedRoundIsRestoredOrTheArenaCancelled) {
    const CatchUpExpected& c = catchUpCases()[GetParam()];
    std::string report;
    if (c.report) {
        report = checkReport(std::string("!\"Fail to \" \"") + c.report + "\"\" !!!\"");
        logs().expectLog(report);
    }
    ASSERT_NO_FATAL_FAILURE(enter(c.ownPoints));
    EXPECT_FALSE(tournament().isLockedByArenaOfflineSimulator());
    EXPECT_EQ(tournament().getState(), c.state);
    if (c.round != 0)
        EXPECT_EQ(tournament().getRound(), c.round);
    if (c.roundStart != 0)
        EXPECT_EQ(tournament().getRoundStartTimestamp(), c.roundStart);
    EXPECT_EQ(tournament().getPointsForRound(), c.pointsForRound);
    for (const std::string& line : c.logs)
        EXPECT_TRUE(logs().contains(line)) << line;
    if (c.report)
        EXPECT_EQ(logs().count(report), 1u);
    EXPECT_EQ(cancelled(game_test::takePendingBatch()), c.cancelled);
}

INSTANTIATE_TEST_SUITE_P(Saves, CatchUpCase, ::testing::Range(size_t(0), catchUpCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const CatchUpExpected& c = catchUpCases()[info.param];
                             return std::string(c.save) + "_" + std::to_string(c.ownPoints);
                         });

// Battle mode: the catch-up waits for its simulation, and nothing starts
// meanwhile.
TEST_F(SingleArenaCatchUpTest, NothingStartsWhileTheCatchUpRuns) {
    game_test::setConfigJson(single_arena::api::SingleArenaSettings::kConfig, "", "enable_battle_simulation",
                             "true");
    ASSERT_NO_FATAL_FAILURE(enter(1000));
    SingleArena* arena = SingleArena::get();
    ASSERT_EQ(simulations.started(), 1);
    ASSERT_TRUE(tournament().isLockedByArenaOfflineSimulator());
    const size_t running = transport().running.size();
    EXPECT_FALSE(arena->canStartArena(single_arena::api::ArenaType::Common));
    EXPECT_FALSE(arena->startArena());
    EXPECT_EQ(transport().running.size(), running);

    const std::string locked =
        checkReport("!\"Fail to \" \"!getArenaTournament().isLockedByArenaOfflineSimulator()\"\" !!!\"");
    logs().expectLog(locked);
    arena->setGoldArena(true);
    EXPECT_FALSE(arena->isGoldArena());
    EXPECT_EQ(logs().count(locked), 1u);

    frame();
    EXPECT_EQ(simulations.delivered(), 1);
    EXPECT_FALSE(tournament().isLockedByArenaOfflineSimulator());
    EXPECT_EQ(tournament().getState(), State::SelectEnemy);
    EXPECT_TRUE(arena->canStartArena(single_arena::api::ArenaType::Common));
}

// A reload and a feature rebuild while the simulation runs: its results
// reach none of the new participants, and no old completion runs.
TEST_F(SingleArenaCatchUpTest, ASimulationPendingOverAReloadAndARebuildIsDropped) {
    game_test::setConfigJson(single_arena::api::SingleArenaSettings::kConfig, "", "enable_battle_simulation",
                             "true");
    ASSERT_NO_FATAL_FAILURE(enter(1000));
    ASSERT_EQ(simulations.started(), 1);
    proto_vantor::SingleArena same = owner("sa_round2.textproto").single_arena();
    same.set_arena_points(1000);
    tournament().load(same, false);
    EXPECT_EQ(simulations.cancelled(), 1) << "a reload cancels it";
    tournament().applyOfflineChanges();
    ASSERT_EQ(simulations.started(), 2);
    // A new feature for the next enter.
    gameAPI::context::stop();
    gameAPI::context::start();
    ASSERT_NO_FATAL_FAILURE(enter(1000));
    ASSERT_EQ(simulations.started(), 3);
    EXPECT_EQ(simulations.cancelled(), 2) << "the old feature's went with it";
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(simulations.delivered(), 1);
    EXPECT_FALSE(tournament().isLockedByArenaOfflineSimulator());
    EXPECT_EQ(tournament().getRound(), 2u);
    EXPECT_EQ(tournament().getState(), State::SelectEnemy);
}

} // namespace
