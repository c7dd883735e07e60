// The war base model over an owner enter and the war base configs of
// tests/fixtures/warbase/configs: the construction and upgrade checks, where
// the first failing step wins.
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

namespace {

using war_base::api::Building;
using war_base::api::WarBase;
using Code = Building::ReturnInfo::Code;
using Resource = gameAPI::resource::Type;
using test_support::logs;

constexpr int64_t kNow = 1767744000;

// HQ 5 on place 1000, a steel plant on place 1 and two builders; places 1..8
// unlocked, 9..14 (HQ 5) and 15..17 (HQ 7) locked.
constexpr const char* kBase = R"(
profile {
  player_info { account_id: "acc-1" name: "P1" }
  player_level { level: 5 }
  resources { resource_type: GOLD amount: 1000 }
  resources { resource_type: MONEY amount: 5000 }
  resources { resource_type: STEEL amount: 500 }
}
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT }
  buildings_base_uid: 3
  builders_count: 2
  unlocked_places: [1]
  is_unlocked: true
}
action_base_uid: 1
apply_actions_delay_ms: 0
)";

class WarBaseModel : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_TRUE(
            vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"}));
        for (const auto& [index, name] : {std::pair{69u, "war_base_buildings"},
                                          {70u, "war_base_buildings_limits"},
                                          {28u, "game"},
                                          {22u, "extra_builder_offer"},
                                          {27u, "experiments"}})
            ASSERT_NO_FATAL_FAILURE(
                game_test::installConfigPlist(index, std::string("../warbase/configs/") + name));
        GSProtocol::testing::setServerTime(kNow);
        WarBase::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
    }

    void TearDown() override {
        gameAPI::context::stop();
        vary::removeQueue(war_base::api::Process::kQueue);
        WarBase::registerFeature(false);
        ContextTest::TearDown();
    }

    WarBase& enterBase(const char* text = kBase) {
        proto_vantor::OwnerEnterResponse response;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response));
        enterOwner(response);
        WarBase* base = WarBase::get();
        EXPECT_NE(base, nullptr);
        return *base;
    }

    static void setResource(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
};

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
