// The quests feature over a fixture owner state: which lists a load or a
// partial update replaces, duplicate reports, which types can be played,
// the display order, reward checks and collection into the safe box, and
// the quest events it sends for spending, levelling and medal upgrades.
#include "sources/Features/Quests/Api/QuestsLogic.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/Quests/Api/quests_feature_fixture.h"
#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

namespace {

using namespace quests_test;
using quests::api::BaseQuestsLogic;
using quests::api::CollectRewardResult;
using quests::api::Quest;
using test_support::checkReport;
using test_support::logs;
using FeatureType = gameAPI::Feature::Type;

class QuestsLogicTest : public QuestsFeatureTest {};

std::vector<uint32_t> uids(const std::vector<Quest*>& quests) {
    std::vector<uint32_t> ids;
    for (const Quest* quest : quests)
        ids.push_back(quest->getUid());
    return ids;
}

// ---- Loading

TEST_F(QuestsLogicTest, TheOwnerStateFillsEachListAndAPartialUpdateReplacesOnlyWhatItCarries) {
    EXPECT_EQ(quests()->getDailyQuests().getAllQuests().size(), 6u);
    EXPECT_EQ(quests()->getWeeklyQuests().getAllQuests().size(), 10u);
    EXPECT_EQ(quests()->getCampaignQuests().getAllQuests().size(), 10u);
    EXPECT_EQ(quests()->getBootcampQuests().getQuestsCount(), 5u);
    EXPECT_EQ(quests()->getDailyLoginQuests().getAllQuests().size(), 7u);
    EXPECT_EQ(quests()->getStoryQuests().getChapterNumber(), 3u);
    // Each safe is matched by its type: the daily one closed, the weekly
    // one bought and still to open, the campaign one bought and taken.
    const rewards_logic::api::SafeBox* daily = quests()->getDailyQuests().getSafeBox();
    const rewards_logic::api::SafeBox* weekly = quests()->getWeeklyQuests().getSafeBox();
    const rewards_logic::api::SafeBox* campaign = quests()->getCampaignQuests().getSafeBox();
    ASSERT_TRUE(daily && weekly && campaign);
    EXPECT_FALSE(daily->isOpened() || daily->canOpen());
    EXPECT_TRUE(weekly->canOpen());
    EXPECT_TRUE(campaign->isBought() && campaign->isOpened());

    proto_vantor::PartialUpdateResponse update;
    *update.mutable_quests()->mutable_campaign_quests()->add_quests() =
        game_test::questMessage({Type::SummonUnit, 2, 99});
    update.add_vip_safes()->set_vip_safe_type(proto_vantor::rewards::CAMPAIGN_QUESTS_VIP_SAFE);
    EXPECT_TRUE(quests()->partialUpdate(update));
    EXPECT_EQ(uids(quests()->getCampaignQuests().getQuests(BaseQuestsLogic::kFilterNone, false)),
              std::vector<uint32_t>{99});
    ASSERT_NE(quests()->getCampaignQuests().getSafeBox(), nullptr);
    EXPECT_FALSE(quests()->getCampaignQuests().getSafeBox()->isBought()) << "the carried safe replaced it";
    // The lists it did not carry keep their quests; the daily list, carried
    // without its safe, has none now only when it is carried.
    EXPECT_EQ(quests()->getStoryQuests().getQuestsCount(), 4u);
    EXPECT_NE(quests()->getDailyQuests().getSafeBox(), nullptr);

    // No quests at all: nothing loads.
    EXPECT_FALSE(quests()->partialUpdate(proto_vantor::PartialUpdateResponse()));
    EXPECT_EQ(quests()->getCampaignQuests().getAllQuests().size(), 1u);
}

class DuplicatesTest : public QuestsFeatureTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        logs().expectLog("!\"Duplicated quest found!\"");
        logs().expectLog("!\"Duplicated quest condition!\"");
        return game_test::edgeOwnerFixture("quests_duplicates.textproto");
    }
};

TEST_F(DuplicatesTest, ARepeatedIdOrConditionIsReportedOnceWithTheSecondQuestAndBothStay) {
    const size_t foundBefore = logs().count("!\"Duplicated quest found!\"");
    const size_t conditionBefore = logs().count("!\"Duplicated quest condition!\"");
    device->analyticsEvents.clear();
    proto_vantor::PartialUpdateResponse again;
    *again.mutable_quests() = ownerState().quests();
    ASSERT_TRUE(quests()->partialUpdate(again));
    std::vector<std::string> errors;
    for (const auto& event : device->analyticsEvents)
        if (event.name == "game_logic_error")
            errors.push_back(std::to_string(event.service) + " " + event.params);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "0 feature|quests|reason|duplicate_uid|quest_type|56|quest_cond|40",
                          "0 feature|quests|reason|duplicate_condition|quest_type|6|quest_cond|4",
                      }));
    EXPECT_EQ(logs().count("!\"Duplicated quest found!\""), foundBefore + 1);
    EXPECT_EQ(logs().count("!\"Duplicated quest condition!\""), conditionBefore + 1);
    const auto& campaign = quests()->getCampaignQuests();
    EXPECT_EQ(campaign.getAllQuests().size(), 6u);
    EXPECT_EQ(campaign.findQuest(7)->getType(), Type::KillTank);
    // One quest a type: the first summon quest.
    const std::vector<uint32_t> shown = uids(campaign.getQuests(BaseQuestsLogic::kFilterNone, false));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 8u), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 9u), 0);
}

// ---- Availability and order

TEST_F(QuestsLogicTest, TypesArePlayableByTheirFeaturesLooselyOrStrictly) {
    auto* faction = game_test::FakeCampaignFaction::get();
    ASSERT_NE(faction, nullptr);
    // A headquarters of level 1, below the locks' level.
    game_test::FakeWarBase::get()->setHQLevel(1);
    auto lockFeature = [](FeatureType type) { gameAPI::context::getFeatureByType(type)->lock({0, 999, 0}); };
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Type type;
        bool loose;
        bool strict;
    };
    const Case cases[] = {
        {"an event battle without the event's state", [] {}, Type::WinEventBattle, true, false},
        {"an event battle while the event runs",
         [] {
             periodic_event::api::PeriodicEvent::testing::create();
             periodic_event::api::PeriodicEvent::testing::setFinishTimestamp(api_tools::getServerTime() + 60);
         },
         Type::WinFirstBossInEvent, true, true},
        {"an event battle after the event", [] { periodic_event::api::PeriodicEvent::testing::create(); },
         Type::WinInEventWithoutLoss, true, false},
        {"an event battle while the event is locked", [&] { lockFeature(FeatureType::PeriodicEvent); },
         Type::WinThirdBossInEvent, false, false},
        {"the second campaign locked", [&] { lockFeature(FeatureType::CampaignSecond); },
         Type::CompleteMissionInSecondCampaign, false, false},
        {"idle quests locked", [&] { lockFeature(FeatureType::IdleQuests); }, Type::BeginIdleQuest, false,
         false},
        {"the single arena locked", [&] { lockFeature(FeatureType::SingleArena); },
         Type::TakePlaceInSingleArena, false, false},
        {"faction missions of none", [] {}, Type::WinMissionsInFactionCampaign, true, false},
        {"a German mission for every faction", [&] { faction->setAvailableMissionsCount(3, 1); },
         Type::WinMissionsInFactionCampaign, true, true},
        {"a German mission for the Germans", [&] { faction->setAvailableMissionsCount(3, 1); },
         Type::CompleteMissionInFactionCampaignGermany, true, true},
        {"a German mission for the Americans", [&] { faction->setAvailableMissionsCount(3, 1); },
         Type::CompleteMissionInFactionCampaignAmerica, true, false},
        {"the faction campaign locked", [&] { lockFeature(FeatureType::CampaignFaction); },
         Type::CompleteMissionInFactionCampaignUssr, false, false},
        {"a rating battle without its resource", [] {}, Type::WinRatingArenaBattle, true, false},
        {"a rating battle with its resource",
         [] {
             PlayerProfile::get().setResourceAmount({gameAPI::resource::Type(62), 1});
         },
         Type::WinRatingArenaBattle, true, true},
        {"a single arena battle without a ticket", [] {}, Type::WinSingleArenaBattle, true, false},
        {"a single arena battle with a gold ticket",
         [] {
             PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::GoldSingleArenaTicket, 1});
         },
         Type::WinSingleArenaBattle, true, true},
        {"an ad quest without rewarded videos", [] {}, Type::ViewAdVideo, false, false},
        {"another type", [] {}, Type::SummonUnit, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        EXPECT_EQ(QuestsLogic::isQuestTypeAvailable(c.type, false), c.loose);
        EXPECT_EQ(QuestsLogic::isQuestTypeAvailable(c.type, true), c.strict);
        for (FeatureType type :
             {FeatureType::PeriodicEvent, FeatureType::CampaignSecond, FeatureType::IdleQuests,
              FeatureType::SingleArena, FeatureType::CampaignFaction})
            gameAPI::context::getFeatureByType(type)->lock({2, 0, 0});
        faction->setAvailableMissionsCount(3, 0);
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type(62), 0});
        periodic_event::api::PeriodicEvent::testing::remove();
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::GoldSingleArenaTicket, 0});
    }
}

TEST_F(QuestsLogicTest, TheListShowsOneQuestATypeCollectedLastThenByPriorityFinishedAndProgress) {
    proto_vantor::CampaignQuests list;
    for (const game_test::QuestFields& fields : std::initializer_list<game_test::QuestFields>{
             {Type::KillTank, 3, 5, 1},                     // 33 %
             {Type::SpendGold, 60, 4, 30},                  // 50 %
             {Type::SummonUnit, 4, 3, 2},                   // 50 %, the smaller id
             {Type::CompleteAnyQuest, 10, 9, 0},            // complete-any, 0 %
             {Type::LootedMoney, 2, 8, 2},                  // finished
             {Type::KillInfantry, 2, 6, 2},                 // finished, then paid
             {Type::KillInfantry, 3, 10, 0},                // its type's next once 6 is paid
             {Type::LootedSteel, 1, 2, 1},                  // paid: its type's last
             {Type::KillArtillery, 100000000, 7, 42949673}, // 42 %: counter x 100 passes 2^32
         })
        *list.add_quests() = game_test::questMessage(fields);
    auto& campaign = quests()->getCampaignQuests();
    campaign.load(list, {});
    EXPECT_EQ(uids(campaign.getQuests(BaseQuestsLogic::kFilterLoose, false)),
              (std::vector<uint32_t>{9, 2, 6, 8, 3, 4, 7, 5}));
    ASSERT_TRUE(campaign.collectQuestReward(6, false));
    ASSERT_TRUE(campaign.collectQuestReward(2, false));
    EXPECT_EQ(uids(campaign.getQuests(BaseQuestsLogic::kFilterLoose, false)),
              (std::vector<uint32_t>{9, 8, 3, 4, 7, 5, 10, 2}));
    // Without priorities the complete-any quest takes its place by progress.
    EXPECT_EQ(uids(campaign.getQuests(BaseQuestsLogic::kFilterNone, false)),
              (std::vector<uint32_t>{8, 3, 4, 7, 5, 9, 10, 2}));
    // By config index (all 0 here) the ids decide after the finished ones.
    EXPECT_EQ(uids(campaign.getQuests(BaseQuestsLogic::kFilterNone, true)),
              (std::vector<uint32_t>{8, 3, 4, 5, 7, 9, 10, 2}));
}

// ---- Rewards

TEST_F(QuestsLogicTest, RewardChecksFindTheQuestAndTheVipRewardGoesIntoTheClosedSafe) {
    auto& daily = quests()->getDailyQuests();
    logs().expectLog("!\"Cant find quest with uid.\"");
    EXPECT_EQ(daily.canCollectQuestReward(404, false), CollectRewardResult::NotFound);
    EXPECT_EQ(logs().count("!\"Cant find quest with uid.\""), 1u);
    EXPECT_EQ(daily.canCollectQuestReward(6, false), CollectRewardResult::NotFinished);

    // A finished quest with a VIP reward of its own, and no room for units.
    proto_vantor::RestartingQuests list =
        game_test::restartingQuests({{Type::SummonUnit, 1, 6, 1, 0, 10}}, kNow + 3600);
    auto* unit = list.mutable_quests(0)->mutable_vip_reward()->add_reward_items();
    unit->set_reward_item_type(proto_vantor::rewards::UNIT);
    unit->mutable_unit_info()->set_unit_type(proto_vantor::T_34);
    unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
    proto_vantor::OwnerEnterResponse safes;
    safes.add_vip_safes()->set_vip_safe_type(proto_vantor::rewards::DAILY_QUESTS_VIP_SAFE);
    daily.load(list, safes.vip_safes());
    ASSERT_FALSE(PlayerProfile::getUnitsInventory().canAddUnits(1));
    EXPECT_EQ(daily._canCollectRewardImpl(6, true), CollectRewardResult::Ok);
    // The normal reward shows without the safe's part.
    EXPECT_TRUE(daily.getQuestReward(6).getUnits().empty());

    ASSERT_TRUE(daily.collectQuestReward(6, true));
    EXPECT_EQ(daily.getSafeBox()->getReward().getUnits().size(), 1u);
    EXPECT_TRUE(daily.findQuest(6)->getRewardVip().isCollected());
    EXPECT_EQ(takeRewardActions(), std::vector<std::string>{"1 6 0"}) << "one action for both rewards";
    EXPECT_EQ(daily.canCollectQuestReward(6, false), CollectRewardResult::AlreadyCollected);
}

TEST_F(QuestsLogicTest, AnEmptyRewardIsCollectedWithoutAnAction) {
    auto& campaign = quests()->getCampaignQuests();
    ASSERT_EQ(campaign.canCollectQuestReward(22, false), CollectRewardResult::Ok);
    proto_vantor::CampaignQuests list;
    *list.add_quests() = game_test::questMessage({Type::SummonUnit, 1, 5, 1});
    campaign.load(list, {});
    ASSERT_TRUE(campaign.collectQuestReward(5, false));
    EXPECT_TRUE(campaign.findQuest(5)->getReward().isCollected());
    EXPECT_TRUE(takeRewardActions().empty());
}

// ---- Events

TEST_F(QuestsLogicTest, SpendingSendsTheQuestOfItsResource) {
    game_test::EventSink sink({});
    struct Case {
        int resource;
        uint64_t amount;
        std::vector<game_test::EventSink::Record> quests;
    };
    const Case cases[] = {
        {0, 7, {{57, 7}}}, {1, 7, {{52, 7}}},  {2, 0, {{56, 0}}}, {3, 7, {{55, 7}}},
        {5, 7, {{53, 7}}}, {11, 7, {{69, 7}}}, {4, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        const PlayerProfile::SpendInfo spent{c.resource, c.amount, "test"};
        event::send<game_event::Id::ResourcesSpent>(&spent.type);
        // Spend events also reach the lists, which tell nothing further here.
        std::vector<game_test::EventSink::Record> got = sink.takeQuests();
        EXPECT_EQ(got, c.quests);
    }
    event::send<game_event::Id::ResourcesSpent>(nullptr);
    EXPECT_TRUE(sink.takeQuests().empty());
}

TEST_F(QuestsLogicTest, AFinishedStageMarksTheFeatureOutOfDate) {
    ASSERT_FALSE(quests()->isOutOfDate());
    event::send<game_event::Id::CampaignStageFinished>();
    EXPECT_TRUE(quests()->isOutOfDate());
}

TEST_F(QuestsLogicTest, LevelUpsSendTheRowsTheLevelAndTierReachWithTheirCounts) {
    game_test::EventSink sink({});
    // Units: epic 100, legendary 60, rare 70.
    quests()->onUnitLevelUp(100, 5);
    EXPECT_EQ(sink.takeQuests(), (std::vector<game_test::EventSink::Record>{
                                     {41, 3}, {42, 2}, {43, 1}, {44, 1}, {45, 1}, {46, 0}}));
    quests()->onUnitLevelUp(60, 2);
    EXPECT_EQ(sink.takeQuests(), (std::vector<game_test::EventSink::Record>{{41, 3}}));
    quests()->onMedalUpgraded();
    quests()->onMedalTierUpgraded();
    EXPECT_EQ(sink.takeQuests(), (std::vector<game_test::EventSink::Record>{{104, 1}, {148, 1}}));
}

} // namespace
