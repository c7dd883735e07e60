// The war base's small logics: build place clusters over config 70, and fast
// rewards over config 28 with the base's production, the VIP bonus and the
// reset on the server's schedule.
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"
#include "sources/Features/WarBase/Api/Logics/PlacesClusterLogic.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <utility>

namespace {

using namespace war_base_test;
using test_support::logs;
using war_base::api::FastRewardsLogic;
using war_base::api::PlacesClusterLogic;

using WarBaseLogics = WarBaseTest;

using PlacesByHQ = std::vector<std::pair<const char*, std::vector<int>>>;

void setPlacesByHQ(const PlacesByHQ& entries) {
    plist::Elem limits = game_test::configDict(Building::kLimitsConfig, "");
    limits.removeElem("available_places_by_hq");
    plist::Elem byHQ = limits.addDict("available_places_by_hq");
    for (const auto& [key, places] : entries) {
        plist::Elem list = byHQ.addArray(key);
        for (int place : places)
            list.addInt(nullptr, place);
    }
}

// "minHQ:place,place" per cluster, "+" after an unlocked one.
std::string describe(const PlacesClusterLogic& logic) {
    std::string text;
    for (const PlacesClusterLogic::Cluster& cluster : logic.getClusters()) {
        text += (text.empty() ? "" : " ") + std::to_string(cluster.minHQ) + ":";
        for (size_t i = 0; i < cluster.places.size(); ++i)
            text += (i ? "," : "") + std::to_string(cluster.places[i]);
        text += cluster.locked ? "" : "+";
    }
    return text;
}

TEST_F(WarBaseLogics, PlaceClusters) {
    constexpr const char* kBadLevel = "!\"Invalid hq level param for places cluster!\"";
    struct Case {
        const char* name;
        PlacesByHQ places;
        std::vector<uint32_t> unlocked;
        std::vector<std::pair<uint32_t, uint32_t>> shops; // place, id
        std::vector<const char*> reports;
        const char* clusters;
    };
    const Case cases[] = {
        {"ordered by level", {{"3", {7, 8}}, {"1", {1, 2, 3}}}, {}, {}, {}, "1:1,2,3 3:7,8"},
        {"bad levels dropped",
         {{"1", {1}}, {"0", {2}}, {"151", {3}}, {"x", {4}}},
         {},
         {},
         {kBadLevel, kBadLevel, kBadLevel},
         "1:1"},
        {"bad and repeated places left out",
         {{"1", {1, 2, 24, -1}}, {"3", {2, 7}}},
         {},
         {},
         {"!\"Fail to \" \"place <= MAX_NUM_PLACES_BY_ART\"\" !!!\"",
          "!\"Duplicated place detected in other places cluster!\""},
         "1:1,2 3:7"},
        {"server list unlocks once", {{"1", {1, 2, 3}}, {"3", {7, 8}}}, {7, 8}, {}, {}, "1:1,2,3 3:7,8+"},
        {"a building unlocks its cluster",
         {{"1", {1}}, {"3", {7, 8}}},
         {},
         {{8, 5}, {1000, 6}},
         {"Found building 'shop' (5) in locked places cluster ('1'). Unlock cluster...\n"},
         "1:1 3:7,8+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPlacesByHQ(c.places);
        proto_vantor::WarBase message;
        for (uint32_t place : c.unlocked)
            message.add_unlocked_places(place);
        for (const auto& [place, id] : c.shops) {
            proto_vantor::Building* shop = message.add_buildings();
            shop->set_id(id);
            shop->set_place(place);
            shop->set_building_type(Building::toProto(Building::Type::Shop));
        }
        for (const char* report : c.reports)
            logs().expectLog(report);
        PlacesClusterLogic logic;
        EXPECT_TRUE(logic.load(&message));
        EXPECT_EQ(describe(logic), c.clusters);
    }
    // The sixth case: a place of no cluster.
    PlacesClusterLogic logic;
    proto_vantor::WarBase message;
    logic.load(&message);
    logs().expectLog("!\"clusterIndex\" \" less than \" \"0\"");
    EXPECT_FALSE(logic.isPlaceUnlocked(40));
    EXPECT_FALSE(logic.isPlaceUnlocked(1));
}

class FastRewards : public WarBaseTest {
protected:
    FastRewardsLogic& enterTypical() {
        enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_base_typical.textproto"));
        return *FastRewardsLogic::get();
    }

    static uint64_t amountOf(const gameAPI::Reward& reward, Resource type) {
        return reward.getResources().getAmount(type);
    }

    // Steps the timer queues past one second of frames.
    static void stepOneSecond() {
        for (int i = 0; i < 30; ++i)
            vary::update(0.05f);
    }
};

TEST_F(FastRewards, TheFirstClaimsAreFreeThenPricedAndVipAddsMore) {
    FastRewardsLogic& logic = enterTypical();
    // Claimed once already: 50 and 100 gold are left.
    EXPECT_EQ(logic.getAvailableCount(), 2u);
    EXPECT_FALSE(logic.isNextFree());
    std::vector<uint64_t> gold;
    while (logic.canCollectReward()) {
        ASSERT_TRUE(logic.collectReward());
        gold.push_back(PlayerProfile::getResources().getAmount(Resource::Gold));
    }
    EXPECT_EQ(gold, (std::vector<uint64_t>{950, 850}));
    EXPECT_EQ(logic.getCurrentUseCount(), 3u);

    proto_vantor::DailyCounter fresh;
    fresh.set_update_at(static_cast<uint32_t>(kNow + 3600));
    ASSERT_TRUE(logic.load(&fresh));
    EXPECT_TRUE(logic.isNextFree());
    EXPECT_TRUE(logic.getNextPrice().isEmpty());

    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem vipConfig(root);
    plist::Elem levels = vipConfig.addArray("levels");
    for (int level = 0; level < 3; ++level)
        levels.addDict(nullptr).addInt("exp_required", level * 10);
    plist::Elem fast = vipConfig.addDict("abilities").addArray("fast_reward");
    for (int value : {0, 1, 2})
        fast.addInt(nullptr, value);
    ASSERT_TRUE(config::set(68, root, nullptr));
    vip::api::VipFacts::get()->setLevel(2);
    EXPECT_EQ(FastRewardsLogic::cfg_maxNumUseCounts(), 5u);
    EXPECT_EQ(FastRewardsLogic::cfg_getCost(5).getAmount(Resource::Gold), 100u);
    vip::api::VipFacts::get()->setLevel(0);
}

// The rewards logic and the activity event in their slots while it lives.
struct WithActivityPoints {
    WithActivityPoints() {
        rewards_logic::api::RewardsLogic::registerFeature();
        activity_event::api::ActivityEvent::registerFeature();
    }
    ~WithActivityPoints() {
        activity_event::api::ActivityEvent::registerFeature(false);
        rewards_logic::api::RewardsLogic::registerFeature(false);
    }
};

TEST_F(FastRewards, TheRewardIsHoursOfNominalProductionWithinStorage) {
    const WithActivityPoints activityPoints;
    // The activity event pays 7 points for fast rewards; it reads its config once.
    game_test::installConfigText(23,
                                 "<key>activity_points</key><dict><key>fast_reward</key><integer>7</integer>"
                                 "</dict>");
    FastRewardsLogic& logic = enterTypical();
    const gameAPI::Reward reward = logic.getReward();
    // The airport upgrades: its level-1 figure, 120 an hour, for 8 hours.
    EXPECT_EQ(amountOf(reward, Resource::Money), 960u);
    // 300 an hour for 8 hours, held to the warehouse's 2000.
    EXPECT_EQ(amountOf(reward, Resource::Steel), 2000u);
    EXPECT_EQ(amountOf(reward, Resource::PlayerExp), 0u);

    // The rewards logic adds what the running activity event pays for fast rewards.
    EXPECT_EQ(amountOf(logic.getReward(), Resource::ActivityEventPoints), 0u);
    activity_event::api::ActivityEvent::get()->setRunning(true);
    EXPECT_EQ(amountOf(logic.getReward(), Resource::ActivityEventPoints), 7u);

    game_test::configDict(28, "fast_reward").removeElem("duration");
    game_test::configDict(28, "fast_reward").addString("duration", "30m");
    logs().expectLog("!\"seconds\" \" less than \" \"HOUR_SECONDS\"");
    logs().expectLog("!\"hours\" \" less than \" \"1u\"");
    EXPECT_TRUE(logic.getReward().getNumItems() == 0);
    EXPECT_FALSE(logic.canCollectReward()) << "an empty reward is neither offered nor charged";
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Resource::Gold), 1000u);
}

TEST_F(FastRewards, ResetsOnTheServersScheduleUnlessTheCountIsOverTheMaximum) {
    FastRewardsLogic& logic = enterTypical();
    proto_vantor::DailyCounter counter;
    counter.set_count(4);
    counter.set_update_at(static_cast<uint32_t>(kNow + 1));
    logs().expectLog("!\"mCurrentUseCount\" \" greater than \" \"cfg_maxNumUseCounts()\"");
    EXPECT_FALSE(logic.load(&counter));
    stepOneSecond();
    EXPECT_EQ(logic.getCurrentUseCount(), 4u) << "no reset timer runs";

    counter.set_count(2);
    ASSERT_TRUE(logic.load(&counter));
    GSProtocol::testing::setServerTime(kNow + 1);
    stepOneSecond();
    EXPECT_EQ(logic.getCurrentUseCount(), 0u);
    EXPECT_EQ(logic.getResetTime(), kNow + 1 + 8 * 3600);
}

} // namespace

namespace {

// kBase with `buildings` in place of its steel plant.
std::string baseReplacingThePlant(const std::string& buildings) {
    std::string text = kBase;
    const std::string plant = "buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT }";
    text.replace(text.find(plant), plant.size(), buildings);
    return text;
}

} // namespace

TEST_F(WarBaseLogics, TheFreePlaceIsTheLowestUntakenPlaceOfAnUnlockedCluster) {
    std::string everyPlace;
    for (int place = 1; place <= 8; ++place)
        everyPlace += "buildings { id: " + std::to_string(10 + place) +
                      " level: 1 place: " + std::to_string(place) + " building_type: SHOP }\n";
    const struct {
        const char* name;
        std::string base;
        unsigned int free;
    } cases[] = {
        {"past the taken place", kBase, 2},
        {"a level-0 building that is not being built takes nothing",
         baseReplacingThePlant("buildings { id: 2 level: 0 place: 1 building_type: STEEL_PLANT }"), 1},
        {"the locked clusters' places are not offered", baseReplacingThePlant(everyPlace),
         PlacesClusterLogic::kNoPlace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(enterBase(c.base.c_str()).getFreePlace(), c.free);
        gameAPI::context::stop();
        gameAPI::context::start();
    }
    // A construction takes its place at once.
    WarBase& base = enterBase();
    ASSERT_NE(base.createBuilding(Building::Type::Airport, 2, false), nullptr);
    EXPECT_EQ(base.getFreePlace(), 3u);
}
