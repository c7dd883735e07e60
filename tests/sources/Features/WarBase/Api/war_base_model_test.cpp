// The war base model over an owner enter and the war base configs of
// tests/fixtures/warbase/configs: the construction and upgrade checks, where
// the first failing step wins, the finish-now price and the kinds still
// upgradable at a headquarters level.
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/base/paths.h"

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace war_base_test;
using Code = Building::ReturnInfo::Code;
using test_support::logs;

using WarBaseModel = WarBaseTest;

TEST_F(WarBaseModel, ConstructionChecksInOrder) {
    WarBase& base = enterBase();
    struct Case {
        const char* name;
        Building::Type type;
        unsigned int place;
        bool instantly;
        std::function<void()> prepare;
        Code code;
        uint32_t value;
        const char* report;
    };
    const Case cases[] = {
        {"kind 11",
         Building::Type::Num,
         2,
         false,
         {},
         Code::Unavailable,
         0,
         "!\"Invalid \" \"Building::Type\" \" enum value!!!\""},
        {"locked cluster",
         Building::Type::Shop,
         9,
         false,
         {},
         Code::Unavailable,
         0,
         "!\"Fail to \" \"mPlacesClusterLogic->isPlaceUnlocked(place)\"\" !!!\""},
        {"academy needs HQ 6", Building::Type::MilitaryAcademy, 2, false, {}, Code::LowHQLevel, 6, nullptr},
        {"place taken", Building::Type::Shop, 1, false, {}, Code::Unavailable, 0, nullptr},
        {"empty level-1 cost",
         Building::Type::ScoutingHQ,
         2,
         false,
         {},
         Code::NotEnoughResources,
         0,
         nullptr},
        {"limit at HQ 5", Building::Type::Shop, 2, false,
         [&] { base.createBuilding(Building::Type::Shop, 3, true); }, Code::LimitReached, 0, nullptr},
        {"busy builders", Building::Type::Airport, 5, false,
         [&] {
             base.getBuilding(2)->startUpgrade();
             base.createBuilding(Building::Type::Airport, 4, false);
         },
         Code::NoFreeBuilder, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare();
        if (c.report)
            logs().expectLog(c.report);
        const Building::ReturnInfo info = base.canCreateBuilding(c.type, c.place, c.instantly);
        EXPECT_EQ(info.code, c.code);
        EXPECT_EQ(info.value, c.value);
        if (c.code == Code::NotEnoughResources) {
            EXPECT_TRUE(info.resources.isEmpty());
        }
    }
    // An instant construction over the free duration (20 min > 15 min) costs
    // the whole duration's gold: 20 minutes at 1 gold a minute.
    base.getBuilding(2)->finishNow();
    setResource(Resource::Gold, 19);
    const Building::ReturnInfo instant = base.canCreateBuilding(Building::Type::SteelPlant, 5, true);
    EXPECT_EQ(instant.code, Code::NotEnoughResources);
    EXPECT_EQ(instant.resources.getAmount(Resource::Gold), 20u);
    EXPECT_EQ(instant.resources.getAmount(Resource::Money), 100u);
    setResource(Resource::Gold, 20);
    EXPECT_EQ(base.canCreateBuilding(Building::Type::SteelPlant, 5, true).code, Code::Ok);
    game_test::takePendingBatch();
}

TEST_F(WarBaseModel, UpgradeChecks) {
    WarBase& base = enterBase();
    Building* plant = base.getBuilding(2);
    Building* hq = base.getHQ();
    EXPECT_EQ(Building::getMaxLevel(Building::Type::SteelPlant), 4u) << "5 entries";

    // The headquarters' level 6 needs stage 3, mission 2: 3 x 65536 + 2.
    const Building::ReturnInfo campaign = hq->canUpgrade();
    EXPECT_EQ(campaign.code, Code::CampaignProgressRequired);
    EXPECT_EQ(campaign.value, 196610u);
    EXPECT_EQ(hq->canInstantUpgrade().code, Code::Ok) << "no campaign check";
    game_test::FakeCampaign::get()->setProgress(2, 2);
    EXPECT_EQ(hq->canUpgrade().code, Code::Ok);

    EXPECT_EQ(plant->canFinishNow().code, Code::WrongUpgradeState);
    ASSERT_TRUE(plant->startUpgrade());
    EXPECT_EQ(plant->canInstantUpgrade().code, Code::Unavailable);
    EXPECT_EQ(plant->canUpgrade().code, Code::WrongUpgradeState);
    // 20 minutes over a free 15: the gold of the time left, 5 minutes.
    GSProtocol::testing::setServerTime(kNow + 15 * 60);
    EXPECT_EQ(plant->getFinishNowPrice().getAmount(Resource::Gold), 5u);

    // At the maximum level.
    plant->setLevel(4, Building::SetLevelReason::Server);
    EXPECT_FALSE(plant->isUpgrading());
    EXPECT_EQ(plant->canUpgrade().code, Code::MaxLevel);
    EXPECT_EQ(plant->canInstantUpgrade().code, Code::MaxLevel);

    // 10 minutes within a free 15 finish for nothing.
    ASSERT_TRUE(hq->startUpgrade());
    EXPECT_EQ(hq->getFinishNowPrice().getAmount(Resource::Gold), 0u);
    game_test::takePendingBatch();
}

// A kind counts as upgradable while its highest building stands below what
// the headquarters level allows (steel plant level L needs headquarters L).
TEST_F(WarBaseModel, UpgradableTypesFollowTheHighestBuildingOfAKind) {
    std::string text = kBase;
    const std::string plant = "  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT }\n";
    text.insert(text.find(plant) + plant.size(),
                "  buildings { id: 3 level: 3 place: 2 building_type: STEEL_PLANT }\n");
    WarBase& base = enterBase(text.c_str());
    using Upgradable = WarBase::UpgradableType;
    EXPECT_EQ(base.getUpgradableBuildingTypes(3), std::vector<Upgradable>{})
        << "the lower plant does not count";
    EXPECT_EQ(base.getUpgradableBuildingTypes(4), (std::vector<Upgradable>{{1, 3, 4}}));
    EXPECT_EQ(base.getUpgradableBuildingTypes(6), (std::vector<Upgradable>{{0, 5, 6}, {1, 3, 4}}));
}

// Finish-now gold over remaining durations, against a Python model of the
// configs: a steel plant going to level 2 (20 minutes, over the free 15) and a
// shop going to level 2 (10 minutes, within it), both loaded far from done.
TEST_F(WarBaseModel, FinishNowPriceEqualsTheOutsideModel) {
    constexpr int64_t kFinish = kNow + 40 * 86400;
    const auto upgrading = [&](int id, const char* kind, unsigned int duration) {
        return "buildings { id: " + std::to_string(id) + " level: 1 place: " + std::to_string(id) +
               " building_type: " + kind + " upgrade_process { duration: " + std::to_string(duration) +
               " finish_timestamp: " + std::to_string(kFinish) + " } }\n";
    };
    std::string text = kBase;
    text.insert(text.find("buildings_base_uid"),
                upgrading(3, "STEEL_PLANT", 1200) + upgrading(4, "SHOP", 600));
    WarBase& base = enterBase(text.c_str());
    const Building* plant = base.getBuilding(3);
    const Building* shop = base.getBuilding(4);
    ASSERT_TRUE(plant && plant->isUpgrading() && shop && shop->isUpgrading());

    std::vector<unsigned int> lefts = {0,    1,     59,    60,    61,        299,       300,  301,
                                       899,  900,   901,   1199,  1200,      3599,      3600, 3601,
                                       7200, 86399, 86400, 86401, 3 * 86400, 30 * 86400};
    std::mt19937 gen(7);
    for (int i = 0; i < 40; ++i)
        lefts.push_back(gen() % (i % 2 ? 7200 : 3 * 86400));

    oracle::TempDir dir;
    std::string input;
    for (unsigned int left : lefts)
        input += std::to_string(left) + "\n";
    oracle::writeFile(dir.file("lefts"), input);
    const std::string here = test_support::sourceDir() + "/tests/sources/Features/WarBase/Api/";
    const oracle::Result model = oracle::run(
        oracle::python() + " " + here + "finish_now_price_oracle.py " + test_support::sourceDir() +
        "/tests/fixtures/warbase/configs steel_plant 2 shop 2 < " + dir.file("lefts"));
    ASSERT_EQ(model.status, 0);

    std::istringstream lines(model.out);
    unsigned int left = 0;
    uint64_t plantGold = 0, shopGold = 0;
    size_t compared = 0;
    while (lines >> left >> plantGold >> shopGold) {
        SCOPED_TRACE(left);
        GSProtocol::testing::setServerTime(kFinish - left);
        ASSERT_EQ(plant->getUpgradeTimeLeft(), left);
        EXPECT_EQ(plant->getFinishNowPrice().getAmount(Resource::Gold), plantGold);
        EXPECT_EQ(shop->getFinishNowPrice().getAmount(Resource::Gold), shopGold);
        ++compared;
    }
    EXPECT_EQ(compared, lefts.size());
}

TEST_F(WarBaseModel, BuildersOfRunningSubscriptionsAreNotCountedAsBought) {
    WarBase& base = enterBase();
    // Two builders bought of at most 4.
    ASSERT_EQ(base.getBuildersLeftToBuy(), 2u);
    shop::api::ShopSubscription* subscriptions = shop::api::ShopSubscription::testing::create();
    const auto grant = [&](size_t type, int builders) {
        for (int i = 0; i < builders; ++i)
            subscriptions->mSubscriptionInfos[type].activationReward.addItem(
                gameAPI::RewardItem(gameAPI::RewardItem::Type::WarBaseBuilder), false);
    };
    grant(0, 1);
    grant(3, 3);
    EXPECT_EQ(base.getBuildersLeftToBuy(), 2u) << "none runs";
    subscriptions->mSubscriptionInfos[0].isActive = true;
    EXPECT_EQ(base.getBuildersLeftToBuy(), 3u);
    subscriptions->mSubscriptionInfos[3].isActive = true;
    EXPECT_EQ(base.getBuildersLeftToBuy(), 4u) << "more granted than bought";
    shop::api::ShopSubscription::testing::remove();
}

} // namespace
