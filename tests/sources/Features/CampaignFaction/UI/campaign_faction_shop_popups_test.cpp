#include "sources/Features/CampaignFaction/UI/CampaignFactionContractPopup.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionFuelCanShopPopup.h"

#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaign_faction_shop_popups_test {
namespace {

using campaign_faction::ui::CampaignFactionContractPopup;
using campaign_faction::ui::CampaignFactionFuelCanShopPopup;
using Resource = gameAPI::resource::Type;

constexpr unsigned kGameConfig = 28;

class ShopPopupsTest : public campaign_faction_screens_test::FactionScreensTest {
protected:
    static void setAmount(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    static uint64_t amountOf(Resource type) { return PlayerProfile::getResources().getAmount(type); }
    static UIElement* item(const PopupPage* popup, const char* count) {
        return popup->getRoot()->getChildByPath((std::string("Skin.Paper.") + count).c_str());
    }
};

TEST_F(ShopPopupsTest, BothContractButtonsOnlyClose) {
    ASSERT_NO_FATAL_FAILURE(enter());
    for (int which = 0; which < 2; ++which) {
        auto* popup = open<CampaignFactionContractPopup>();
        ASSERT_NE(popup, nullptr);
        std::vector<UIElement*> buttons;
        for (UIElement* e = popup->getRoot()->getChildByPath("Screen.Panel")->getFirstChild(); e;
             e = e->getNext())
            if (e->findProp<UIPButton>())
                buttons.push_back(e);
        ASSERT_EQ(buttons.size(), 2u);
        ASSERT_TRUE(test_support::tapElement(buttons[size_t(which)]));
        advance(1.0f);
        EXPECT_EQ(page_manager::getPopup(0, true), nullptr) << which;
    }
}

TEST(FuelCanShopLayout, ItemsCentreOnTheLinesWhateverTheirNumber) {
    EXPECT_EQ(CampaignFactionFuelCanShopPopup::itemX(0, 1), 0.0f);
    EXPECT_EQ(CampaignFactionFuelCanShopPopup::itemX(0, 2), -96.0f);
    EXPECT_EQ(CampaignFactionFuelCanShopPopup::itemX(1, 2), 96.0f);
    const std::vector<float> four = {-288.0f, -96.0f, 96.0f, 288.0f};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(CampaignFactionFuelCanShopPopup::itemX(i, 4), four[i]);
}

TEST_F(ShopPopupsTest, APurchaseShowsTheCansAndClosesTheShop) {
    resource_tool::testing::reset();
    ASSERT_NO_FATAL_FAILURE(enter());
    setAmount(Resource::Gold, 200);
    auto* shop = open<CampaignFactionFuelCanShopPopup>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(item(shop, "10"), nullptr);
    EXPECT_EQ(item(shop, "10")->getPos(), glm::vec2(-288.0f, 25.0f));
    EXPECT_EQ(item(shop, "200")->getPos(), glm::vec2(288.0f, 25.0f));

    // 800 gold is missing for 100 cans: the warning, the shop stays.
    ASSERT_TRUE(test_support::tapElement(item(shop, "100")->getChild("Button")));
    run(3);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(Resource::Gold), 800u);
    EXPECT_EQ(amountOf(Resource::FuelCan), 0u);

    ASSERT_TRUE(test_support::tapElement(item(shop, "20")->getChild("Button")));
    advance(1.0f);
    EXPECT_EQ(amountOf(Resource::Gold), 30u);
    EXPECT_EQ(amountOf(Resource::FuelCan), 20u);
    EXPECT_EQ(topName(), "RewardPopup");
    // The shop went, whatever else stands below the reward.
    for (size_t i = 0; i < page_manager::getPopupsCount(); ++i)
        EXPECT_EQ(dynamic_cast<CampaignFactionFuelCanShopPopup*>(page_manager::getPopup(i, true)), nullptr);
}

TEST_F(ShopPopupsTest, APackOverTheStorageLimitIsGreyAndBuysNothing) {
    // The bundle's game config, which places the owner's campaign stage, with
    // fuel cans limited to 15.
    game_test::installBundleConfig(kGameConfig, "game");
    game_test::setConfigJson(kGameConfig, "", "resources_limit", R"({"fuel_can": 15})");
    ASSERT_NO_FATAL_FAILURE(enter());
    setAmount(Resource::Gold, 1000);
    auto* shop = open<CampaignFactionFuelCanShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(item(shop, "10")->getSaturation(), 0.0f);
    UIElement* twenty = item(shop, "20");
    EXPECT_FLOAT_EQ(twenty->getSaturation(), 0.0f);
    ASSERT_TRUE(test_support::tapElement(twenty->getChild("Button")));
    run(3);
    EXPECT_EQ(amountOf(Resource::Gold), 1000u);
    EXPECT_EQ(page_manager::getPopup(0, true), shop);
}

} // namespace
} // namespace campaign_faction_shop_popups_test
