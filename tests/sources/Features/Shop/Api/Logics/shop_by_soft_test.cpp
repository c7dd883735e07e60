// The soft-currency shops in a loaded Shop: update timers, the slot order,
// prices under the accelerator's discount, the purchase checks and their
// order, the bought reward and its owner action, paid refreshes, and the
// shop building's refetch.
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"

#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/page_hooks_recorder.h"
#include "tests/support/game/unit_configs.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shop_by_soft_test {
namespace {

using shop::api::ShopAccelerator;
using shop::api::ShopBySoft;
using Code = ShopBySoft::CanBuyReturnCode;
using ShopType = ShopBySoft::ShopType;
using gameAPI::resource::Type;
using test_support::logs;

constexpr int kShopActions = 20;
constexpr float kQueueStep = 0.05f;
const char* const kSoldOutReport = "!\"amount\" \" less than \" \"1\"";

// A unit slot: one item of the unit (proto type, tier) per `units`.
std::string unitSlot(int index, int units, int unitType = 1, int tier = 1, int available = 5) {
    std::string items;
    for (int n = 0; n < units; ++n)
        items += "reward_items { reward_item_type: UNIT unit_info { unit_type: " + std::to_string(unitType) +
                 " unit_tier: " + std::to_string(tier) + " level: 1 } } ";
    return "slots { cost: 10 resource_type: GOLD discount: " + std::to_string(index) +
           " index: " + std::to_string(index) + " available_count: " + std::to_string(available) +
           " reward { " + items + "} } ";
}

std::string resourceSlot(int index, const char* resource, int cost = 150, int available = 5,
                         const char* payWith = "MONEY") {
    return "slots { cost: " + std::to_string(cost) + " resource_type: " + payWith +
           " index: " + std::to_string(index) + " available_count: " + std::to_string(available) +
           " reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: " + resource +
           " amount: 7 } }" + (available == 0 ? " is_collected: true" : "") + " } } ";
}

class SoftShopTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        ShopContextTest::SetUp();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        ShopAccelerator::testing::reset();
        gameAPI::power_calc::shutdown();
        ShopContextTest::TearDown();
    }

    static game_test::FakeWarBase* base() { return game_test::FakeWarBase::get(); }

    // Enters with one shop of `type` made of `fields` (text of a Shop).
    ShopBySoft& enterWithShop(const std::string& fields, ShopType type = ShopType::Main) {
        proto_vantor::OwnerEnterResponse owner;
        proto_vantor::Shop* shop = owner.mutable_shops()->add_shops();
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, shop));
        shop->set_shop_type(ShopBySoft::shopTypeToProto(type));
        enter(owner);
        base()->setHQLevel(10);
        return *ShopBySoft::get();
    }

    static void setStock(Type type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }

    // Frames until a get-shops request runs, or a second of frames.
    bool fetchesShops() { return started("/proto_gs_api/shop/get_shops") != GS_HANDLE_INVALID; }
    bool runsGetShops() {
        for (GSProtocol::RequestHandle request : transport().running)
            if (pathOf(request) == "/proto_gs_api/shop/get_shops")
                return true;
        return false;
    }

    // Moves the clock and the timer queues by `seconds`, in the queues'
    // largest steps, then one frame.
    void step(float seconds) {
        frames.advance(seconds);
        for (float left = seconds; left > 0; left -= kQueueStep)
            vary::update(std::min(left, kQueueStep));
        frame();
    }

    static int labelPolicy(uint32_t request) {
        return page_hooks_recorder::labelPolicy(
            ("proto_gs_api/shop/get_shops_" + std::to_string(request)).c_str());
    }

    std::vector<gameAPI::Reward> collected;
};

TEST_F(SoftShopTest, AFutureUpdateTimeFetchesASecondAfterItAndAPassedOneOnceAfterThreeSeconds) {
    ShopBySoft& shops = enterWithShop("update_at: " + std::to_string(shop_test::kNow + 100));
    step(100.5f);
    EXPECT_FALSE(runsGetShops());
    step(0.6f);
    const GSProtocol::RequestHandle fetch = started("/proto_gs_api/shop/get_shops");
    ASSERT_NE(fetch, GS_HANDLE_INVALID);
    EXPECT_TRUE(ShopBySoft::testing::getShopsRequest(shops) != 0);

    // The answer names a time already passed: one retry 3 s later.
    proto_vantor::Shops answered;
    answered.add_shops()->set_shop_type(proto_vantor::MAIN_SHOP);
    answered.mutable_shops(0)->set_update_at(static_cast<uint32_t>(shop_test::kNow - 5));
    answer(fetch, answered);
    frame();
    EXPECT_FALSE(ShopBySoft::testing::getShopsRequest(shops) != 0);
    step(2.8f);
    EXPECT_FALSE(runsGetShops());
    step(0.3f);
    const GSProtocol::RequestHandle retry = started("/proto_gs_api/shop/get_shops");
    ASSERT_NE(retry, GS_HANDLE_INVALID);
    answer(retry, answered);
    frame();
    step(10.0f);
    EXPECT_FALSE(runsGetShops());
}

TEST_F(SoftShopTest, SlotsAreOrderedByUnitsPowerIndexThenResourceType) {
    game_test::installUnitConfigs();
    gameAPI::Unit::initSystem(100);
    gameAPI::power_calc::init();
    const uint32_t common =
        gameAPI::Unit::calcPower(gameAPI::Unit::Name(0), gameAPI::Unit::Tier(0), 1,
                                 gameAPI::ParameterResearches::getEmpty(), String(), 0, 0);
    const uint32_t rare = gameAPI::Unit::calcPower(gameAPI::Unit::Name(0), gameAPI::Unit::Tier(1), 1,
                                                   gameAPI::ParameterResearches::getEmpty(), String(), 0, 0);
    ASSERT_NE(common, rare);
    const int strongTier = rare > common ? 2 : 1;
    const int weakTier = 3 - strongTier;
    // In message order: resources, one weak unit twice (indexes 9 and 4),
    // a strong unit, two units.
    ShopBySoft& shops =
        enterWithShop(resourceSlot(1, "STEEL") + resourceSlot(2, "OIL") + unitSlot(9, 1, 1, weakTier) +
                      unitSlot(4, 1, 1, weakTier) + unitSlot(5, 1, 1, strongTier) + unitSlot(7, 2));
    std::vector<uint32_t> indexes;
    for (int at = 0; at < shops.getSlotsCount(ShopType::Main); ++at) {
        const gameAPI::Reward& reward = shops.getSlotReward(ShopType::Main, at);
        const std::vector<gameAPI::RewardItem> units = reward.getUnits();
        const gameAPI::Resources resources = reward.getResources();
        indexes.push_back(units.size() * 100 + (units.empty()
                                                    ? static_cast<uint32_t>(resources.at(0).type)
                                                    : static_cast<uint32_t>(units[0].getUnit().tier)));
    }
    // Two units; the strong one; the weak ones (index 4 before 9); oil
    // (kind 3) before steel (kind 2).
    const uint32_t strong = 100 + static_cast<uint32_t>(strongTier - 1);
    const uint32_t weak = 100 + static_cast<uint32_t>(weakTier - 1);
    EXPECT_EQ(indexes, (std::vector<uint32_t>{200, strong, weak, weak, static_cast<uint32_t>(Type::Oil),
                                              static_cast<uint32_t>(Type::Steel)}));
    // The identical weak slots come by their server index (kept as the
    // discount here): 4 before 9.
    EXPECT_EQ(shops.getSlotDiscount(ShopType::Main, 2), 4u);
    EXPECT_EQ(shops.getSlotDiscount(ShopType::Main, 3), 9u);
}

TEST_F(SoftShopTest, TheDiscountIsRoundedUpPerItemWithASinglePrecisionFactor) {
    struct Case {
        uint64_t cost;
        int bonus;
        int amount;
        uint64_t price;
    };
    const Case cases[] = {
        {150, 15, 1, 128}, {150, 15, 3, 384}, {150, 0, 3, 450}, {150, 100, 3, 450},
        {100, 7, 1, 94},   {100, 1, 1, 99},   {100, 20, 1, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cost) + " at " + std::to_string(c.bonus) + " %");
        ShopAccelerator::testing::setBonus(ShopAccelerator::BonusType::ShopBySoftPrice, c.bonus);
        ShopBySoft& shops = enterWithShop(resourceSlot(0, "STEEL", static_cast<int>(c.cost)));
        EXPECT_EQ(shops.getSlotPrice(ShopType::Main, 0, c.amount),
                  (gameAPI::Resources{{Type::Money, c.price}}));
    }
}

TEST_F(SoftShopTest, TheLargestAmountIsWhatThePlayerCanPayClampedToWhatIsLeft) {
    ShopBySoft& shops = enterWithShop(resourceSlot(0, "STEEL", 100, 5) + resourceSlot(1, "OIL", 0, 5));
    setStock(Type::Money, 250);
    EXPECT_EQ(shops.getMaxAmountToBuy(ShopType::Main, 1), 2);
    setStock(Type::Money, 100000);
    EXPECT_EQ(shops.getMaxAmountToBuy(ShopType::Main, 1), 5);
    // The free slot (sorted first: oil) gives 0 rather than a division by zero.
    EXPECT_EQ(shops.getMaxAmountToBuy(ShopType::Main, 0), 0);
}

TEST_F(SoftShopTest, ChecksComeInOrderAndBadArgumentsReadAsSoldOut) {
    ShopBySoft& shops = enterWithShop("open_from_level: 5 " + resourceSlot(0, "STEEL", 100, 4) +
                                      resourceSlot(1, "OIL", 100, 0));
    setStock(Type::Money, 300);
    logs().expectLog(kSoldOutReport);
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 1, 0), Code::SoldOut);
    logs().expectLog("!\"amount\" \" greater than \" \"9999\"");
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 1, 10000), Code::SoldOut);
    logs().expectLog("!\"index\" \" greater than \" \"mShops[(uint)type].slots.size() - 1\"");
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 2, 1), Code::SoldOut);
    logs().expectLog("!\"Invalid \" \"ShopType\" \" enum value!!!\"");
    EXPECT_EQ(shops.getOpenFromLevel(ShopType::Num), ShopBySoft::kNeverOpen);
    // Oil sorts first and is sold out.
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 0, 1), Code::SoldOut);
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 1, 5), Code::NotEnoughCount);
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 1, 4), Code::NotEnoughResources);
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 1, 3), Code::Ok);
    base()->setHQLevel(4);
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 0, 1), Code::LowLevel);
    EXPECT_EQ(shops.canBuySlot(ShopType::Main, 1, 1), Code::LowLevel);
    logs().expectLog("!\"Fail to \" \"canBuySlot(type, index, amount) == CanBuyReturnCode::Ok\"\" !!!\"");
    EXPECT_FALSE(shops.buySlot(ShopType::Main, 1, 1));
    EXPECT_TRUE(collected.empty());
}

TEST_F(SoftShopTest, BuyingTheLastItemsPaysCollectsEachCopyAndSellsOut) {
    const std::string twoItems =
        "slots { cost: 20 resource_type: MONEY index: 6 available_count: 3 reward { "
        "reward_items { reward_item_type: RESOURCE resource_info { resource_type: STEEL "
        "amount: 1 } } reward_items { reward_item_type: RESOURCE resource_info { "
        "resource_type: OIL amount: 2 } } } }";
    ShopBySoft& shops = enterWithShop(twoItems, ShopType::Arena);
    setStock(Type::Money, 100);
    ASSERT_TRUE(shops.buySlot(ShopType::Arena, 0, 3));
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Money), 40u);
    ASSERT_EQ(collected.size(), 1u);
    std::vector<Type> kinds;
    for (const gameAPI::RewardItem& item : collected[0].getItems())
        kinds.push_back(item.getResource().type);
    EXPECT_EQ(kinds,
              (std::vector<Type>{Type::Steel, Type::Oil, Type::Steel, Type::Oil, Type::Steel, Type::Oil}));
    EXPECT_EQ(shops.getSlotAvailableCount(ShopType::Arena, 0), 0);
    EXPECT_TRUE(shops.getSlotReward(ShopType::Arena, 0).isCollected());
    EXPECT_EQ(shops.canBuySlot(ShopType::Arena, 0, 1), Code::SoldOut);
    const game_test::RecordedAction action = game_test::describe(game_test::takePendingBatch().actions(0));
    EXPECT_EQ(action.category, kShopActions);
    EXPECT_EQ(action.fields, "index: 6 shop_type: 4 count: 3");
}

TEST_F(SoftShopTest, EachRefreshTakesTheNextCostAndTheLastOneRepeats) {
    ShopBySoft& shops = enterWithShop("refreshers_costs: [10, 20, 50]", ShopType::Fabric);
    setStock(Type::Gold, 1000);
    for (const uint64_t cost : {10u, 20u, 50u, 50u}) {
        EXPECT_EQ(shops.getRefreshPrice(ShopType::Fabric), (gameAPI::Resources{{Type::Gold, cost}}));
        const uint64_t before = PlayerProfile::getResources().getAmount(Type::Gold);
        ASSERT_TRUE(shops.refreshShop(ShopType::Fabric));
        EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Gold), before - cost);
    }
}

int gReloaded = -1;
void onReloaded(int type) {
    gReloaded = type;
}

TEST_F(SoftShopTest, ARefreshAnswerReplacesTheShopAndAnnouncesItsType) {
    event::regHandler<game_event::Id::SoftShopsReloaded, onReloaded>();
    ShopBySoft& shops = enterWithShop("refreshers_costs: 10", ShopType::Operations);
    setStock(Type::Gold, 10);
    ASSERT_TRUE(shops.refreshShop(ShopType::Operations));
    const GSProtocol::RequestHandle refresh = started("/proto_gs_api/shop/refresh_shop_slots");
    ASSERT_NE(refresh, GS_HANDLE_INVALID);
    proto_vantor::Shop answered;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "shop_type: OPERATIONS_SHOP refreshers_count: 1 refreshers_costs: 10 " + resourceSlot(2, "OIL"),
        &answered));
    answer(refresh, answered);
    frame();
    event::unregHandler<game_event::Id::SoftShopsReloaded, onReloaded>();
    EXPECT_EQ(gReloaded, static_cast<int>(ShopType::Operations));
    EXPECT_EQ(shops.getSlotsCount(ShopType::Operations), 1);
    // Out of gold now, and no costs at all: no refresh.
    logs().expectLog("!\"Fail to \" \"canRefreshShop(type)\"\" !!!\"");
    EXPECT_FALSE(shops.refreshShop(ShopType::Operations));
    EXPECT_FALSE(shops.canRefreshShop(ShopType::Main));
    EXPECT_TRUE(shops.getRefreshPrice(ShopType::Main).entries().empty());
}

TEST_F(SoftShopTest, AShopOfNoKnownTypeIsReportedAndSkipped) {
    proto_vantor::OwnerEnterResponse owner;
    for (int type : {0, 6}) {
        proto_vantor::Shop* shop = owner.mutable_shops()->add_shops();
        shop->set_shop_type(proto_vantor::ShopType(type));
        shop->set_open_from_level(7);
    }
    logs().expectLog("!\"Invalid \" \"ShopType\" \" enum value!!!\"");
    enter(owner);
    base()->setHQLevel(10);
    for (int type = 0; type < 5; ++type)
        EXPECT_EQ(ShopBySoft::get()->getOpenFromLevel(ShopType(type)), 0u);
}

TEST_F(SoftShopTest, OnlyTheShopBuildingRefetchesQuietlyWhenItsLevelWasSet) {
    ShopBySoft& shops = enterWithShop("update_at: " + std::to_string(shop_test::kNow + 1000));
    event::send<game_event::Id::BuildingLevelRose>(base()->makeBuilding({6, false}));
    EXPECT_FALSE(fetchesShops());
    event::send<game_event::Id::BuildingLevelRose>(base()->makeBuilding({7, true}));
    const GSProtocol::RequestHandle quiet = started("/proto_gs_api/shop/get_shops");
    ASSERT_NE(quiet, GS_HANDLE_INVALID);
    const uint32_t id = ShopBySoft::testing::getShopsRequest(shops);
    EXPECT_EQ(labelPolicy(id), static_cast<int>(gameAPI::protocol::InputPolicy::Background));
    // A second event while it runs posts nothing more.
    event::send<game_event::Id::BuildingLevelRose>(base()->makeBuilding({7, false}));
    frame();
    EXPECT_EQ(ShopBySoft::testing::getShopsRequest(shops), id);
    proto_vantor::Shops nothing;
    answer(quiet, nothing);
    frame();
    // An upgrade fetches with the indicator.
    event::send<game_event::Id::BuildingLevelRose>(base()->makeBuilding({7, false}));
    EXPECT_EQ(labelPolicy(ShopBySoft::testing::getShopsRequest(shops)),
              static_cast<int>(gameAPI::protocol::InputPolicy::BlockInput));
}

} // namespace
} // namespace shop_by_soft_test
