// The quest record: the three progress rules by kind, loading (kinds of a
// level, refused kinds and conditions, ad quests, activity points), events
// by param, collecting both rewards once, the VIP reward by list, and the
// recounts of units, commanders and medals that report on the bus.
#include "sources/Features/Quests/Api/Quest.h"

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

namespace {

using quests::api::Quest;
using test_support::checkReport;
using test_support::logs;
using List = Quest::AggregatorType;
using Type = gameAPI::QuestEvent::Type;
using R = gameAPI::resource::Type;

constexpr unsigned kVipConfig = 68;
constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();

proto_vantor::Quest message(Type type, uint32_t counter, uint32_t condition, uint32_t uid = 7) {
    proto_vantor::Quest quest;
    quest.set_quest_type(proto_vantor::QuestType(static_cast<int>(type) + 1));
    quest.set_counter(counter);
    quest.set_condition(condition);
    quest.set_quest_id(uid);
    quest.set_config_index(3);
    return quest;
}

void addResource(proto_vantor::rewards::Reward* reward, proto_vantor::ResourceType type, uint64_t amount) {
    proto_vantor::rewards::RewardItem* item = reward->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(type);
    item->mutable_resource_info()->set_amount(amount);
}

// 100 gold as the normal reward, 999 money as the server's VIP reward.
proto_vantor::Quest rewarded(Type type, uint32_t counter, uint32_t condition) {
    proto_vantor::Quest quest = message(type, counter, condition);
    addResource(quest.mutable_reward(), proto_vantor::GOLD, 100);
    addResource(quest.mutable_vip_reward(), proto_vantor::MONEY, 999);
    return quest;
}

Quest loaded(const proto_vantor::Quest& from, List list = List::Campaign) {
    Quest quest(list);
    EXPECT_TRUE(quest.load(from));
    return quest;
}

uint64_t amountOf(const gameAPI::Reward& reward, R type) {
    return reward.getResources().getAmount(type);
}

// Quest events as (type, value, param).
struct BusRecorder : gameAPI::QuestEvent::Listener {
    std::vector<std::tuple<Type, uint32_t, int32_t>> events;
    BusRecorder() { gameAPI::QuestEvent::addListener(this); }
    ~BusRecorder() { gameAPI::QuestEvent::removeListener(this); }
    void onQuestEvent(Type type, uint32_t value, int32_t extra) override {
        events.emplace_back(type, value, extra);
    }
};

// ---- Progress and loading, without a context

TEST(QuestModel, EachKindMovesItsCounterByItsRule) {
    struct Case {
        Type type;
        uint32_t before;
        uint32_t value;
        uint32_t after;
    };
    const Case cases[] = {
        {Type::CompleteStage, 5, 3, 5},
        {Type::SummonUnit, 5, 3, 8},
        {Type::Have3UnitsWithLevel, 5, 2, 2},
        {Type::HaveEpicMedal, 4, 1, 1},
        // Build and upgrade kinds that count each action add.
        {Type::BuildResearchCenter, 1, 1, 2},
        {Type::UnlockWarBaseBuildPlace, 2, 3, 5},
        {Type::UpgradeHeadquarters, 4, 1, 5},
        {Type::UpgradeCommanderTier, 1, 2, 3},
        // Their to-level and build siblings keep the highest.
        {Type::UpgradeHeadquartersToLevel, 5, 3, 5},
        {Type::UpgradeHeadquartersToLevel, 3, 5, 5},
        {Type::BuildArsenal, 0, 1, 1},
        // The sum stops at the top instead of wrapping to unfinished.
        {Type::LootedMoney, kMax - 1, 5, kMax},
        {Type::SummonUnit, kMax, kMax, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gameAPI::QuestEvent::typeToString(c.type));
        Quest quest = loaded(message(c.type, c.before, 40));
        // The kinds of a level start at 0 with the level as their param.
        if (quest.getParam() != 0)
            quest.onQuestEvent(c.type, c.before, quest.getParam());
        ASSERT_EQ(quest.getCounter(), c.before);
        quest.onQuestEvent(c.type, c.value, quest.getParam());
        EXPECT_EQ(quest.getCounter(), c.after);
        EXPECT_EQ(quest.getPrevCounter(), c.before);
    }
}

TEST(QuestModel, LoadingFillsTheRecordOrRefusesIt) {
    const std::string badType = checkReport("!\"Invalid \" \"QuestEvent::Type\" \" enum value!!!\"");
    const std::string zero = checkReport("!\"Fail to \" \"mCondition > 0\"\" !!!\"");
    struct Case {
        const char* what;
        proto_vantor::Quest from;
        bool loads;
        uint32_t param, condition, counter;
        std::string report;
        std::string detail;
    };
    proto_vantor::Quest beyond = message(Type::SummonUnit, 0, 5);
    beyond.set_quest_type(proto_vantor::QuestType(153));
    proto_vantor::Quest notSet = message(Type::SummonUnit, 0, 5);
    notSet.set_quest_type(proto_vantor::QuestType(0));
    const Case cases[] = {
        {"units of a level", message(Type::Have3UnitsWithLevel, 7, 40), true, 40, 3, 0, "", ""},
        {"commanders of a level", message(Type::Have4CommandersWithLevel, 2, 25), true, 25, 4, 0, "", ""},
        {"the commander tier between them", message(Type::UpgradeCommanderTier, 2, 40), true, 0, 40, 2, "",
         ""},
        {"a plain kind", message(Type::KillTank, 6, 20), true, 0, 20, 6, "", ""},
        {"protocol kind 0", notSet, false, 0, 0, 0, badType, "value '-1'"},
        {"protocol kind 153", beyond, false, 0, 0, 0, badType, "value '152'"},
        {"condition 0", message(Type::SummonUnit, 1, 0), false, 0, 0, 1, zero, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs().clear();
        if (!c.report.empty())
            logs().expectLog(c.report);
        Quest quest(List::Daily);
        EXPECT_EQ(quest.load(c.from), c.loads);
        EXPECT_EQ(logs().count(c.report), c.report.empty() ? 0u : 1u);
        if (!c.detail.empty()) {
            EXPECT_TRUE(logs().contains(c.detail));
        }
        if (!c.loads && c.report == badType)
            continue;
        EXPECT_EQ(quest.getParam(), c.param);
        EXPECT_EQ(quest.getCondition(), c.condition);
        EXPECT_EQ(quest.getCounter(), c.counter);
        // The counter as sent, before the kinds of a level reset it.
        EXPECT_EQ(quest.getPrevCounter(), c.from.counter());
        EXPECT_EQ(quest.getUid(), 7u);
        EXPECT_EQ(quest.getConfigIndex(), 3u);
    }
}

TEST(QuestModel, AdQuestsAreKeptOnlyWhileRewardedVideosAreReady) {
    using video_ads::api::AdsPlayer;
    for (Type type : {Type::ViewAdVideo, Type::CompleteAnyAdQuest}) {
        SCOPED_TRACE(gameAPI::QuestEvent::typeToString(type));
        logs().clear();
        AdsPlayer::testing::setAdsState(AdsPlayer::kAdsStarted - 1);
        Quest refused(List::Daily);
        EXPECT_FALSE(refused.load(message(type, 0, 1)));
        // Nothing after the kind was read: no uid, no report.
        EXPECT_EQ(refused.getUid(), 0u);
        EXPECT_EQ(logs().count("with expresion"), 0u);
        AdsPlayer::testing::setAdsState(AdsPlayer::kAdsStarted);
        Quest kept(List::Daily);
        EXPECT_TRUE(kept.load(message(type, 0, 1)));
    }
}

TEST(QuestModel, DailyAndWeeklyRewardsCarryTheActivityPoints) {
    std::vector<gameAPI::RewardedActivityType> asked;
    gameAPI::Reward::setActivityPointsHook(
        [&asked](gameAPI::Reward& reward, gameAPI::RewardedActivityType source) {
            asked.push_back(source);
            reward.addItem(gameAPI::RewardItem(R::ActivityEventPoints, 7), true);
        });
    const Quest daily = loaded(rewarded(Type::SummonUnit, 0, 5), List::Daily);
    const Quest weekly = loaded(rewarded(Type::SummonUnit, 0, 5), List::Weekly);
    const Quest campaign = loaded(rewarded(Type::SummonUnit, 0, 5), List::Campaign);
    gameAPI::Reward::setActivityPointsHook(nullptr);
    EXPECT_EQ(asked,
              (std::vector<gameAPI::RewardedActivityType>{gameAPI::RewardedActivityType::DailyQuest,
                                                          gameAPI::RewardedActivityType::WeeklyQuest}));
    EXPECT_EQ(amountOf(daily.getReward(), R::ActivityEventPoints), 7u);
    EXPECT_EQ(amountOf(weekly.getReward(), R::ActivityEventPoints), 7u);
    EXPECT_EQ(amountOf(campaign.getReward(), R::ActivityEventPoints), 0u);
    EXPECT_EQ(amountOf(campaign.getReward(), R::Gold), 100u);
}

TEST(QuestModel, TheCompleteAnyKindsAreTheThreeOfThem) {
    for (uint32_t value = 0; value < static_cast<uint32_t>(Type::Num); ++value) {
        const bool any = value == 0 || value == 8 || value == 26;
        EXPECT_EQ(loaded(message(Type(value), 0, 1)).isCompleteAnyQuest(), any) << value;
    }
}

TEST(QuestModel, TheListsTravelOneHigher) {
    EXPECT_EQ(quests::api::toProto(List::Daily), 1);
    EXPECT_EQ(quests::api::toProto(List::Story), 6);
}

// ---- VIP rewards and recounts, in an entered context

class QuestInContext : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        vip::api::Vip::registerFeature();
        // The daily ability starts at level 1 with 50 %, 80 % from level 2.
        game_test::installConfigText(kVipConfig, "<key>abilities</key><dict><key>daily_quest_vip_reward</key>"
                                                 "<array><integer>0</integer><integer>50</integer>"
                                                 "<integer>80</integer></array></dict>");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        gameAPI::Commander::initSystem(2000);
        gameAPI::Medal::initSystem(3000);
        PlayerProfile::getUnitsInventory().addUnitSlots(10);
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { paid.push_back(reward); });
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        ContextTest::TearDown();
        vip::api::Vip::registerFeature(false);
    }

    static void addUnit(uint32_t level, uint32_t uid) {
        gameAPI::Unit unit;
        const gameAPI::Inventory nothingWorn;
        ASSERT_TRUE(unit.initWithUID(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, level, uid,
                                     &nothingWorn));
        ASSERT_TRUE(PlayerProfile::getUnitsInventory().addUnit(unit));
    }

    std::vector<gameAPI::Reward> paid;
};

TEST_F(QuestInContext, EventsReachOnlyTheirKindAndLevelUntilTheRewardIsCollected) {
    Quest level40 = loaded(message(Type::Have3UnitsWithLevel, 0, 40));
    level40.onQuestEvent(Type::Have3UnitsWithLevel, 5, 30);
    level40.onQuestEvent(Type::Have2UnitsWithLevel, 5, 40);
    EXPECT_EQ(level40.getCounter(), 0u);
    level40.onQuestEvent(Type::Have3UnitsWithLevel, 5, 40);
    EXPECT_EQ(level40.getCounter(), 5u);
    // A counter above its condition stays: finished, not clamped.
    EXPECT_TRUE(level40.isFinished());

    gameAPI::Reward::setCollector([](const gameAPI::Reward&) {});
    Quest plain = loaded(message(Type::KillTank, 1, 3));
    plain.onQuestEvent(Type::KillTank, 1, 1);
    EXPECT_EQ(plain.getCounter(), 1u);
    plain.onQuestEvent(Type::KillTank, 2, 0);
    ASSERT_TRUE(plain.collectReward(false));
    plain.onQuestEvent(Type::KillTank, 9, 0);
    EXPECT_EQ(plain.getCounter(), 3u);
    EXPECT_EQ(plain.getPrevCounter(), 1u);
}

TEST_F(QuestInContext, EachRewardIsCollectedOnceAndOnlyWhenFinished) {
    const std::string twice = checkReport("!\"Fail to \" \"!mReward.isCollected()\"\" !!!\"");
    const std::string vipTwice = checkReport("!\"Fail to \" \"!mRewardVip.isCollected()\"\" !!!\"");
    const std::string unfinished = checkReport("!\"Fail to \" \"isFinished()\"\" !!!\"");
    std::vector<uint64_t> paid;
    gameAPI::Reward::setCollector(
        [&paid](const gameAPI::Reward& reward) { paid.push_back(reward.getResources().getAmount(R::Gold)); });

    Quest quest = loaded(rewarded(Type::KillTank, 1, 3), List::Bootcamp);
    logs().expectLog(unfinished);
    EXPECT_FALSE(quest.collectReward(false));
    EXPECT_FALSE(quest.collectReward(true));
    EXPECT_FALSE(quest.markVipRewardCollected());
    EXPECT_EQ(logs().count(unfinished), 3u);

    quest.onQuestEvent(Type::KillTank, 2, 0);
    EXPECT_TRUE(quest.collectReward(false));
    logs().expectLog(twice);
    EXPECT_FALSE(quest.collectReward(false));
    EXPECT_EQ(logs().count(twice), 1u);
    EXPECT_EQ(paid, std::vector<uint64_t>{100});
    // The VIP reward stays collectable once after the normal one.
    EXPECT_TRUE(quest.collectReward(true));
    EXPECT_TRUE(quest.getRewardVip().isCollected());
    logs().expectLog(vipTwice);
    EXPECT_FALSE(quest.collectReward(true));
    EXPECT_FALSE(quest.markVipRewardCollected());
    EXPECT_EQ(logs().count(vipTwice), 2u);
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(QuestInContext, AVipRewardMarkedForTheSafeIsNotPaid) {
    std::vector<uint64_t> paid;
    gameAPI::Reward::setCollector([&paid](const gameAPI::Reward& reward) {
        paid.push_back(reward.getResources().getAmount(R::Money));
    });
    Quest quest = loaded(rewarded(Type::KillTank, 3, 3), List::Story);
    EXPECT_TRUE(quest.markVipRewardCollected());
    EXPECT_TRUE(quest.getRewardVip().isCollected());
    EXPECT_FALSE(quest.getReward().isCollected());
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(quest.collectReward(false));
    EXPECT_EQ(paid, std::vector<uint64_t>{0});
}

TEST_F(QuestInContext, TheServersVipRewardStandsOnlyOutsideTheRestartingAndCampaignLists) {
    Quest bootcamp = loaded(rewarded(Type::KillTank, 3, 3), List::Bootcamp);
    EXPECT_EQ(amountOf(bootcamp.getRewardVip(), R::Money), 999u);
    EXPECT_EQ(amountOf(bootcamp.getRewardVip(), R::Gold), 0u);

    // Below the ability's first level the player is shown that level's part.
    Quest daily = loaded(rewarded(Type::KillTank, 3, 3), List::Daily);
    EXPECT_EQ(amountOf(daily.getRewardVip(), R::Money), 0u);
    EXPECT_EQ(amountOf(daily.getRewardVip(), R::Gold), 50u);
    vip::api::Vip::get()->setLevel(2);
    EXPECT_EQ(amountOf(daily.getRewardVip(), R::Gold), 80u);
    ASSERT_TRUE(daily.collectReward(true));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(amountOf(paid[0], R::Gold), 80u);
    // A collected VIP reward is no longer recomputed.
    vip::api::Vip::get()->setLevel(1);
    EXPECT_EQ(amountOf(daily.getRewardVip(), R::Gold), 80u);
    EXPECT_FALSE(daily.getReward().isCollected());
}

TEST_F(QuestInContext, AUnitsRecountReportsADifferentCountOnce) {
    for (uint32_t i = 0; i < 5; ++i)
        ASSERT_NO_FATAL_FAILURE(addUnit(40 + i, 500 + i));
    ASSERT_NO_FATAL_FAILURE(addUnit(39, 510));
    Quest quest = loaded(message(Type::Have3UnitsWithLevel, 0, 40));
    BusRecorder bus;
    quest.refreshUnitsQuest();
    ASSERT_EQ(bus.events.size(), 1u);
    EXPECT_EQ(bus.events[0], std::make_tuple(Type::Have3UnitsWithLevel, 5u, 40));
    // The lists hand it back to their quests, which take the count.
    quest.onQuestEvent(Type::Have3UnitsWithLevel, 5, 40);
    EXPECT_EQ(quest.getCounter(), 5u);
    EXPECT_TRUE(quest.isFinished());
    quest.refreshUnitsQuest();
    // Kinds that count nothing of a level never recount.
    loaded(message(Type::KillTank, 0, 4)).refreshUnitsQuest();
    loaded(message(Type::UpgradeCommanderTier, 0, 4)).refreshUnitsQuest();
    EXPECT_EQ(bus.events.size(), 1u);
}

TEST_F(QuestInContext, ACommandersRecountCountsThoseOfTheLevel) {
    const auto commanders = PlayerProfile::getCommandersInventory();
    ASSERT_NE(commanders, nullptr);
    commanders->addCommanderSlots(3);
    for (uint32_t level : {30u, 31u, 10u}) {
        gameAPI::Commander commander;
        ASSERT_TRUE(
            commander.init(gameAPI::Commander::Name(0), gameAPI::Commander::Tier::Common, level, false));
        ASSERT_TRUE(commanders->addCommander(commander));
    }
    Quest quest = loaded(message(Type::Have2CommandersWithLevel, 0, 30));
    BusRecorder bus;
    quest.refreshUnitsQuest();
    EXPECT_EQ(bus.events,
              (std::vector<std::tuple<Type, uint32_t, int32_t>>{{Type::Have2CommandersWithLevel, 2, 30}}));
}

TEST_F(QuestInContext, AMedalsRecountSumsTheStacksOfTheKindsMinimumTier) {
    using Tier = gameAPI::Medal::Tier;
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    for (const auto& [tier, count] : {std::pair{Tier::Common, 4u}, std::pair{Tier::Rare, 2u},
                                      std::pair{Tier::Epic, 3u}, std::pair{Tier::HeroicPlus, 1u}})
        ASSERT_TRUE(inventory.addMedals(gameAPI::Medal::Info(gameAPI::Medal::Type(0), tier, 0, 0), count));
    // have_rare_medal asks tier 1, each later kind one more, up to 8.
    const std::pair<Type, uint32_t> cases[] = {
        {Type::HaveRareMedal, 6},     {Type::HaveRarePlusMedal, 4},   {Type::HaveEpicMedal, 4},
        {Type::HaveEpicPlusMedal, 1}, {Type::HaveLegendaryMedal, 1},  {Type::HaveLegendaryPlusMedal, 1},
        {Type::HaveHeroicMedal, 1},   {Type::HaveHeroicPlusMedal, 1},
    };
    for (const auto& [type, sum] : cases) {
        SCOPED_TRACE(gameAPI::QuestEvent::typeToString(type));
        Quest quest = loaded(message(type, 0, 10));
        BusRecorder bus;
        quest.refreshMedalsQuest();
        EXPECT_EQ(bus.events, (std::vector<std::tuple<Type, uint32_t, int32_t>>{{type, sum, 0}}));
        // An equal count, or a collected quest, reports nothing.
        bus.events.clear();
        quest.onQuestEvent(type, sum, 0);
        quest.refreshMedalsQuest();
        Quest done = loaded(message(type, 10, 10));
        ASSERT_TRUE(done.collectReward(false));
        done.refreshMedalsQuest();
        EXPECT_TRUE(bus.events.empty());
    }
}

} // namespace
