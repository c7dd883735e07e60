// The processes of queue 16 on the server clock: upgrade progress, resource
// generation up to capacity, arsenal orders, and an upgrade loaded finished.
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"

namespace {

using namespace war_base_test;
using test_support::logs;
using war_base::api::ArsenalBuilding;
using war_base::api::GeneratingBuilding;
using war_base::api::ProcessGenerate;

// The base with `buildings` (text entries) added.
std::string baseWith(const std::string& buildings) {
    std::string text = kBase;
    text.insert(text.find("buildings_base_uid"), buildings);
    return text;
}

std::string upgradingShop(int id, int64_t finishAfter, unsigned int duration) {
    return "buildings { id: " + std::to_string(id) + " level: 1 place: " + std::to_string(id) +
           " building_type: SHOP upgrade_process { duration: " + std::to_string(duration) +
           " finish_timestamp: " + std::to_string(kNow + finishAfter) + " } }\n";
}

std::string generator(int id, const char* kind, const char* resource, int amount,
                      const std::string& more = "") {
    return "buildings { id: " + std::to_string(id) + " level: 1 place: " + std::to_string(id) +
           " building_type: " + kind + " generator_info { resource { resource_type: " + resource +
           " amount: " + std::to_string(amount) + " } last_mine_timestamp: " + std::to_string(kNow) + " } " +
           more + " }\n";
}

using WarBaseProcesses = WarBaseTest;

TEST_F(WarBaseProcesses, UpgradeProgressCountsAtMostTheDuration) {
    struct Case {
        int64_t finishAfter;
        unsigned int duration;
        unsigned int progress;
    };
    const Case cases[] = {{25, 100, 75}, {0, 100, 100}, {-5, 0, 100}, {200, 100, 0}};
    std::string buildings;
    for (size_t i = 0; i < std::size(cases); ++i)
        buildings += upgradingShop(static_cast<int>(i) + 3, cases[i].finishAfter, cases[i].duration);
    WarBase& base = enterBase(baseWith(buildings).c_str());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Building* shop = base.getBuilding(static_cast<unsigned int>(i) + 3);
        ASSERT_TRUE(shop && shop->getUpgradeProcess());
        EXPECT_EQ(shop->getUpgradeProcess()->getProgress(), cases[i].progress);
    }
}

TEST_F(WarBaseProcesses, AnUpgradeLoadedFinishedCompletesAtItsFirstStep) {
    WarBase& base = enterBase(baseWith(upgradingShop(3, -10, 600)).c_str());
    Building* shop = base.getBuilding(3);
    ASSERT_TRUE(shop->isUpgrading());
    vary::update(1.0f);
    EXPECT_FALSE(shop->isUpgrading());
    EXPECT_EQ(shop->getLevel(), 2u);
}

TEST_F(WarBaseProcesses, GenerationFollowsTheClockUpToCapacity) {
    // Oil pump 40/h with room for 50; airport 120/h; the steel plant upgrades.
    WarBase& base =
        enterBase(baseWith(generator(3, "OIL_PUMP", "OIL", 20) + generator(4, "AIRPORT", "MONEY", 0) +
                           generator(5, "STEEL_PLANT", "STEEL", 7,
                                     "upgrade_process { duration: 7200 finish_timestamp: " +
                                         std::to_string(kNow + 7200) + " }"))
                      .c_str());
    advance(90 * 60);
    auto process = [&](unsigned int id) {
        return static_cast<GeneratingBuilding*>(base.getBuilding(id))->getGenerateProcess();
    };
    EXPECT_DOUBLE_EQ(process(3)->getGeneratedResources(), 50.0);
    EXPECT_DOUBLE_EQ(process(4)->getGeneratedResources(), 180.0);
    EXPECT_DOUBLE_EQ(process(5)->getGeneratedResources(), 7.0) << "upgrading: only the mine time moves";
    EXPECT_EQ(process(5)->getLastMineTime(), kNow + 90 * 60);
}

TEST_F(WarBaseProcesses, CollectingMoreThanWasGeneratedAsserts) {
    WarBase& base = enterBase(baseWith(generator(3, "OIL_PUMP", "OIL", 0)).c_str());
    advance(423);
    auto* process = const_cast<ProcessGenerate*>(
        static_cast<GeneratingBuilding*>(base.getBuilding(3))->getGenerateProcess());
    ASSERT_NEAR(process->getGeneratedResources(), 4.7, 1e-9);
    logs().expectLog("!\"count\" \" greater than \" \"mGeneratedResources\"");
    process->collect(5);
    EXPECT_NEAR(process->getGeneratedResources(), 4.7, 1e-9);
    process->collect(4);
    EXPECT_NEAR(process->getGeneratedResources(), 0.7, 1e-9);
}

TEST_F(WarBaseProcesses, ArsenalOrdersQueueAfterTheLastOne) {
    WarBase& base =
        enterBase(baseWith("buildings { id: 3 level: 1 place: 3 building_type: ARSENAL }\n").c_str());
    auto* arsenal = static_cast<ArsenalBuilding*>(base.getBuilding(3));
    GSProtocol::testing::setServerTime(kNow + 1000);
    ASSERT_TRUE(arsenal->startProduction(3));
    ASSERT_TRUE(arsenal->startProduction(1));
    std::vector<int64_t> finishTimes;
    for (; arsenal->hasOrders(); advance(600)) {
        int64_t finish = 0, duration = 0;
        arsenal->getCurrentOrder(finish, duration);
        EXPECT_EQ(duration, 600);
        finishTimes.push_back(finish - kNow);
    }
    EXPECT_EQ(finishTimes, (std::vector<int64_t>{1600, 2200, 2800, 3400}));
    EXPECT_EQ(arsenal->getProductedCount(), 4u);

    logs().expectLog("!\"equipsCount\" \" less than \" \"1\"");
    EXPECT_FALSE(arsenal->startProduction(0));
    logs().expectLog("!\"equipsCount\" \" greater than \" \"100\"");
    EXPECT_FALSE(arsenal->startProduction(101));
    EXPECT_FALSE(arsenal->hasOrders());
}

} // namespace

TEST_F(WarBaseProcesses, ArsenalChancesAndRefillAfterCollecting) {
    EXPECT_EQ(ArsenalBuilding::getTierDropChance(1, gameAPI::Equip::Tier::Common), 7500u);
    EXPECT_EQ(ArsenalBuilding::getTierDropChance(1, gameAPI::Equip::Tier::Rare), 2500u);
    EXPECT_EQ(ArsenalBuilding::getTierDropChance(1, gameAPI::Equip::Tier::Epic), 0u);

    // Four orders finished, three queued; room for ten.
    std::string orders;
    for (int64_t finish : {-400, -300, -200, -100, 500, 1100, 1700})
        orders +=
            "generating_processes { duration: 600 finish_timestamp: " + std::to_string(kNow + finish) + " } ";
    WarBase& base =
        enterBase(baseWith("buildings { id: 3 level: 1 place: 3 building_type: ARSENAL arsenal_info { " +
                           orders + "} }\n")
                      .c_str());
    auto* arsenal = static_cast<ArsenalBuilding*>(base.getBuilding(3));
    EXPECT_EQ(arsenal->getProductedCount(), 4u);
    EXPECT_EQ(arsenal->getOrdersCount(), 3u);
    EXPECT_EQ(arsenal->canStartProduction(8).code, Building::ReturnInfo::Code::LimitReached);
    arsenal->collectProduction();
    EXPECT_EQ(arsenal->getProductedCount(), 0u);
    EXPECT_EQ(arsenal->getOrdersCount(), 10u);
    int64_t finish = 0, duration = 0;
    arsenal->getLastOrder(finish, duration);
    EXPECT_EQ(finish, kNow + 1700 + 7 * 600);
}
