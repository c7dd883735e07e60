// The single arena's season and league: the "Season" timer window, the
// season end, the league rising on league points and the headquarters, the
// league table's rewards and bonus, and the season reward's claim.
#include "sources/CommonApi/Units/league_bonus.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaLeague.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using gameAPI::resource::Type;
using single_arena::api::SingleArenaLeague;
using single_arena::api::SingleArenaSettings;
using test_support::checkReport;
using test_support::logs;

class SingleArenaLeagueTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        // A variant no player meets: a headquarters gap between leagues, money and a unit in their rewards.
        ASSERT_NO_FATAL_FAILURE(
            game_test::installConfigPlist(SingleArenaSettings::kConfig, "single_arena/modes_arena_single"));
        now = api_tools::getServerTime();
        SingleArenaLeague::testing::forgetFinishedSeasons();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward&) { ++collected; });
        game_test::takePendingBatch();
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        single_arena::api::setLeague(0);
        ContextTest::TearDown();
    }

    // A league whose "Season" timer is recorded, not queued: as seconds from
    // now.
    std::unique_ptr<SingleArenaLeague> makeLeague() {
        return std::make_unique<SingleArenaLeague>(
            SingleArenaLeague::SeasonTimer{[this](int64_t timestamp, std::function<void()> fire) {
                                               timerSeconds = static_cast<uint32_t>(timestamp - now);
                                               fireTimer = std::move(fire);
                                           },
                                           [this] {
                                               timerSeconds.reset();
                                               fireTimer = nullptr;
                                           }});
    }

    proto_vantor::SingleArena season(int64_t startIn, int64_t endIn, uint32_t league = 1) const {
        proto_vantor::SingleArena message;
        message.set_season_start_timestamp(static_cast<uint32_t>(now + startIn));
        message.set_season_end_timestamp(static_cast<uint32_t>(now + endIn));
        message.set_league(league);
        message.set_league_points(40);
        return message;
    }

    static uint64_t leaguePoints() {
        return PlayerProfile::get().getResourceAmount(Type::SingleArenaLeaguePoint);
    }

    int64_t now = 0;
    int collected = 0;
    std::optional<uint32_t> timerSeconds;
    std::function<void()> fireTimer;
};

TEST_F(SingleArenaLeagueTest, OnlyASeasonEndingWithinThreeHoursGetsItsTimer) {
    auto league = makeLeague();
    int finished = 0;
    EXPECT_FALSE(league->load(nullptr, [&] { ++finished; }));

    const proto_vantor::SingleArena far = season(-100, 10800);
    ASSERT_TRUE(league->load(&far, [&] { ++finished; }));
    EXPECT_TRUE(league->isActive());
    EXPECT_FALSE(timerSeconds.has_value());
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u);
    EXPECT_EQ(leaguePoints(), 40u);

    const proto_vantor::SingleArena near = season(-100, 10799, 2);
    ASSERT_TRUE(league->load(&near, [&] { ++finished; }));
    ASSERT_EQ(timerSeconds, 10799u);
    EXPECT_EQ(SingleArenaLeague::getLeague(), 2u);
    fireTimer();
    EXPECT_FALSE(league->isActive());
    EXPECT_EQ(SingleArenaLeague::getLeague(), 0u);
    EXPECT_EQ(leaguePoints(), 0u);
    EXPECT_EQ(finished, 1);
}

TEST_F(SingleArenaLeagueTest, TheStartTimerOpensTheSeasonInLeagueOne) {
    auto league = makeLeague();
    const proto_vantor::SingleArena announced = season(50, 100000, 3);
    ASSERT_TRUE(league->load(&announced, nullptr));
    EXPECT_FALSE(league->isActive());
    ASSERT_EQ(timerSeconds, 50u);
    fireTimer();
    EXPECT_TRUE(league->isActive());
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u);
}

// Every load runs on a fresh feature, and so on a fresh league: the server
// rolls the season later, and the owner hears of its end once.
TEST_F(SingleArenaLeagueTest, LoadsAfterTheEndRunTheSeasonEndButCallTheOwnerOnce) {
    int finished = 0;
    const proto_vantor::SingleArena over = season(-5000, -10, 2);
    for (int load = 0; load < 3; ++load) {
        auto league = makeLeague();
        ASSERT_TRUE(league->load(&over, [&] { ++finished; }));
        EXPECT_FALSE(league->isActive());
        EXPECT_FALSE(timerSeconds.has_value());
        EXPECT_EQ(SingleArenaLeague::getLeague(), 0u);
        EXPECT_EQ(leaguePoints(), 0u);
    }
    EXPECT_EQ(finished, 1);

    auto league = makeLeague();
    const proto_vantor::SingleArena nextOver = season(-5000, -5, 2);
    ASSERT_TRUE(league->load(&nextOver, [&] { ++finished; }));
    EXPECT_EQ(finished, 2) << "another season's end";
}

TEST_F(SingleArenaLeagueTest, TheLeagueRisesOnPointsAndHeadquartersSkippingAnUnmetOne) {
    auto* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    base->setHQLevel(6);
    auto league = makeLeague();
    const proto_vantor::SingleArena running = season(-100, 100000);
    ASSERT_TRUE(league->load(&running, nullptr));
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u);

    PlayerProfile::get().setResourceAmount({Type::SingleArenaLeaguePoint, 150});
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u) << "league 2 needs headquarters 10";
    PlayerProfile::get().setResourceAmount({Type::SingleArenaLeaguePoint, 250});
    EXPECT_EQ(SingleArenaLeague::getLeague(), 3u);
    PlayerProfile::get().setResourceAmount({Type::SingleArenaLeaguePoint, 0});
    EXPECT_EQ(SingleArenaLeague::getLeague(), 3u) << "never lowered";

    // The headquarters' rise reaches league 2 for a player in league 1.
    proto_vantor::SingleArena second = season(-100, 100000);
    second.set_league_points(120);
    ASSERT_TRUE(league->load(&second, nullptr));
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u);
    base->setHQLevel(10);
    event::send<game_event::Id::BuildingLevelRose>(base->makeBuilding({7, false}));
    event::send<game_event::Id::BuildingLevelRose>(nullptr);
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u) << "neither the shop nor no building";
    event::send<game_event::Id::BuildingLevelRose>(base->makeBuilding({0, false}));
    EXPECT_EQ(SingleArenaLeague::getLeague(), 2u);

    const proto_vantor::SingleArena announced = season(50, 100000, 1);
    ASSERT_TRUE(league->load(&announced, nullptr));
    PlayerProfile::get().setResourceAmount({Type::SingleArenaLeaguePoint, 250});
    EXPECT_EQ(SingleArenaLeague::getLeague(), 1u) << "no season runs";
}

TEST_F(SingleArenaLeagueTest, PlaceRewardsMultiplyResourcesOtherThanArenaPoints) {
    const gameAPI::Reward common =
        SingleArenaLeague::getArenaRewardsByPlace(1, 1, proto_vantor::COMMON_ARENA);
    const gameAPI::Reward gold = SingleArenaLeague::getArenaRewardsByPlace(1, 1, proto_vantor::GOLD_ARENA);
    EXPECT_EQ(common.getResources()[Type::Money], 100u);
    EXPECT_EQ(gold.getResources()[Type::Money], 300u);
    EXPECT_EQ(gold.getResources()[Type::SingleArenaPoint], 10u);
    ASSERT_EQ(gold.getUnits().size(), 1u);
    EXPECT_EQ(gold.getUnits()[0].getCount(), 1u);
    EXPECT_EQ(gold.getNumItems(), common.getNumItems());
    EXPECT_TRUE(SingleArenaLeague::getArenaRewardsByPlace(1, 9, proto_vantor::GOLD_ARENA).isEmpty());
    EXPECT_EQ(SingleArenaLeague::getSeasonRewards(3).getResources()[Type::Gold], 10u);
}

TEST_F(SingleArenaLeagueTest, TheLeagueTableAndItsChecks) {
    EXPECT_EQ(SingleArenaLeague::getMaxLeague(), 3u);
    EXPECT_EQ(SingleArenaLeague::getLeaguePoints(3), 200u);
    EXPECT_EQ(SingleArenaLeague::getRequiredHQLevel(2), 10u);
    EXPECT_FLOAT_EQ(SingleArenaLeague::getLeaguePowerBonus(3), 7.5f);
    EXPECT_EQ(SingleArenaLeague::getLeaguePowerBonus(0), 0.0f);

    const std::string pastTable =
        checkReport("!\"Fail to \" \"leagueNumber < rootElem.getNumElems()\"\" !!!\"");
    logs().expectLog(pastTable);
    EXPECT_EQ(SingleArenaLeague::getLeaguePoints(4), 0u);
    EXPECT_EQ(logs().count(pastTable), 1u);

    const std::string tooMuch = checkReport("!\"Fail to \" \"powerDiff < 500\"\" !!!\"");
    logs().expectLog(tooMuch);
    game_test::setConfigFloat(SingleArenaSettings::kConfig, "", "league_power_bonus_percent", 500);
    EXPECT_EQ(SingleArenaLeague::getLeaguePowerBonus(3), 0.0f);
    EXPECT_EQ(logs().count(tooMuch), 1u);

    const std::string single = checkReport("!\"Fail to \" \"result > 1\"\" !!!\"");
    logs().expectLog(single);
    game_test::setConfigJson(SingleArenaSettings::kConfig, "", "leagues", R"([{"points": 0}])");
    EXPECT_EQ(SingleArenaLeague::getMaxLeague(), 0u);
    EXPECT_EQ(logs().count(single), 1u);
}

TEST_F(SingleArenaLeagueTest, TheSeasonRewardIsClaimedOnce) {
    auto league = makeLeague();
    proto_vantor::SingleArena message = season(-100, 100000);
    proto_vantor::SeasonReward* reward = message.mutable_season_reward();
    reward->set_season_year(2026);
    reward->set_season_month(11);
    reward->set_is_activation_reward(true);
    auto* item = reward->mutable_reward()->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
    item->mutable_resource_info()->set_amount(7);
    ASSERT_TRUE(league->load(&message, nullptr));
    EXPECT_EQ(league->getSeasonRewardMonth(), 11u);
    EXPECT_TRUE(league->isActivationReward());
    ASSERT_TRUE(league->canClaimSeasonReward());

    const std::string refused = checkReport("!\"Fail to \" \"canClaimSeasonReward()\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_TRUE(league->claimSeasonReward());
    EXPECT_FALSE(league->claimSeasonReward());
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(collected, 1);
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_TRUE(batch.actions(0).single_arena_actions().has_collect_single_arena_season_reward());

    // A copy without the season reward has nothing to claim but keeps the
    // month.
    ASSERT_TRUE(league->load(&proto_vantor::SingleArena::default_instance(), nullptr));
    EXPECT_FALSE(league->canClaimSeasonReward());
    EXPECT_EQ(league->getSeasonRewardMonth(), 11u);
}

} // namespace
