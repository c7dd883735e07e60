#include "tests/sources/Features/CampaignFaction/Api/campaign_faction_fixture.h"

#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/game/battle_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace campaign_faction_test {
namespace {

using gameAPI::BattleResult;
using Record = game_test::EventSink::Record;

uint64_t slidesIn(const gameAPI::Reward& reward) {
    uint64_t slides = 0;
    for (const gameAPI::RewardItem& item :
         reward.getItemsByType(gameAPI::RewardItem::Type::MilitaryOperationSlide))
        slides += item.getCount();
    return slides;
}

TEST(CampaignFactionCountries, TwoMissionsToEachOfTwelveCountries) {
    const std::pair<uint32_t, int> cases[] = {{1, 2}, {2, 2}, {3, 3}, {23, 13}, {24, 13}, {25, 2}, {0, 9}};
    for (const auto& [number, country] : cases)
        EXPECT_EQ(CampaignFactionMissions::countryOfMission(number), gameAPI::Country(country)) << number;
}

TEST_F(CampaignFactionTest, LoadsEachFactionsProgressIntoItsSlot) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const struct {
        int faction;
        uint32_t level, missions, first;
        bool allPassed, nearEnd, attack;
    } cases[] = {
        {0, 10, 13, 8, false, false, true},
        {1, 3, 6, 1, false, true, false},
        {2, 2, 3, 1, false, true, false},
        {3, 5, 4, 1, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faction);
        const CampaignFactionMissions& logic = missions(c.faction);
        EXPECT_EQ(logic.getLevel(), c.level);
        ASSERT_EQ(logic.getMissions().size(), c.missions);
        EXPECT_EQ(logic.getMissions()[0].number, c.first);
        EXPECT_EQ(logic.isAllPassedAtLoad(), c.allPassed);
        EXPECT_EQ(logic.isNearEndAtLoad(), c.nearEnd);
        EXPECT_EQ(logic.isAttackAvailable(), c.attack);
        EXPECT_EQ(logic.getEndTimestamp(), kPeriodEnd);
        EXPECT_EQ(logic.getStartTimestamp(), kPeriodEnd - 86400);
    }
    EXPECT_EQ(missions(0).getRentVideoId(), "video_a");
    EXPECT_EQ(missions(0).getFormation().getUnits(), (gameAPI::Formation::Pairs{{1, 1900}}));
    EXPECT_GT(missions(0).getMissions()[0].power, 0u);
    EXPECT_EQ(feature()->getUpdateTimestamp(), kPeriodEnd - 86400);
    EXPECT_EQ(feature()->getFactionTimeLeft(0), 3600u);
    EXPECT_EQ(feature()->getPartialUpdateFeature(), proto_vantor::FACTION_CAMPAIGN);
    EXPECT_TRUE(feature()->offersRestartOnDefeat());
    EXPECT_EQ(CampaignFaction::getFuelDailyLoginLimit(), 3);
    EXPECT_EQ(feature()->getSpecialIds(),
              (std::vector<int32_t>{60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61, 77, 78, 79, 81, 125, 144}));
    EXPECT_FALSE(feature()->isOutOfDate());
}

TEST_F(CampaignFactionTest, ABadFactionIndexIsReportedAndGivesTheFirstSlot) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const std::string check =
        checkReport("!\"Fail to \" \"index >= 0 && index < ARR_SZ(mCampaignFactionMissionsLogic)\"\" !!!\"");
    logs().expectLog(check);
    EXPECT_EQ(feature()->getMissionsLogic(4), feature()->getMissionsLogic(0));
    EXPECT_EQ(logs().count(check), 1u);
}

TEST_F(CampaignFactionTest, WithoutACurrentPeriodNoPeriodEndComes) {
    ASSERT_NO_FATAL_FAILURE(enter(proto_vantor::OwnerEnterResponse()));
    EXPECT_EQ(missions(0).getLevel(), 0u);
    EXPECT_TRUE(missions(1).getMissions().empty());
    // A session enters once: the past end loads into a feature of its own.
    CampaignFaction pastEnd;
    ASSERT_TRUE(pastEnd.load(ussrAt(3, 1, 6, kNow - 10)));
    EXPECT_FALSE(pastEnd.isOutOfDate());
    runFor(86400);
    EXPECT_FALSE(feature()->isOutOfDate());
    EXPECT_FALSE(pastEnd.isOutOfDate());
    EXPECT_EQ(sink->count(game_event::Id::FactionPeriodEnded), 0u);
}

TEST_F(CampaignFactionTest, ThePeriodEndRollsEveryFactionOnInTheOwnerMode) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(missions(0).getReinforcements().hasRentedReinforcements());
    runFor(3597);
    EXPECT_FALSE(feature()->isOutOfDate());
    // The rent of half an hour ended on the way.
    EXPECT_EQ(sink->takeEngine(), (std::vector<Record>{{229, uint64_t(gameAPI::Unit::Name::T34)}}));
    runFor(2);
    EXPECT_TRUE(feature()->isOutOfDate());
    EXPECT_EQ(sink->takeEngine(), (std::vector<Record>{{226, 0}}));
    for (int faction = 0; faction < CampaignFaction::kFactions; ++faction) {
        SCOPED_TRACE(faction);
        EXPECT_EQ(missions(faction).getStartTimestamp(), kPeriodEnd);
        EXPECT_FALSE(missions(faction).isAttackAvailable());
        EXPECT_FALSE(missions(faction).getReinforcements().hasRentedReinforcements());
    }
    runFor(86400);
    EXPECT_TRUE(sink->takeEngine().empty());
}

TEST_F(CampaignFactionTest, OutsideTheOwnerModeThePeriodEndOnlyMarksItOutOfDate) {
    ASSERT_NO_FATAL_FAILURE(enter());
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Attack);
    runFor(3600);
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
    EXPECT_TRUE(feature()->isOutOfDate());
    EXPECT_EQ(sink->count(game_event::Id::FactionPeriodEnded), 0u);
    EXPECT_TRUE(missions(0).isAttackAvailable());
    EXPECT_EQ(missions(0).getStartTimestamp(), kPeriodEnd - 86400);
}

TEST_F(CampaignFactionTest, TheMainCampaignReachingTheUnlockMissionAsksForTheMode) {
    proto_vantor::OwnerEnterResponse owner = ussrAt(10, 8, 20);
    auto* condition = owner.mutable_faction_campaign()->mutable_unlock_info()->mutable_condition();
    condition->set_stage(proto_vantor::campaign::CampaignStageType(3));
    condition->set_mission(4);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    // The condition names the fourth mission of country 2 (stage 3): the
    // battle won from the third mission index reaches it.
    for (const auto& [country, from, outOfDate] :
         {std::tuple{2u, 2u, false}, std::tuple{1u, 3u, false}, std::tuple{2u, 3u, true}}) {
        SCOPED_TRACE(std::to_string(country) + "/" + std::to_string(from));
        campaign->setProgress(country, from);
        campaign->moveToMission(from + 1);
        EXPECT_EQ(feature()->isOutOfDate(), outOfDate);
    }
}

TEST_F(CampaignFactionTest, AVyxEnemySquadAboveSixUnitsLosesTheOneAtPositionSeven) {
    ASSERT_NO_FATAL_FAILURE(enter());
    const struct {
        int gameplay;
        uint32_t units, kept;
    } cases[] = {{3, 7, 6}, {3, 6, 6}, {0, 7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameplay) + "/" + std::to_string(c.units));
        PlayerProfile::get().setGameplayType(c.gameplay);
        proto_vantor::second_campaign::Mission message = mission(3);
        auto* squad = message.mutable_units();
        squad->clear_equipped_units();
        for (uint32_t position = 1; position <= c.units; ++position) {
            auto* unit = squad->add_equipped_units()->mutable_equipped_unit()->mutable_unit();
            unit->set_unit_id(700 + position);
            unit->mutable_unit_info()->set_unit_type(proto_vantor::T_34);
            unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
            unit->mutable_unit_info()->set_level(3);
            (*squad->mutable_formation()->mutable_formation())[position] = 700 + position;
        }
        CampaignFactionMissions::MissionInfo info;
        EXPECT_TRUE(info.load(message));
        ASSERT_EQ(info.squad.equippedUnits().size(), c.kept);
        EXPECT_EQ(info.squad.getUnit(707) != nullptr, c.kept == 7);
    }
    PlayerProfile::get().setGameplayType(0);
}

TEST_F(CampaignFactionTest, ReplayingAPassedMissionPaysItAndKeepsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_TRUE(missions(0).canAttackMission(9));
    feature()->setAttackMission(9);
    const game_test::PlayedBattle battle =
        game_test::playBattle(*feature(), game_test::finishOf(BattleResult::Win), {{1, 1900}}, {{1, 77}});
    // Mission 9 of stalingrad is passed: no slide.
    EXPECT_EQ(slidesIn(battle.debriefing.reward), 0u);
    EXPECT_EQ(battle.debriefing.reward.getResources().getAmount(gameAPI::resource::Type::Gold), 90u);
    EXPECT_EQ(battle.debriefing.questEventTypes.size(), 17u);
    EXPECT_EQ(takeCollectedGold(), 90u);
    EXPECT_EQ(missions(0).getLevel(), 10u);
    EXPECT_FALSE(missions(0).isAttackAvailable());
    EXPECT_FALSE(feature()->isOutOfDate());
    EXPECT_EQ(sink->takeQuests(), (std::vector<Record>{{125, 1}, {77, 1}, {144, 9}}));
    EXPECT_EQ(missions(0).getFormation().getCommanders(), (gameAPI::Formation::Pairs{{1, 77}}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0],
              "14.4 formation { formation { key: 1 value: 1900 } commanders { key: 1 value: 77 } } "
              "faction_campaign_info { mission: 9 faction: 1 }");
    EXPECT_EQ(actions[1], "14.5 result: 1 player_unit_states { } enemy_unit_states { } "
                          "faction_campaign_info { faction: 1 }");
}

TEST_F(CampaignFactionTest, WinningTheCurrentMissionRaisesTheLevelUntilFewMissionsRemain) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionMissions& ussr = missions(0);
    EXPECT_EQ(
        (std::vector<uint32_t>{ussr.getMissionState(9), ussr.getMissionState(10), ussr.getMissionState(11)}),
        (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ(ussr.getCurrentMissionNumber(), 10u);
    EXPECT_FALSE(ussr.canAttackMission(11));
    for (uint32_t number = 10; number <= 15; ++number) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(ussr.needsMoreMissions());
        feature()->setAttackMission(number);
        const game_test::PlayedBattle battle =
            game_test::playBattle(*feature(), game_test::finishOf(BattleResult::Win));
        // Mission 12 is one of stalingrad's: its slide comes with it.
        EXPECT_EQ(slidesIn(battle.debriefing.reward), number == 12 || number == 14 ? 1u : 0u);
        EXPECT_EQ(battle.context.country, CampaignFactionMissions::countryOfMission(number));
        EXPECT_EQ(battle.context.enemySquad.equippedUnits().size(), 1u);
        EXPECT_EQ(ussr.getLevel(), number + 1);
        EXPECT_EQ(feature()->isOutOfDate(), number == 15);
        EXPECT_EQ(takeCollectedGold(), 10u * number);
    }
    EXPECT_TRUE(ussr.needsMoreMissions());
}

TEST_F(CampaignFactionTest, AChainNearItsEndAtLoadNeverAsksForMore) {
    ASSERT_NO_FATAL_FAILURE(enter(ussrAt(10, 8, 12)));
    ASSERT_TRUE(missions(0).isNearEndAtLoad());
    for (uint32_t number = 10; number <= 12; ++number) {
        feature()->setAttackMission(number);
        game_test::playBattle(*feature(), game_test::finishOf(BattleResult::Win));
        EXPECT_FALSE(missions(0).needsMoreMissions());
    }
    EXPECT_EQ(missions(0).getLevel(), 13u);
    EXPECT_FALSE(feature()->isOutOfDate());
}

TEST_F(CampaignFactionTest, ALossReportsItsEndAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    feature()->setAttackMission(10);
    const game_test::PlayedBattle battle =
        game_test::playBattle(*feature(), game_test::finishOf(BattleResult::Lose));
    EXPECT_TRUE(battle.debriefing.reward.isEmpty());
    EXPECT_TRUE(battle.debriefing.questEventTypes.empty());
    EXPECT_EQ(missions(0).getLevel(), 10u);
    EXPECT_TRUE(missions(0).isAttackAvailable());
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(sink->takeQuests(), (std::vector<Record>{{125, 1}}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1], "14.5 result: 2 player_unit_states { } enemy_unit_states { } "
                          "faction_campaign_info { faction: 1 }");
}

TEST_F(CampaignFactionTest, AFormationSavedWithoutASetMissionRecordsNoStart) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFaction::setCurrentFaction(3);
    feature()->saveFormation({{2, 4101}}, {});
    EXPECT_TRUE(game_test::takeActionTexts().empty());
    EXPECT_EQ(missions(3).getFormation().getUnits(), (gameAPI::Formation::Pairs{{2, 4101}}));
    EXPECT_EQ(sink->takeQuests(), (std::vector<Record>{{125, 1}}));
}

TEST_F(CampaignFactionTest, TheBattleSetsTheFactionsUnitsAndRentedReinforcementsAgainstTheMission) {
    ASSERT_NO_FATAL_FAILURE(enter());
    feature()->setAttackMission(10);
    battle::api::AttackContext context;
    feature()->fillBattleContext(context);
    // The rented t_34 of level 5 joins, marked; nothing else is rented.
    ASSERT_EQ(context.ownerSquad.equippedUnits().size(), 1u);
    EXPECT_EQ(context.ownerSquad.equippedUnits()[0].getState().uid, 1105u);
    EXPECT_TRUE(context.ownerSquad.equippedUnits()[0].isMarked());
    EXPECT_EQ(context.ownerSquad.getFormation().getUnits(), (gameAPI::Formation::Pairs{{1, 1900}}));
    ASSERT_EQ(context.enemySquad.equippedUnits().size(), 1u);
    EXPECT_EQ(context.enemySquad.equippedUnits()[0].getUnit().getUID(), 1010u);
    EXPECT_EQ(context.country, gameAPI::Country(6));

    const std::string check = checkReport("!\"Fail to \" \"mi\"\" !!!\"");
    logs().expectLog(check);
    logs().expectLog(checkReport("it != mMissions.end()"));
    feature()->setAttackMission(40);
    battle::api::AttackContext missing;
    feature()->fillBattleContext(missing);
    EXPECT_EQ(logs().count(check), 1u);
    EXPECT_TRUE(missing.enemySquad.equippedUnits().empty());
}

TEST_F(CampaignFactionTest, UnlockingTellsTheServer) {
    proto_vantor::OwnerEnterResponse owner = ussrAt(1, 1, 6);
    owner.mutable_faction_campaign()->mutable_unlock_info()->mutable_condition()->set_hq_level(3);
    ASSERT_NO_FATAL_FAILURE(enter(owner));
    ASSERT_TRUE(feature()->isLocked());
    feature()->unlock();
    EXPECT_FALSE(feature()->isLocked());
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"3.20 feature: 12"});
}

TEST_F(CampaignFactionTest, APartialUpdateNeedsTheFactionCampaignBlock) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_FALSE(feature()->partialUpdate(proto_vantor::PartialUpdateResponse::default_instance()));
    proto_vantor::PartialUpdateResponse update;
    EXPECT_FALSE(feature()->partialUpdate(update));
    *update.mutable_faction_campaign() = ussrAt(12, 12, 30).faction_campaign();
    EXPECT_TRUE(feature()->partialUpdate(update));
    EXPECT_EQ(missions(0).getLevel(), 12u);
    EXPECT_EQ(missions(0).getMissions().size(), 19u);
}

} // namespace
} // namespace campaign_faction_test
