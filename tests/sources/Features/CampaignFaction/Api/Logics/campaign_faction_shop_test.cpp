#include "tests/sources/Features/CampaignFaction/Api/campaign_faction_fixture.h"

#include "sources/Profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace campaign_faction_test {
namespace {

using campaign_faction::api::CampaignFactionShop;
using Resource = gameAPI::resource::Type;

constexpr unsigned kGameConfig = 28;

std::vector<std::pair<uint32_t, uint32_t>> packsOf(const CampaignFactionShop& shop) {
    std::vector<std::pair<uint32_t, uint32_t>> packs;
    for (const CampaignFactionShop::ShopItemInfo& item : shop.getShopItems())
        packs.emplace_back(item.count, item.price);
    return packs;
}

class ShopTest : public CampaignFactionTest {
protected:
    static CampaignFactionShop& shop() { return feature()->getShop(); }
    static void setAmount(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    static uint64_t amountOf(Resource type) { return PlayerProfile::getResources().getAmount(type); }
};

TEST_F(ShopTest, PacksAreTheFirstFourConfiguredByCount) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // The fixture lists 50, 10, 100, 200 (free) and 20; a dictionary is met
    // in the order of its keys' texts, so "50" is the fifth.
    EXPECT_EQ(packsOf(shop()),
              (std::vector<std::pair<uint32_t, uint32_t>>{{10, 90}, {20, 170}, {100, 800}, {200, 0}}));
    game_test::installConfigText(kModesConfig,
                                 "<key>fuel_can_price</key><dict><key>50</key><integer>5</integer>"
                                 "<key>10</key><integer>1</integer><key>100</key><integer>9</integer>"
                                 "</dict>");
    shop().load();
    EXPECT_EQ(packsOf(shop()), (std::vector<std::pair<uint32_t, uint32_t>>{{10, 1}, {50, 5}, {100, 9}}));
    game_test::installConfigText(kModesConfig, "");
    shop().load();
    EXPECT_TRUE(shop().getShopItems().empty());
}

TEST_F(ShopTest, ExactlyThePriceInGoldBuysThePack) {
    ASSERT_NO_FATAL_FAILURE(enter());
    setAmount(Resource::Gold, 89);
    EXPECT_FALSE(shop().canBuyFuelCan(10));
    setAmount(Resource::Gold, 90);
    ASSERT_TRUE(shop().canBuyFuelCan(10));
    game_test::takePendingBatch();
    shop().buyFuelCan(10);
    EXPECT_EQ(amountOf(Resource::Gold), 0u);
    EXPECT_EQ(amountOf(Resource::FuelCan), 10u);
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"14.2 amount: 10"});
}

TEST_F(ShopTest, AFreeMissingOrUnaffordablePackIsNeverSold) {
    ASSERT_NO_FATAL_FAILURE(enter());
    setAmount(Resource::Gold, 10000);
    EXPECT_FALSE(shop().canBuyFuelCan(200));
    EXPECT_FALSE(shop().canBuyFuelCan(7));
    const std::string missing = checkReport("it != mShopItems.end()");
    logs().expectLog(missing);
    EXPECT_EQ(shop().getPrice(7), 0u);
    EXPECT_EQ(logs().count(missing), 1u);
    EXPECT_EQ(shop().getPrice(100), 800u);

    const std::string refused = checkReport("canBuyFuelCan(count)");
    logs().expectLog(refused);
    game_test::takePendingBatch();
    shop().buyFuelCan(200);
    EXPECT_EQ(logs().count(refused), 1u);
    EXPECT_EQ(amountOf(Resource::Gold), 10000u);
    EXPECT_EQ(amountOf(Resource::FuelCan), 0u);
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

TEST_F(ShopTest, APackThatWouldPassTheStorageLimitIsRefusedBeforeAnyGoldIsSpent) {
    // The bundle's game config, which places the owner's campaign stage, with
    // fuel cans limited to 15.
    game_test::installBundleConfig(kGameConfig, "game");
    game_test::setConfigJson(kGameConfig, "", "resources_limit", R"({"fuel_can": 15})");
    ASSERT_NO_FATAL_FAILURE(enter());
    setAmount(Resource::Gold, 1000);
    setAmount(Resource::FuelCan, 6);
    EXPECT_FALSE(shop().canBuyFuelCan(10));
    logs().expectLog(checkReport("canBuyFuelCan(count)"));
    game_test::takePendingBatch();
    shop().buyFuelCan(10);
    EXPECT_EQ(amountOf(Resource::Gold), 1000u);
    EXPECT_EQ(amountOf(Resource::FuelCan), 6u);
    EXPECT_TRUE(game_test::takeActionTexts().empty());
    setAmount(Resource::FuelCan, 5);
    EXPECT_TRUE(shop().canBuyFuelCan(10));
    shop().buyFuelCan(10);
    EXPECT_EQ(amountOf(Resource::FuelCan), 15u);
    EXPECT_EQ(amountOf(Resource::Gold), 910u);
}

} // namespace
} // namespace campaign_faction_test
