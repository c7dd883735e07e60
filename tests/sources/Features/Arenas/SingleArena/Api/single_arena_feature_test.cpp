// The single arena feature in the game context: battle rewards up to the
// season's limit, a start refused during the catch-up, and loads after a
// season end that refund nothing and end the season once.
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gameAPI::resource::Type;
using single_arena::api::SingleArena;
using single_arena::api::SingleArenaLeague;
using single_arena::api::SingleArenaOfflineSimulator;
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
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(single_arena::api::SingleArenaSettings::kConfig,
                                                              "single_arena/modes_arena_single"));
        // The fixture's enemy of level 0, and a running round that the
        // catch-up's least form does not restore.
        logs().expectLog(checkReport("!\"Fail to \" \"info.level() != 0u\"\" !!!\""));
        logs().expectLog(checkReport("false"));
        math::setRandomSource(&noDraw);
        SingleArenaLeague::testing::forgetFinishedSeasons();
        SingleArena::registerFeature();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        SingleArenaOfflineSimulator::testing::hold(false);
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

TEST_F(SingleArenaFeatureTest, NothingStartsWhileTheCatchUpRuns) {
    SingleArenaOfflineSimulator::testing::hold(true);
    ASSERT_NO_FATAL_FAILURE(enterOwner(owner("sa_round2.textproto")));
    SingleArena* arena = SingleArena::get();
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(arena->getArenaTournament().isLockedByArenaOfflineSimulator());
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

    ASSERT_TRUE(SingleArenaOfflineSimulator::testing::release());
    EXPECT_FALSE(arena->getArenaTournament().isLockedByArenaOfflineSimulator());
    EXPECT_TRUE(arena->canStartArena(single_arena::api::ArenaType::Common));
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

} // namespace
