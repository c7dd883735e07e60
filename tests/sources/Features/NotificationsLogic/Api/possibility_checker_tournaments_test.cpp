// The possibility checker over both tournaments as the server sends them:
// each one's prize or bonus to take while it runs, and its being new until
// seen.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/tournament_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace possibility_checker_tournaments_test {

using namespace tournament_test;

constexpr int64_t kNow = 1700000000;

bool check(uint32_t possibility) {
    return notifications_logic::api::possibility_checker::check(possibility, -1);
}

class PossibilityCheckerTournaments : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        BeginnersTournamentsLogic::registerFeature();
        ChampionsTournamentsLogic::registerFeature();
        for (const auto& [index, name] :
             {std::pair<int, const char*>{BeginnersTournamentsLogic::kConfig, "beginner_tournament"},
              {BeginnersTournamentsLogic::kBonusConfig, "beginner_tournament_bonus"},
              {ChampionsTournamentsLogic::kConfig, "champions_tournament"},
              {ChampionsTournamentsLogic::kBonusConfig, "champions_tournament_bonus"}})
            ASSERT_NO_FATAL_FAILURE(game_test::installBundleConfig(index, name));
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_profile()->mutable_player_info()->set_account_id("own");
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        GSProtocol::testing::setServerTime(kNow);
    }
    void TearDown() override {
        ContextTest::TearDown();
        ChampionsTournamentsLogic::registerFeature(false);
        BeginnersTournamentsLogic::registerFeature(false);
    }
};

TEST_F(PossibilityCheckerTournaments, TheBeginnersTournamentWaitsForItsPrizesOrABonus) {
    EXPECT_FALSE(check(90)) << "nothing loaded";
    EXPECT_FALSE(check(91));
    // The own entry has 5 points; the officers' bonus prizes need 100, 300,
    // 1000, 3000 and 10000 (the bundle's).
    const struct {
        const char* name;
        beginner::TournamentStage stage;
        std::function<void(beginner::Tournament&)> change;
        bool attention;
    } cases[] = {
        {"in progress, short of a bonus", beginner::IN_PROGRESS, [](beginner::Tournament&) {}, false},
        {"in progress, a bonus reached", beginner::IN_PROGRESS,
         [](beginner::Tournament& t) {
             t.mutable_player()->set_points(320);
             t.set_bonus_prize_collected(1);
         },
         true},
        {"collecting, the common prize left", beginner::REWARDS_COLLECTION, [](beginner::Tournament&) {},
         true},
        {"collecting, the premium prize left with the pass", beginner::REWARDS_COLLECTION,
         [](beginner::Tournament& t) {
             t.set_is_common_collected(true);
             t.set_is_purchased(true);
         },
         true},
        {"collecting, the premium prize left without the pass", beginner::REWARDS_COLLECTION,
         [](beginner::Tournament& t) { t.set_is_common_collected(true); }, false},
        {"collecting, both taken, a bonus reached", beginner::REWARDS_COLLECTION,
         [](beginner::Tournament& t) {
             t.set_is_common_collected(true);
             t.mutable_player()->set_points(320);
             t.set_bonus_prize_collected(1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beginner::Tournament message = beginnersTournament(c.stage);
        c.change(message);
        ASSERT_TRUE(load(message));
        EXPECT_EQ(check(90), c.attention);
    }

    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS)));
    EXPECT_TRUE(check(91)) << "its number never seen";
    BeginnersTournamentsLogic::get()->saveTournamentNumber();
    EXPECT_FALSE(check(91));
    ASSERT_TRUE(load(beginnersTournament(beginner::IN_PROGRESS, 3, 2, beginner::COMMANDERS)));
    EXPECT_TRUE(check(91)) << "a later number";
}

TEST_F(PossibilityCheckerTournaments, TheChampionsTournamentWaitsForItsPrizesAfterItsEndOrABonus) {
    EXPECT_FALSE(check(92)) << "nothing loaded";
    // The own entry, 2nd, has 5 points; the first bonus needs 500 (the bundle's).
    using Event = champions_proto::ChampionsTournamentEvent;
    const struct {
        const char* name;
        int64_t secondsToEnd;
        std::function<void(Event&)> change;
        bool attention;
    } cases[] = {
        {"running, short of a bonus", 3600, [](Event&) {}, false},
        {"running, a bonus reached", 3600,
         [](Event& e) { e.mutable_players_rating()->mutable_player()->set_points(520); }, true},
        {"ended, the common prize left", -60, [](Event&) {}, true},
        {"ended, the premium prize left with the pass", -60,
         [](Event& e) {
             e.set_is_common_collected(true);
             e.set_is_premium_purchased(true);
         },
         true},
        {"ended, the premium prize left without the pass", -60,
         [](Event& e) { e.set_is_common_collected(true); }, false},
        {"past the deadline", -86400 - 60, [](Event&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event message = championsEvent(c.secondsToEnd);
        c.change(message);
        ASSERT_TRUE(load(message));
        EXPECT_EQ(check(92), c.attention);
    }

    ASSERT_TRUE(load(championsEvent(3600)));
    EXPECT_TRUE(check(93)) << "its start never seen";
    ChampionsTournamentsLogic::get()->saveStartTimestampSeen();
    EXPECT_FALSE(check(93));
    ASSERT_TRUE(load(championsEvent(-86400 - 60)));
    EXPECT_FALSE(check(93)) << "over";
}

} // namespace possibility_checker_tournaments_test
