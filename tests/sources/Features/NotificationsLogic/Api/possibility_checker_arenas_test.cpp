// The possibility checker over both arenas entered from the fixture owners:
// the single arena's finished tournament, season reward and running
// tournament while it is open, and the rating arena's daily tokens notice,
// new defences, new ratings and, for an alliance member, new alliance
// ratings.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "tests/sources/Features/Arenas/RatingArena/Api/rating_arena_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace possibility_checker_arenas_test {

using single_arena::api::SingleArena;
using test_support::checkReport;
using test_support::logs;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

class PossibilityCheckerRatingArena : public rating_arena_test::RatingArenaTest {};

TEST_F(PossibilityCheckerRatingArena, TokensDefencesAndRatingsLightUntilSeen) {
    ASSERT_NO_FATAL_FAILURE(enter());
    hold(rating_arena_test::Type::RatingArenaAttackToken, 2);
    EXPECT_TRUE(check(107));
    arena().onNotificationShown();
    EXPECT_FALSE(check(107)) << "shown today";

    EXPECT_TRUE(check(108));
    arena().getHistoryLogic().markDefenceLogsSeen();
    EXPECT_FALSE(check(108));

    EXPECT_TRUE(check(109)) << "the season's end never saved";
    arena().setSavedData(arena().getLeagueLogic().getSeasonEnd(), "rating_arena_timestamp");
    EXPECT_FALSE(check(109));
}

TEST_F(PossibilityCheckerRatingArena, ALockedArenaHasNoTokensOrDefencesToShow) {
    ASSERT_NO_FATAL_FAILURE(enter());
    hold(rating_arena_test::Type::RatingArenaAttackToken, 2);
    // Before France, which opens the arena.
    game_test::FakeCampaign::get()->setProgress(0, 0);
    EXPECT_FALSE(check(107));
    EXPECT_FALSE(check(108));
}

class PossibilityCheckerAllianceRatings : public rating_arena_test::RatingArenaTest {
protected:
    void SetUp() override {
        alliances::api::Alliances::registerFeature();
        RatingArenaTest::SetUp();
    }
    void TearDown() override {
        RatingArenaTest::TearDown();
        alliances::api::Alliances::registerFeature(false);
    }
};

TEST_F(PossibilityCheckerAllianceRatings, AMemberSeesTheAllianceRatingsAsNewUntilTheSeasonIsSaved) {
    proto_vantor::OwnerEnterResponse owner = raBasic();
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "member_type: 3 alliance { internal_alliance_id: \"a1\" }", owner.mutable_player_alliance_info()));
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    EXPECT_TRUE(check(110));
    arena().setSavedData(arena().getLeagueLogic().getSeasonEnd(), "alliances_war_timestamp");
    EXPECT_FALSE(check(110));
    arena().setSavedData(int64_t(0), "alliances_war_timestamp");
    alliances::api::Alliances::get()->leaveAlliance();
    EXPECT_FALSE(check(110)) << "without an alliance";
}

class PossibilityCheckerSingleArena : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        ASSERT_NO_FATAL_FAILURE(
            game_test::installBundleConfig(single_arena::api::SingleArenaSettings::kConfig, "modes_arena_single"));
        SingleArena::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        gameAPI::context::stop();
        SingleArena::registerFeature(false);
        ContextTest::TearDown();
    }
    // The owner with its arena changed, whose unrestored round the arena
    // reports.
    void enter(const char* name, const std::function<void(proto_vantor::SingleArena&)>& change = {}) {
        logs().expectLog(checkReport("false"));
        proto_vantor::OwnerEnterResponse state =
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>(name);
        if (change)
            change(*state.mutable_single_arena());
        ASSERT_NO_FATAL_FAILURE(enterOwner(state));
        ASSERT_NE(SingleArena::get(), nullptr);
    }
};

// One owner per case: a session enters once. A round the game kept no save
// of loads inactive.
struct SingleArenaCase {
    const char* owner;
    bool clearSeasonReward;
    bool attention, running;
};
constexpr SingleArenaCase kSingleArenaCases[] = {
    {"sa_idle.textproto", false, false, false},
    {"sa_round2.textproto", false, true, false},
    {"sa_round2.textproto", true, false, false},
    {"sa_finished.textproto", true, true, true},
};

class PossibilityCheckerSingleArenaStates : public PossibilityCheckerSingleArena,
                                            public ::testing::WithParamInterface<SingleArenaCase> {};

TEST_P(PossibilityCheckerSingleArenaStates, AFinishedTournamentOrASeasonRewardWantsAttention) {
    const SingleArenaCase& c = GetParam();
    SCOPED_TRACE(std::string(c.owner) + (c.clearSeasonReward ? " without its season reward" : ""));
    ASSERT_NO_FATAL_FAILURE(enter(c.owner, [&c](proto_vantor::SingleArena& arena) {
        if (c.clearSeasonReward)
            arena.clear_season_reward();
    }));
    EXPECT_EQ(check(89), c.attention);
    EXPECT_EQ(check(94), c.running);
}

INSTANTIATE_TEST_SUITE_P(Owners, PossibilityCheckerSingleArenaStates, ::testing::ValuesIn(kSingleArenaCases));

TEST_F(PossibilityCheckerSingleArena, ALockedArenaWantsNothing) {
    // The finished arena opens at France's first mission, not yet reached.
    ASSERT_NO_FATAL_FAILURE(enter("sa_finished.textproto", [](proto_vantor::SingleArena& arena) {
        arena.mutable_unlock_info()->mutable_condition()->set_stage(proto_vantor::campaign::FRANCE);
        arena.mutable_unlock_info()->mutable_condition()->set_mission(1);
    }));
    game_test::FakeCampaign::get()->setProgress(0, 0);
    EXPECT_FALSE(check(89));
    EXPECT_FALSE(check(94));
}

} // namespace possibility_checker_arenas_test
