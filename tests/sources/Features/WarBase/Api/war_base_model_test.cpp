// The war base model over an owner enter and the war base configs of
// tests/fixtures/warbase/configs: the construction and upgrade checks, where
// the first failing step wins.
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"

#include <functional>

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
        if (c.code == Code::NotEnoughResources)
            EXPECT_TRUE(info.resources.isEmpty());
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
    campaign::api::Campaign::get()->setProgress(2, 2);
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

} // namespace
