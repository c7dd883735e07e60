// The rating arena's league, history and rating logics: season rewards by
// place and the points coefficient's bounds, the welcome reward sent once;
// logs sorted, cut and capped, defences marked seen in the save; the rating
// list's order, the unranked player appended, and one request per load.
#include "tests/sources/Features/Arenas/RatingArena/Api/rating_arena_fixture.h"

#include "tests/support/base/check_text.h"

#include <string>
#include <vector>

namespace {

using namespace rating_arena_test;
using rating_arena::api::AttackPlayer;
using rating_arena::api::RatingArenaHistoryLogic;
using rating_arena::api::RatingArenaLeagueLogic;
using rating_arena::api::RatingArenaRatingLogic;
using test_support::checkReport;
using test_support::logs;
using Log = RatingArenaHistoryLogic::Type;

constexpr const char* kGetRatingPath = "/proto_gs_api/rating_arena/get_rating";

class LogicsTest : public RatingArenaTest {
protected:
    static RatingArenaHistoryLogic& history() { return arena().getHistoryLogic(); }
    static RatingArenaRatingLogic& rating() { return arena().getRatingLogic(); }
    static RatingArenaLeagueLogic& league() { return arena().getLeagueLogic(); }
    static std::string member(const std::string& id, uint32_t points, uint32_t place, uint32_t level = 1) {
        return "{ enemy { profile { account_id: \"" + id + "\" } league_points: " + std::to_string(points) +
               " units { equipped_units { equipped_unit { unit { unit_id: 1 unit_info { unit_type: T_34 "
               "unit_tier: COMMON_UNIT level: " +
               std::to_string(level) + " } } } } } } place: " + std::to_string(place) + " }";
    }
    void answerRating(const std::string& text) {
        const GSProtocol::RequestHandle request = started(kGetRatingPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        proto_vantor::rating_arena::GetRatingResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response));
        answer(request, response);
        frame();
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& player : rating().getPlayers())
            out.push_back(player->getProfile().getAccountId().data() + std::string(":") +
                          std::to_string(player->getPlace()));
        return out;
    }
    std::vector<uint64_t> times(Log type) const {
        std::vector<uint64_t> out;
        for (uint32_t i = 0; i < history().getLogsCount(type); ++i)
            out.push_back(history().getLog(type, int(i))->time);
        return out;
    }
};

TEST_F(LogicsTest, SeasonRewardsAndCoefficientsOfALeague) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // League 1: places 1..1 500 gold, 2..3 300, 4..10 100 + 20.
    const std::pair<uint32_t, uint64_t> places[] = {{1, 500},  {3, 300}, {2, 300}, {4, 120},
                                                    {10, 120}, {11, 0},  {0, 0}};
    for (const auto& [place, gold] : places)
        EXPECT_EQ(RatingArenaLeagueLogic::getSeasonReward(1, place).getResources().getAmount(Type::Gold),
                  gold)
            << place;
    EXPECT_EQ(RatingArenaLeagueLogic::getSeasonRewardsCount(1), 3u);
    EXPECT_EQ(RatingArenaLeagueLogic::getBattlePowerMin(1), 2000u);
    EXPECT_EQ(RatingArenaLeagueLogic::getBattlePowerMin(7), 1u);
    EXPECT_EQ(RatingArenaLeagueLogic::getLeaguesCount(), 50u);

    EXPECT_EQ(RatingArenaLeagueLogic::getPointsCoefficientPercent(4), 10000u);
    logs().expectLog(checkReport("!\"percent\" \" greater than \" \"10000\""));
    EXPECT_EQ(RatingArenaLeagueLogic::getPointsCoefficientPercent(5), 100u);
    logs().expectLog(checkReport("!\"percent\" \" less than \" \"0\""));
    EXPECT_EQ(RatingArenaLeagueLogic::getPointsCoefficientPercent(6), 100u);
    EXPECT_TRUE(logs().contains("value '10001'"));
    EXPECT_TRUE(logs().contains("value '-1'"));

    logs().expectLog(checkReport("!\"Fail to \" \"leagueNumber <= rootElem.getNumElems()\"\" !!!\""));
    EXPECT_EQ(RatingArenaLeagueLogic::getBattlePowerMin(51), 1u);
}

TEST_F(LogicsTest, TheWelcomeRewardIsCollectedAndSentOnce) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(league().getLeague(), 12u);
    EXPECT_EQ(held(Type::RatingArenaLeaguePoint), 120u);
    EXPECT_FALSE(league().isWelcomeRewardCollected());
    league().setWelcomeLeaguePoints(30);
    const gameAPI::Reward shown = league().getWelcomeReward(true);
    EXPECT_EQ(shown.getResources().getAmount(Type::Gold), 100u);
    EXPECT_EQ(shown.getResources().getAmount(Type::RatingArenaLeaguePoint), 30u);

    const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
    const size_t before = inFlight.size();
    league().collectWelcomeReward();
    ASSERT_EQ(inFlight.size(), before + 1) << "sent at once";
    logs().expectLog(checkReport("!mIsWelcomeRewardCollected"));
    league().collectWelcomeReward();
    EXPECT_EQ(inFlight.size(), before + 1);
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(inFlight.back()).serialized_message()));
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).rating_arena_actions().rating_arena_collect_welcome_reward().league_points(),
              30u);
    EXPECT_EQ(league().getWelcomeLeaguePoints(), 0u);
    EXPECT_TRUE(league().isWelcomeRewardCollected());

    game_test::installConfigText(rating_arena::api::RatingArenaSettings::kConfig, "");
    ASSERT_TRUE(reload("is_welcome_reward_collected: false"));
    EXPECT_TRUE(league().isWelcomeRewardCollected()) << "nothing to collect";
}

TEST_F(LogicsTest, LogsAreSortedNewestFirstAndCut) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // Three attacks at -3000, -9000, -6000 kept to two; both defences.
    EXPECT_EQ(times(Log::Attack), (std::vector<uint64_t>{kNow - 3000, kNow - 6000}));
    EXPECT_EQ(times(Log::Defence), (std::vector<uint64_t>{kNow - 1200, kNow - 4800}));
    EXPECT_EQ(history().getLog(Log::Attack, 1)->points, 7u) << "-7";
    EXPECT_EQ(history().findLog(Log::Defence, "ra-def-43")->time, uint64_t(kNow - 4800));
    EXPECT_EQ(history().findLog(Log::Attack, "ra-old-81"), nullptr) << "cut";
    // The opponents of the logs show what they fought with.
    for (const Log type : {Log::Attack, Log::Defence})
        for (uint32_t i = 0; i < history().getLogsCount(type); ++i) {
            const rating_arena::api::AttackPlayer& opponent = history().getLog(type, int(i))->player;
            EXPECT_GT(opponent.getPower(), 0u) << int(type) << " " << i;
            EXPECT_GT(opponent.getProfile().getLevel(), 0u) << int(type) << " " << i;
        }

    logs().expectLog(checkReport("!\"(int)index\" \" greater than \" \"(int)mDefenceLogs.size()-1\""));
    logs().expectLog(checkReport("!\"(int)index\" \" less than \" \"0\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    EXPECT_EQ(history().getLog(Log::Defence, 2), nullptr);
    EXPECT_EQ(history().getLog(Log::Attack, -1), nullptr);
    EXPECT_EQ(history().getLogsCount(Log::Num), 0u);
}

TEST_F(LogicsTest, SeenDefencesAreKeptInTheSaveAndAFullLogRefusesAttacks) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_TRUE(history().hasNewDefenceLogs());
    history().markDefenceLogsSeen();
    EXPECT_FALSE(history().hasNewDefenceLogs());
    EXPECT_EQ(arena().getSavedData("last_defence_log_timestamp", "history").getInt64(), kNow - 1200);
    ASSERT_TRUE(arena().load(raBasic()));
    EXPECT_FALSE(history().hasNewDefenceLogs()) << "read back from the save";

    game_test::installConfigText(rating_arena::api::RatingArenaSettings::kConfig,
                                 "<key>attack_history_size</key><integer>100</integer>");
    std::string text;
    for (int i = 0; i < 70; ++i)
        text += "attack_history { timestamp: " + std::to_string(kNow - 100 - i) + " } ";
    ASSERT_TRUE(reload(text));
    EXPECT_EQ(history().getLogsCount(Log::Attack), 64u) << "records past 64 skipped";
    EXPECT_EQ(history().getLogsCount(Log::Defence), 0u) << "no defence size: none kept";
    EXPECT_FALSE(history().hasNewDefenceLogs());
    history().addAttackLog(uint64_t(kNow), AttackPlayer(), true, 3, {}, "r");
    EXPECT_EQ(history().getLogsCount(Log::Attack), 64u);
    EXPECT_EQ(history().getLog(Log::Attack, 0)->time, uint64_t(kNow - 100)) << "refused";
}

TEST_F(LogicsTest, TheRatingRanksByPointsThenPowerAndIsFetchedOncePerLoad) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(rating().getPlace(), 7u) << "rating_place";
    int calls = 0;
    EXPECT_NE(rating().requestRatings([&] { ++calls; }), 0u);
    // Equal points: the stronger squad (c, a level-10 tank) ranks first.
    ASSERT_NO_FATAL_FAILURE(answerRating(
        "player { enemy { profile { account_id: \"acc-ra-self\" } league_points: 70 } place: 4 } players " +
        member("a", 100, 1) + " players " + member("b", 80, 2) + " players " + member("c", 80, 3, 10) +
        " players " + member("acc-ra-self", 70, 4)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rating().getPlace(), 4u);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a:1", "b:2", "c:3", "acc-ra-self:4"}))
        << "the server's order";
    rating().addOwnPoints(15);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a:1", "acc-ra-self:2", "c:3", "b:4"}));
    EXPECT_EQ(rating().getPlace(), 2u);
    EXPECT_EQ(rating().findByPlace(3)->getProfile().getAccountId(), "c");

    // Current: answered at once, nothing posted.
    EXPECT_EQ(rating().requestRatings([&] { ++calls; }), 0u);
    EXPECT_EQ(calls, 2);
    frame();
    EXPECT_EQ(started(kGetRatingPath), GS_HANDLE_INVALID);

    // An attack past the entry before: the player rises by one, the
    // opponent keeps its points.
    const auto places = rating().applyBattleResult(81, "c");
    EXPECT_EQ(ids(), (std::vector<std::string>{"a:1", "acc-ra-self:2", "c:3", "b:4"}));
    const auto rise = rating().applyBattleResult(101, "a");
    EXPECT_EQ(ids(), (std::vector<std::string>{"acc-ra-self:1", "a:2", "c:3", "b:4"}));
    EXPECT_EQ(rise.ownBefore, 2u);
    EXPECT_EQ(rise.ownAfter, 1u);
    EXPECT_EQ(rise.enemyBefore, 1u);
    EXPECT_EQ(rise.enemyAfter, 2u);
    EXPECT_EQ(rating().findByPlace(2)->getLeaguePoints(), 100u);
    EXPECT_EQ(places.enemyAfter, 3u);
    EXPECT_EQ(rating().getPlace(), 1u);

    test_support::logs().expectLog(checkReport("!\"Fail to \" \"callback\"\" !!!\""));
    EXPECT_EQ(rating().requestRatings(nullptr), 0u);
}

TEST_F(LogicsTest, AnUnrankedPlayerFollowsTheLastEntry) {
    ASSERT_NO_FATAL_FAILURE(enter());
    std::string text = "player { enemy { profile { account_id: \"acc-ra-self\" } league_points: 3 } }";
    for (uint32_t place = 1; place <= 50; ++place)
        text += " players " + member("m" + std::to_string(place), 1000 - place, place);
    bool answered = false;
    ASSERT_NE(rating().requestRatings([&] { answered = true; }), 0u);
    ASSERT_NO_FATAL_FAILURE(answerRating(text));
    ASSERT_TRUE(answered);
    ASSERT_EQ(rating().getPlayers().size(), 51u);
    EXPECT_EQ(rating().getPlayers().back()->getProfile().getAccountId(), "acc-ra-self");
    EXPECT_EQ(rating().getPlayers().back()->getPlace(), 51u);
    EXPECT_EQ(rating().findByPlace(51), rating().getPlayers().back().get());

    // A reload makes the list stale; an empty answer appends nobody.
    ASSERT_TRUE(reload("rating_place: 9"));
    EXPECT_TRUE(rating().getPlayers().empty());
    ASSERT_NE(rating().requestRatings([] {}), 0u);
    ASSERT_NO_FATAL_FAILURE(answerRating(""));
    EXPECT_TRUE(rating().getPlayers().empty());
    EXPECT_EQ(rating().getPlace(), 0u);
}

TEST_F(LogicsTest, ALongRatingKeepsItsFirstMembersAndThePlayerAfterThemWithOneReport) {
    ASSERT_NO_FATAL_FAILURE(enter());
    std::string text = "player { enemy { profile { account_id: \"acc-ra-self\" } } }";
    const uint32_t listed = RatingArenaRatingLogic::kMaxListed;
    for (uint32_t place = 1; place <= listed + 4; ++place)
        text += " players { enemy { profile { account_id: \"m" + std::to_string(place) + "\" } } place: " +
                std::to_string(place) + " }";
    const std::string report = checkReport("!\"response.players()\" \" greater than \" \"kMaxListed\"");
    logs().expectLog(report);
    ASSERT_NE(rating().requestRatings([] {}), 0u);
    ASSERT_NO_FATAL_FAILURE(answerRating(text));
    EXPECT_EQ(logs().count(report), 1u);
    ASSERT_EQ(rating().getPlayers().size(), listed + 1);
    EXPECT_EQ(rating().getPlayers()[listed - 1]->getPlace(), listed);
    EXPECT_EQ(rating().getPlayers().back()->getProfile().getAccountId(), "acc-ra-self");
    EXPECT_EQ(rating().getPlayers().back()->getPlace(), listed + 1);
}

} // namespace
