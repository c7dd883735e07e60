// The rating arena feature and its settings: the points a win earns against
// Python's rounding, the season-end timer's window and what its firing
// marks, the daily token notice, and partial updates.
#include "tests/sources/Features/Arenas/RatingArena/Api/rating_arena_fixture.h"

#include "sources/Context/Features/neighbour_features.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/event_sink.h"

#include <sstream>

namespace {

using namespace rating_arena_test;
using rating_arena::api::PlayerDifficulty;
using rating_arena::api::RatingArenaSettings;
using test_support::checkReport;
using test_support::logs;

class RatingArenaSettingsTest : public RatingArenaTest {};

TEST_F(RatingArenaSettingsTest, PointsAfterABattleRoundAsPythonDoesAndNeverFallBelowOne) {
    // (difficulty, league) against the config's bases easy 1, normal 2,
    // hard 3, elite 5, impossible 8 and the coefficients of leagues 1-4:
    // 100, 50, 10, 10000 percent.
    struct Case {
        PlayerDifficulty difficulty;
        uint32_t league;
        int base;
        int percent;
    };
    const Case cases[] = {
        {PlayerDifficulty::Hard, 2, 3, 50},        {PlayerDifficulty::Easy, 3, 1, 10},
        {PlayerDifficulty::Elite, 2, 5, 50},       {PlayerDifficulty::Normal, 3, 2, 10},
        {PlayerDifficulty::Impossible, 1, 8, 100}, {PlayerDifficulty::Impossible, 4, 8, 10000},
        {PlayerDifficulty::Elite, 3, 5, 10},
    };
    std::ostringstream script;
    script << "for b, p in [";
    for (const Case& c : cases)
        script << "(" << c.base << "," << c.percent << "),";
    script << "]: print(max(1, int(b * p / 100 + 0.5)))";
    const oracle::Result expected = oracle::run(oracle::python() + " -c '" + script.str() + "'");
    ASSERT_EQ(expected.status, 0);
    std::istringstream lines(expected.out);
    for (const Case& c : cases) {
        uint32_t points = 0;
        ASSERT_TRUE(lines >> points);
        EXPECT_EQ(RatingArenaSettings::getPointsAfterBattle(c.difficulty, c.league), points)
            << c.base << " at " << c.percent << " %";
    }
    EXPECT_EQ(RatingArenaSettings::getPointsAfterBattle(PlayerDifficulty::Hard, 2), 2u) << "1.5 rounds up";
    EXPECT_EQ(RatingArenaSettings::getPointsAfterBattle(PlayerDifficulty::Boss, 1), 0u);

    // A difficulty the config does not name reads as 0 and becomes 1.
    logs().expectLog(checkReport("!\"Fail to \" \"elem.isValid()\"\" !!!\""));
    game_test::installConfigText(
        RatingArenaSettings::kConfig,
        "<key>points_after_battle</key><dict><key>easy</key><integer>4</integer></dict>"
        "<key>rating_instances</key><dict><key>1</key><dict/><key>2</key><dict/></dict>");
    EXPECT_EQ(RatingArenaSettings::getPointsAfterBattle(PlayerDifficulty::Hard, 1), 1u);
    EXPECT_EQ(RatingArenaSettings::getPointsAfterBattle(PlayerDifficulty::Easy, 1), 4u);
    EXPECT_TRUE(logs().contains(checkReport("!\"Fail to \" \"elem.isValid()\"\" !!!\"")));
    EXPECT_EQ(RatingArenaSettings::getEnemyPoolFreeRefreshCooldown(), 0u) << "an empty cooldown";
}

TEST_F(RatingArenaSettingsTest, PricesAndTheTokenLimitComeFromTheConfig) {
    EXPECT_EQ(RatingArenaSettings::getAttackPrice().getAmount(Type::RatingArenaAttackToken), 1u);
    EXPECT_EQ(RatingArenaSettings::getEnemyPoolRefreshPrice().getAmount(Type::Gold), 50u);
    EXPECT_EQ(RatingArenaSettings::getEnemyPoolFreeRefreshCooldown(), 3600u);
    EXPECT_EQ(RatingArenaSettings::getAttackTokenIncrementLimit(), 5u);
}

TEST_F(RatingArenaTest, TheSeasonEndArmsItsTimerOnlyWithinThreeHours) {
    ASSERT_NO_FATAL_FAILURE(enter());
    gameAPI::Feature* mail = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::MailLogic);
    ASSERT_NE(mail, nullptr);
    game_test::EventSink sink({game_event::Id::RatingArenaSeasonEnded});
    // Seconds ahead of now, and whether the end is heard.
    const std::pair<int64_t, bool> cases[] = {{10800, false}, {-5, false}, {10799, true}, {1, true}};
    for (const auto& [ahead, heard] : cases) {
        SCOPED_TRACE(ahead);
        const int64_t end = api_tools::getServerTime() + ahead;
        ASSERT_TRUE(reload("season_end_timestamp: " + std::to_string(end)));
        ASSERT_FALSE(arena().isOutOfDate());
        runFor(ahead > 0 ? double(ahead) : 1.0);
        EXPECT_EQ(arena().isOutOfDate(), heard);
        EXPECT_EQ(mail->isOutOfDate(), heard);
        EXPECT_EQ(sink.count(game_event::Id::RatingArenaSeasonEnded), heard ? 1u : 0u);
        EXPECT_EQ(arena().getLeagueLogic().getSeasonEnd(), heard ? 0 : end);
        if (heard) {
            // The context's next request fetches both again; here a reload.
            ASSERT_TRUE(arena().load(raBasic()));
            ASSERT_TRUE(mail->load(raBasic()));
            sink.takeEngine();
        }
    }
}

TEST_F(RatingArenaTest, TheDailyNoticeNeedsANewDayAndAToken) {
    ASSERT_NO_FATAL_FAILURE(enter());
    hold(Type::RatingArenaAttackToken, 0);
    EXPECT_FALSE(arena().canShowNotification());
    EXPECT_FALSE(arena().canShowNotification()) << "asks again later";
    hold(Type::RatingArenaAttackToken, 2);
    EXPECT_TRUE(arena().canShowNotification());
    EXPECT_TRUE(arena().canShowNotification()) << "until shown";
    arena().onNotificationShown();
    EXPECT_FALSE(arena().canShowNotification());
    EXPECT_EQ(arena().getSavedData("notification_show_date", "notifications").getInt64(),
              int64_t(api_tools::getServerDay()));
    // Once decided, not again in this run, even on the next day.
    runFor(86400);
    EXPECT_FALSE(arena().canShowNotification());
}

TEST_F(RatingArenaTest, APartialUpdateReloadsOnlyWithTheArenasMessage) {
    ASSERT_NO_FATAL_FAILURE(enter());
    game_test::EventSink sink({game_event::Id::RatingArenaReloaded});
    EXPECT_FALSE(arena().partialUpdate(proto_vantor::PartialUpdateResponse::default_instance()));
    proto_vantor::PartialUpdateResponse other;
    other.mutable_spies();
    EXPECT_FALSE(arena().partialUpdate(other));
    EXPECT_EQ(arena().getBattleLogic().getPlayersCount(), 10u) << "unchanged";
    EXPECT_EQ(sink.count(game_event::Id::RatingArenaReloaded), 0u);

    ASSERT_TRUE(reload("instance_type: \"3\" rating_place: 2"));
    EXPECT_EQ(sink.count(game_event::Id::RatingArenaReloaded), 1u);
    EXPECT_EQ(arena().getInstanceType(), "3");
    EXPECT_EQ(arena().getLeagueLogic().getLeague(), 3u);
    EXPECT_EQ(arena().getRatingLogic().getPlace(), 2u);
    EXPECT_EQ(arena().getBattleLogic().getPlayersCount(), 0u) << "an empty pool";
}

TEST_F(RatingArenaTest, TheUnlockMissionWonMarksTheFeatureOutOfDate) {
    ASSERT_NO_FATAL_FAILURE(enter());
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    campaign->setProgress(2, 1);
    // Unlocked by mission 2 of country 2 (protocol stage 3).
    ASSERT_TRUE(reload("unlock_info { condition { stage: 3 mission: 2 } }"));
    ASSERT_TRUE(arena().isLocked());
    campaign->setLastBattleMissionIndex(0);
    event::send<game_event::Id::CampaignMissionPassed>();
    EXPECT_FALSE(arena().isOutOfDate()) << "mission 1 won";
    campaign->setLastBattleMissionIndex(1);
    event::send<game_event::Id::CampaignMissionPassed>();
    EXPECT_TRUE(arena().isOutOfDate());

    // After a campaign victory: out of date once the condition holds.
    ASSERT_TRUE(reload("unlock_info { condition { stage: 3 mission: 2 } }"));
    RatingArena::checkUnlock();
    EXPECT_FALSE(arena().isOutOfDate());
    campaign->setProgress(2, 2);
    RatingArena::checkUnlock();
    EXPECT_TRUE(arena().isOutOfDate());
}

TEST_F(RatingArenaTest, TheFeatureAnswersForItsSlot) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(arena().getLoadPriority(), 1);
    EXPECT_EQ(arena().getPartialUpdateFeature(), proto_vantor::RATING_ARENA);
    uint32_t level = 77;
    EXPECT_FALSE(arena().canRestartBattle(&level));
    EXPECT_EQ(level, 77u);
    EXPECT_TRUE(arena().getSpecialIds().empty());
    EXPECT_FALSE(arena().hasEarlyPromotionMarker());
    arena().setEarlyPromotionMarker();
    EXPECT_TRUE(arena().hasEarlyPromotionMarker());
    arena().clearEarlyPromotionMarker();
    EXPECT_FALSE(arena().hasEarlyPromotionMarker());

    ASSERT_TRUE(reload("unlock_info { condition { stage: 3 mission: 2 } }"));
    game_test::takePendingBatch();
    arena().unlock();
    EXPECT_FALSE(arena().isLocked());
    const auto batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uncategorized_actions().unlock_feature().feature(), proto_vantor::RATING_ARENA);
}

} // namespace
