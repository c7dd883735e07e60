#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/battle_driver.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace campaign_second_test {
namespace {

using campaign_second::api::CampaignSecond;
using gameAPI::BattleResult;
using test_support::checkReport;
using test_support::logs;

// One mission of the second campaign: a panzer_iv paying `gold`, or no
// enemy at all.
proto_vantor::second_campaign::Mission mission(uint32_t number, bool withUnits = true) {
    proto_vantor::second_campaign::Mission entry;
    entry.set_mission_number(number);
    entry.mutable_power_compensation()->set_multiplier(1);
    auto* item = entry.mutable_reward()->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
    item->mutable_resource_info()->set_amount(10 * number);
    if (withUnits) {
        auto* unit = entry.mutable_units()->add_equipped_units();
        auto* info = unit->mutable_equipped_unit()->mutable_unit();
        info->set_unit_id(70 + number);
        info->mutable_unit_info()->set_unit_type(proto_vantor::PANZER_IV);
        info->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
        info->mutable_unit_info()->set_level(5);
    }
    return entry;
}

// `won` missions behind the player and `queued` ahead, numbered on.
proto_vantor::OwnerEnterResponse secondCampaignOwner(uint32_t won, uint32_t queued, bool withUnits = true) {
    proto_vantor::OwnerEnterResponse owner;
    auto* second = owner.mutable_second_campaign();
    for (uint32_t number = 1; number <= won; ++number)
        *second->add_previous_missions() = mission(number);
    for (uint32_t number = won + 1; number <= won + queued; ++number)
        *second->add_next_missions() = mission(number, withUnits);
    return owner;
}

class CampaignSecondTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        CampaignSecond::registerFeature();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }
    void TearDown() override {
        sink.reset();
        gameAPI::context::stop();
        gameAPI::Reward::setCollector(nullptr);
        CampaignSecond::registerFeature(false);
        ContextTest::TearDown();
    }

    void enter(const proto_vantor::OwnerEnterResponse& owner) {
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        ASSERT_NE(feature(), nullptr);
        game_test::takePendingBatch();
        collected.clear();
        sink = std::make_unique<game_test::EventSink>(
            std::initializer_list<game_event::Id>{game_event::Id::SecondCampaignBattleWon});
    }

    static CampaignSecond* feature() { return CampaignSecond::get(); }
    static bool needWinAnim() { return feature()->getSavedData("need_win_anim").getBool(false); }

    std::vector<gameAPI::Reward> collected;
    std::unique_ptr<game_test::EventSink> sink;
};

TEST(CampaignSecondCountries, TwoMissionsToEachOfTwelveCountries) {
    const std::pair<uint32_t, int> cases[] = {{1, 2}, {2, 2}, {3, 3}, {24, 13}, {25, 2}};
    for (const auto& [number, country] : cases)
        EXPECT_EQ(CampaignSecond::countryOfMission(number), gameAPI::Country(country)) << number;
}

TEST_F(CampaignSecondTest, LoadsTheWonMissionsAndTheQueue) {
    ASSERT_NO_FATAL_FAILURE(enter(secondCampaignOwner(2, 5)));
    ASSERT_EQ(feature()->getPreviousMissions().size(), 2u);
    ASSERT_EQ(feature()->getNextMissions().size(), 5u);
    EXPECT_EQ(feature()->getNextMissions()[0].number, 3u);
    EXPECT_EQ(feature()->getNextMissions()[0].country, gameAPI::Country(3));
    EXPECT_EQ(feature()->getPartialUpdateFeature(), proto_vantor::SECOND_CAMPAIGN);
}

TEST_F(CampaignSecondTest, AWinMovesTheMissionAndAsksForMoreWhenTheQueueRunsShort) {
    ASSERT_NO_FATAL_FAILURE(enter(secondCampaignOwner(0, 5)));
    for (const auto& [queued, outOfDate] : {std::pair{4u, true}, std::pair{5u, false}}) {
        // A session enters once: each queue loads into a feature of its own.
        CampaignSecond second;
        ASSERT_TRUE(second.load(secondCampaignOwner(1, queued)));
        const game_test::PlayedBattle battle =
            game_test::playBattle(second, game_test::finishOf(BattleResult::Win), {{1, 5}});
        SCOPED_TRACE(queued);
        EXPECT_EQ(second.getNextMissions().size(), queued - 1);
        EXPECT_EQ(second.getPreviousMissions().size(), 2u);
        EXPECT_EQ(second.getPreviousMissions().back().number, 2u);
        EXPECT_EQ(second.isOutOfDate(), outOfDate);
        EXPECT_EQ(battle.context.country, gameAPI::Country(2));
        EXPECT_EQ(battle.debriefing.reward.getResources().getAmount(gameAPI::resource::Type::Gold), 20u);
        EXPECT_EQ(battle.debriefing.questEventTypes.size(), 13u);
        ASSERT_EQ(collected.size(), 1u);
        EXPECT_EQ(collected[0].getResources().getAmount(gameAPI::resource::Type::Gold), 20u);
        EXPECT_EQ(sink->takeQuests(), (std::vector<game_test::EventSink::Record>{{5, 1}, {16, 2}}));
        EXPECT_EQ(sink->takeEngine(), (std::vector<game_test::EventSink::Record>{{177, 0}}));
        EXPECT_TRUE(second.getSavedData("need_win_anim").getBool(false));
        second.setSavedData(false, "need_win_anim");
        collected.clear();
        const std::vector<std::string> actions = game_test::takeActionTexts();
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[1].rfind("17.2 result: 1", 0), 0u) << actions[1];
    }
}

TEST_F(CampaignSecondTest, ALossReportsItsEndAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(enter(secondCampaignOwner(1, 4)));
    const game_test::PlayedBattle battle =
        game_test::playBattle(*feature(), game_test::finishOf(BattleResult::Lose));
    EXPECT_TRUE(battle.debriefing.reward.isEmpty());
    EXPECT_EQ(feature()->getNextMissions().size(), 4u);
    EXPECT_FALSE(feature()->isOutOfDate());
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(sink->count(game_event::Id::SecondCampaignBattleWon), 0u);
    EXPECT_FALSE(needWinAnim());
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1], "17.2 result: 2 player_unit_states { } enemy_unit_states { }");
}

TEST_F(CampaignSecondTest, TheStartActionKeepsTheFirstUidOfARepeatedPosition) {
    ASSERT_NO_FATAL_FAILURE(enter(secondCampaignOwner(0, 5)));
    feature()->saveFormation({{1, 5}, {1, 6}, {2, 7}}, {{1, 8}});
    EXPECT_EQ(game_test::takeActionTexts(),
              std::vector<std::string>{"17.1 formation { formation { key: 1 value: 5 } formation "
                                       "{ key: 2 value: 7 } commanders { key: 1 value: 8 } } "
                                       "second_campaign_info { is_initialized: true }"});
    EXPECT_EQ(feature()->getFormation().getUnits(), (gameAPI::Formation::Pairs{{1, 5}, {1, 6}, {2, 7}}));
}

TEST_F(CampaignSecondTest, MissionsWithoutEnemiesAreDroppedAndAnEmptyQueueIsReported) {
    const std::string check = checkReport("!\"Fail to \" \"!getNextMissions().empty()\"\" !!!\"");
    logs().expectLog(check);
    ASSERT_NO_FATAL_FAILURE(enter(secondCampaignOwner(1, 3, false)));
    EXPECT_TRUE(feature()->getNextMissions().empty());
    game_test::playBattle(*feature(), game_test::finishOf(BattleResult::Win));
    EXPECT_EQ(logs().count(check), 1u);
    // The win still counts: the animation, event 177 and a fresh fetch.
    EXPECT_TRUE(needWinAnim());
    EXPECT_EQ(sink->count(game_event::Id::SecondCampaignBattleWon), 1u);
    EXPECT_TRUE(feature()->isOutOfDate());
    EXPECT_EQ(sink->takeQuests(), (std::vector<game_test::EventSink::Record>{{5, 1}}));
    EXPECT_TRUE(collected.empty());
}

std::vector<uint32_t> numbersOf(const std::vector<CampaignSecond::MissionInfo>& missions) {
    std::vector<uint32_t> numbers;
    for (const CampaignSecond::MissionInfo& mission : missions)
        numbers.push_back(mission.number);
    return numbers;
}

TEST_F(CampaignSecondTest, APartialUpdateNeedsTheSecondCampaignBlockAndReplacesBothLists) {
    ASSERT_NO_FATAL_FAILURE(enter(secondCampaignOwner(0, 5)));
    EXPECT_FALSE(feature()->partialUpdate(proto_vantor::PartialUpdateResponse::default_instance()));
    EXPECT_EQ(feature()->getNextMissions().size(), 5u);
    proto_vantor::PartialUpdateResponse update;
    *update.mutable_second_campaign() = secondCampaignOwner(3, 6).second_campaign();
    // The feature is not out of date, so each update lands on the loaded object.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_TRUE(feature()->partialUpdate(update));
        EXPECT_EQ(numbersOf(feature()->getPreviousMissions()), (std::vector<uint32_t>{1, 2, 3}));
        EXPECT_EQ(numbersOf(feature()->getNextMissions()), (std::vector<uint32_t>{4, 5, 6, 7, 8, 9}));
    }
}

TEST_F(CampaignSecondTest, UnlockingTellsTheServer) {
    proto_vantor::OwnerEnterResponse owner = secondCampaignOwner(0, 5);
    owner.mutable_second_campaign()->mutable_unlock_info()->mutable_condition()->set_hq_level(3);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    ASSERT_TRUE(feature()->isLocked());
    feature()->unlock();
    EXPECT_FALSE(feature()->isLocked());
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"3.20 feature: 2"});
}

TEST_F(CampaignSecondTest, ListsItsQuestEvents) {
    ASSERT_NO_FATAL_FAILURE(enter(secondCampaignOwner(0, 5)));
    EXPECT_EQ(feature()->getSpecialIds(),
              (std::vector<int32_t>{5, 16, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61}));
}

} // namespace
} // namespace campaign_second_test
