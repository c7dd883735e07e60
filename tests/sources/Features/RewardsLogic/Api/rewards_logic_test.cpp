// The rewards logic in an entered context: how each kind of reward item
// reaches the player's model with its quest events, which resources are
// dropped while their owner does not run, refused items that leave the rest
// applied, the headquarters level applied last between its events, and the
// activity points added to activity rewards.
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/league_bonus.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "tests/sources/Features/SummonEvent/Api/summon_event_script.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <google/protobuf/text_format.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using gameAPI::Reward;
using gameAPI::RewardedActivityType;
using gameAPI::RewardItem;
using rewards_logic::api::RewardsLogic;
using test_support::checkReport;
using test_support::logs;
using R = gameAPI::resource::Type;
using QuestType = gameAPI::QuestEvent::Type;
using FeatureType = gameAPI::Feature::Type;

constexpr unsigned kActivityEventConfig = 23;
constexpr unsigned kSummonEventConfig = 26;

// "<quest type number> <value>" of every quest event.
struct QuestRecord : gameAPI::QuestEvent::Listener {
    std::vector<std::string> events;

    QuestRecord() { gameAPI::QuestEvent::addListener(this); }
    ~QuestRecord() { gameAPI::QuestEvent::removeListener(this); }
    void onQuestEvent(QuestType type, uint32_t value, int32_t) override {
        events.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(value));
    }
    bool has(QuestType type, uint32_t value) const {
        const std::string wanted = std::to_string(static_cast<int>(type)) + " " + std::to_string(value);
        return std::find(events.begin(), events.end(), wanted) != events.end();
    }
};

class RewardsLogicTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        single_arena::api::setLeague(0);
        RewardsLogic::registerFeature();
        activity_event::api::ActivityEvent::registerFeature();
        activity_event::api::ActivityEventSummon::registerFeature();
        summon_event::api::SummonEvent::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        // Room for two units; the uids of new objects start at 100.
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "units { base_uid: 100 unit_slots: 2 } commanders { base_uid: 100 commander_slots: 5 } "
            "inventory { equipments { base_uid: 100 } medals { base_uid: 100 } }",
            response.mutable_profile()));
        editOwner(response);
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        units_logic::api::applyUnitsChanges();
    }
    void TearDown() override {
        ContextTest::TearDown();
        summon_event::api::SummonEvent::registerFeature(false);
        activity_event::api::ActivityEventSummon::registerFeature(false);
        activity_event::api::ActivityEvent::registerFeature(false);
        RewardsLogic::setMedalsReceivedHook(nullptr);
        RewardsLogic::registerFeature(false);
        single_arena::api::setLeague(0);
    }

    // The owner state the session enters, as a test group wants it.
    virtual void editOwner(proto_vantor::OwnerEnterResponse&) {}

    static RewardsLogic& logic() { return *RewardsLogic::get(); }
    static void setPassActive(FeatureType type, bool active) {
        switch (type) {
        case FeatureType::BattlePass:
            return fakePass<FeatureType::BattlePass>().setActive(active);
        case FeatureType::OilBattlePass:
            return fakePass<FeatureType::OilBattlePass>().setActive(active);
        default:
            return fakePass<FeatureType::GoldBattlePass>().setActive(active);
        }
    }
    template <FeatureType kType> static game_test::FakeBattlePass<kType>& fakePass() {
        return dynamic_cast<game_test::FakeBattlePass<kType>&>(
            *battle_pass::api::BattlePassFacts::get(kType));
    }
    static uint64_t owned(R type) { return PlayerProfile::get().getResourceAmount(type); }
    static Reward rewardOf(std::initializer_list<RewardItem> items) {
        Reward reward;
        for (const RewardItem& item : items)
            EXPECT_TRUE(reward.addItem(item, false));
        return reward;
    }
    static Reward fromText(const char* text) {
        proto_vantor::rewards::Reward message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        Reward reward;
        reward.load(message, RewardedActivityType::Num, false);
        return reward;
    }

    QuestRecord quests;
};

TEST_F(RewardsLogicTest, ResourcesStayWithinTheirLimitAndPerMinuteOnesAreResolved) {
    game_test::FakeWarBase* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    base->setStorageCapacity(static_cast<int>(R::Steel), 50);
    base->setProductionPerHour(static_cast<int>(R::Money), 120);
    EXPECT_TRUE(
        logic().applyReward(rewardOf({RewardItem(R::Steel, 100), RewardItem(R::MoneyPerMinute, 30)})));
    EXPECT_EQ(owned(R::Steel), 50u);
    EXPECT_EQ(owned(R::Money), 60u);
    EXPECT_EQ(owned(R::MoneyPerMinute), 0u);
}

TEST_F(RewardsLogicTest, ResourcesOfAFeatureThatDoesNotRunAreDropped) {
    using Switch = std::function<void()>;
    const auto pass = [](FeatureType type) { return [type] { setPassActive(type, true); }; };
    struct Case {
        const char* name;
        R type;
        Switch turnOn;
    };
    const Case cases[] = {
        {"battle pass", R::DogTagsBattlePassPoint, pass(FeatureType::BattlePass)},
        {"gold battle pass", R::DogTagsBattlePassPoint, pass(FeatureType::GoldBattlePass)},
        {"oil battle pass", R::OilBattlePassPoint, pass(FeatureType::OilBattlePass)},
        {"arena league", R::SingleArenaLeaguePoint, [] { single_arena::api::setLeague(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (FeatureType type :
             {FeatureType::BattlePass, FeatureType::GoldBattlePass, FeatureType::OilBattlePass})
            setPassActive(type, false);
        PlayerProfile::get().setResourceAmount({c.type, 0});
        PlayerProfile::get().setResourceAmount({R::GoldBattlePassPoint, 0});
        EXPECT_TRUE(logic().isResourceSkipped(c.type));
        EXPECT_TRUE(logic().applyReward(rewardOf({RewardItem(c.type, 50), RewardItem(R::Gold, 1)})));
        EXPECT_EQ(owned(c.type), 0u);
        EXPECT_EQ(owned(R::GoldBattlePassPoint), 0u);
        c.turnOn();
        EXPECT_FALSE(logic().isResourceSkipped(c.type));
        EXPECT_TRUE(logic().applyReward(rewardOf({RewardItem(c.type, 50)})));
        EXPECT_EQ(owned(c.type), 50u);
        // Dog tags count for the gold battle pass too.
        EXPECT_EQ(owned(R::GoldBattlePassPoint), c.type == R::DogTagsBattlePassPoint ? 50u : 0u);
    }
    EXPECT_EQ(owned(R::Gold), std::size(cases));
    EXPECT_FALSE(logic().isResourceSkipped(R::Gold));

    // A running flag without the event's data is not enough.
    activity_event::api::ActivityEvent::get()->setRunning(true);
    activity_event::api::ActivityEventSummon::get()->setRunning(true);
    EXPECT_TRUE(logic().isResourceSkipped(R::ActivityEventPoints));
    EXPECT_TRUE(logic().isResourceSkipped(R::ActivityEventSummonPoints));
}

// The session enters with both activity events running and loaded.
class RewardsLogicWithEvents : public RewardsLogicTest {
protected:
    static constexpr int64_t kNow = 1700000000;

    void editOwner(proto_vantor::OwnerEnterResponse& response) override {
        GSProtocol::testing::setServerTime(kNow);
        response.MergeFrom(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("activity_event.textproto"));
        response.MergeFrom(
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("activity_event_summon.textproto"));
    }
};

TEST_F(RewardsLogicWithEvents, EventPointsCountUntilTheEventFinishes) {
    using activity_event::api::ActivityEvent;
    game_test::FakeWarBase::get()->setHQLevel(7);
    const std::pair<R, ActivityEvent*> events[] = {
        {R::ActivityEventPoints, ActivityEvent::get()},
        {R::ActivityEventSummonPoints, activity_event::api::ActivityEventSummon::get()},
    };
    for (const auto& [type, event] : events) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_NE(event, nullptr);
        const uint64_t before = owned(type);
        EXPECT_FALSE(logic().isResourceSkipped(type));
        EXPECT_TRUE(logic().applyReward(rewardOf({RewardItem(type, 50)})));
        EXPECT_EQ(owned(type), before + 50);
        // Past its end the event only hands out what it has earned.
        event->setCollectionPhase(true);
        EXPECT_TRUE(event->isRunning());
        EXPECT_TRUE(logic().isResourceSkipped(type));
        EXPECT_TRUE(logic().applyReward(rewardOf({RewardItem(type, 50)})));
        EXPECT_EQ(owned(type), before + 50);
    }
}

TEST_F(RewardsLogicTest, ARefusedUnitIsReportedAndTheRestOfTheRewardStillApplies) {
    game_test::installConfigText(kSummonEventConfig,
                                 "<key>points</key><dict><key>common</key><integer>4</integer>"
                                 "</dict>");
    summon_event_test::SummonEventScript summonEvent(frames);
    ASSERT_NO_FATAL_FAILURE(summonEvent.run(3600));
    const Reward reward =
        rewardOf({RewardItem(RewardItem::UnitInfo{gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 3}),
                  RewardItem(R::Gold, 7)});
    logs().expectLog(checkReport("!\"Attempt to add unit to full inventory!\""));
    logs().expectLog(checkReport("false"));
    EXPECT_FALSE(logic().applyReward(reward));
    EXPECT_EQ(PlayerProfile::getUnitsInventory().getUnits().size(), 2u);
    EXPECT_EQ(owned(R::Gold), 7u) << "the items after the refusal are applied";
    EXPECT_TRUE(quests.has(QuestType::SummonUnit, 2));
    EXPECT_EQ(static_cast<int>(QuestType::SummonUnit), 6);
    EXPECT_EQ(summon_event::api::SummonEvent::get()->getPoints(), 8u);
    EXPECT_TRUE(units_logic::api::areUnitsChanged());
}

TEST_F(RewardsLogicTest, EquipmentMedalsBuildersAndCommandersReachTheirOwners) {
    const gameAPI::Equip::Info helmet(gameAPI::Unit::Type::Tank, gameAPI::Unit::EquipSlot::Head,
                                      gameAPI::Equip::Tier::Rare, gameAPI::Unit::Faction::Germany, false, 0);
    const gameAPI::Medal::Info order(gameAPI::Medal::Type(7), gameAPI::Medal::Tier::Rare, 0, 0);
    int medalRefreshes = 0;
    RewardsLogic::setMedalsReceivedHook([&medalRefreshes] { ++medalRefreshes; });
    int builderEvents = 0;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::BuildersChanged>([&builderEvents] { ++builderEvents; });
    const Reward reward = rewardOf({
        RewardItem(helmet, 2, false),
        // Held already: what a unit reset gives back.
        RewardItem(helmet, 5, true),
        RewardItem(order, 1, false),
        RewardItem(RewardItem::Type::WarBaseBuilder),
        RewardItem(RewardItem::CommanderInfo{gameAPI::Commander::Name::GZhukov,
                                             gameAPI::Commander::Tier::Common, 2}),
    });
    EXPECT_TRUE(logic().applyReward(reward));
    const gameAPI::Inventory::EquipPtr stack = PlayerProfile::getInventory().findEquipStack(helmet);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getCount(), 2u);
    EXPECT_NE(PlayerProfile::getInventory().findMedalStack(order), nullptr);
    EXPECT_EQ(medalRefreshes, 1);
    EXPECT_EQ(game_test::FakeWarBase::get()->getBuildersCount(), 1u);
    EXPECT_EQ(builderEvents, 1);
    EXPECT_EQ(PlayerProfile::getCommandersInventory()->getCommanders().size(), 2u);
    // The quest numbers the server counts them by.
    EXPECT_TRUE(quests.has(QuestType(76), 2));
    EXPECT_TRUE(quests.has(QuestType(149), 1));
    EXPECT_TRUE(quests.has(QuestType(84), 2));
    EXPECT_EQ(QuestType(76), QuestType::GetEquipment);
    EXPECT_EQ(QuestType(149), QuestType::GetMedal);
    EXPECT_EQ(QuestType(84), QuestType::SummonCommander);
}

TEST_F(RewardsLogicTest, TheHeadquartersLevelIsAppliedLastBetweenItsEvents) {
    std::vector<std::string> seen;
    event::SmartListener listener;
    const auto applied = [] { return game_test::FakeWarBase::get()->getAppliedPartialUpdates(); };
    listener.regEvent<game_event::Id::HQLevelRewardApplying>(
        [&] { seen.push_back("260 after " + std::to_string(applied())); });
    listener.regEvent<game_event::Id::HQLevelRewardApplied>(
        [&] { seen.push_back("261 after " + std::to_string(applied())); });
    const Reward reward =
        fromText("reward_items { reward_item_type: HQ_LEVEL hq_level_info { hq_level: 5 } } "
                 "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                 "amount: 9 } }");
    ASSERT_EQ(reward.getNumItems(), 2u);
    EXPECT_TRUE(logic().applyReward(reward));
    EXPECT_EQ(owned(R::Gold), 9u);
    const GSProtocol::RequestHandle update = started(game_test::kPartialUpdatePath);
    ASSERT_NE(update, GS_HANDLE_INVALID);
    proto_vantor::PartialUpdateRequest request;
    ASSERT_TRUE(request.ParseFromString(messageOf(update)));
    ASSERT_EQ(request.features_size(), 1);
    EXPECT_EQ(request.features(0), proto_vantor::WAR_BASE);
    EXPECT_TRUE(seen.empty());
    answer(update, proto_vantor::PartialUpdateResponse());
    for (int i = 0; i < 10 && seen.size() < 2; ++i)
        frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"260 after 0", "261 after 1"}));
}

TEST_F(RewardsLogicTest, VideosChangeNothingAndCollectedOrRangedItemsAreRefused) {
    // The item's constructor is meant for builders and says so.
    logs().expectLog(checkReport("type == Type::WarBaseBuilder"));
    Reward video;
    ASSERT_TRUE(video.addItem(RewardItem(RewardItem::Type::Video), false));
    ASSERT_TRUE(video.addItem(RewardItem(3u), false));
    EXPECT_TRUE(logic().applyReward(video));
    EXPECT_TRUE(quests.events.empty());

    // An amount still to be drawn is skipped; the rest applies.
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem ranged(root);
    ranged.addString("reward_type", "resource");
    plist::Elem info = ranged.addDict("resource_info");
    info.addString("resource_type", "money");
    plist::Elem range = info.addDict("range_count");
    range.addInt("min_count", 5);
    range.addInt("max_count", 10);
    Reward reward;
    ASSERT_TRUE(reward.addItem(RewardItem::fromPlist(ranged), true));
    plist::destroyElement(root);
    ASSERT_TRUE(reward.addItem(RewardItem(R::Gold, 40), true));
    logs().expectLog(checkReport("!\"Fail to \" \"!rewardItem.getPossibleRange().isValid()\"\" !!!\""));
    // Collecting hands the reward over once.
    EXPECT_TRUE(reward.collect());
    EXPECT_EQ(owned(R::Gold), 40u);
    EXPECT_EQ(owned(R::Money), 0u);
    logs().expectLog(checkReport("!\"Attempt to apply collected reward!\""));
    EXPECT_FALSE(logic().applyReward(reward));
    EXPECT_EQ(owned(R::Gold), 40u);
}

TEST_F(RewardsLogicTest, ActivityRewardsGetTheRunningEventsPoints) {
    activity_event::api::ActivityEvent* event = activity_event::api::ActivityEvent::get();
    event->setRunning(true);
    game_test::installConfigText(kActivityEventConfig,
                                 "<key>activity_points</key><dict><key>daily_quest</key><integer>30</integer>"
                                 "</dict>");
    const char* text = "reward_items { reward_item_type: RESOURCE resource_info { resource_type: "
                       "ACTIVITY_EVENT_POINT amount: 5 } }";
    proto_vantor::rewards::Reward message;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message));
    Reward daily;
    daily.load(message, RewardedActivityType::DailyQuest, true);
    EXPECT_EQ(daily.getItems(), std::vector<RewardItem>{RewardItem(R::ActivityEventPoints, 35)}) << "merged";
    // The event's config has no points for the weekly quests: reported once.
    logs().expectLog(checkReport("points >= 0"));
    Reward weekly;
    weekly.load(message, RewardedActivityType::WeeklyQuest, true);
    EXPECT_EQ(weekly.getItems(), std::vector<RewardItem>{RewardItem(R::ActivityEventPoints, 5)})
        << "no points";
    Reward other;
    other.load(message, RewardedActivityType::Num, true);
    EXPECT_EQ(other.getItems(), std::vector<RewardItem>{RewardItem(R::ActivityEventPoints, 5)});

    // An event that has stopped adds no points, and drops those collected.
    event->setRunning(false);
    Reward late;
    late.load(message, RewardedActivityType::DailyQuest, true);
    EXPECT_EQ(late.getItems(), std::vector<RewardItem>{RewardItem(R::ActivityEventPoints, 5)});
    EXPECT_TRUE(daily.collect());
    EXPECT_EQ(owned(R::ActivityEventPoints), 0u);

    logs().expectLog(checkReport("!\"Invalid \" \"gameAPI::RewardedActivityType\" \" enum value!!!\""));
    EXPECT_FALSE(logic().addActivityPoints(weekly, RewardedActivityType::Num));
    EXPECT_TRUE(logs().contains("value '13'"));
}

} // namespace
