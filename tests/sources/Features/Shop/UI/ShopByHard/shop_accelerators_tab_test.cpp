// The premium shop's accelerator tab: the seven bonus rows, the boosters on
// sale while none runs and the management button while one runs, a booster
// bought from the tab, the information dialog's lines for
// either description with its links, and the management dialog's end date
// and its way to the store's subscription settings.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_tabs_fixture.h"

#include "TolmarEngine/native/common/purchase.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Tools/Player/support_tools.h"
#include "sources/Tools/UI/ui_tools.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop::api::ShopAccelerator;

constexpr int64_t kExpiry = shop_test::kNow + 3 * 86400;

struct Recorded {
    std::vector<std::string> urls;
    int settings = 0;
};
Recorded gRecorded;

class AcceleratorTabTest : public ShopTabsTest {
protected:
    void SetUp() override {
        gRecorded = Recorded();
        ShopTabsTest::SetUp();
        plist::Elem bonuses = game_test::configDict(ShopAccelerator::kConfig, "");
        const char* keys[] = {"generator_speed_up", "campaign_stage_reward", "second_campaign_reward",
                              "event_reward",       "idle_quests",           "summon_discount",
                              "shops_discount"};
        for (int index = 0; index < 7; ++index)
            bonuses.addInt(keys[index], 10 + index);
        platform::install::openURL([](const char* url) { gRecorded.urls.emplace_back(url); });
        platform::install::openSubscriptionSettings([] { ++gRecorded.settings; });
        support_tools::setAddresses({"help@game.test", "https://game.test/privacy", "https://game.test/renewal"});
    }
    void TearDown() override {
        support_tools::setAddresses({});
        ShopTabsTest::TearDown();
    }

    // The tab shown, with an accelerator running until kExpiry or none.
    ShopByHardPopup* openTab(bool running) {
        const std::string profile = "profile { accelerator { product_id: 'kru_booster_weekly099' expiry_timestamp: " +
                                    std::to_string(kExpiry) + " } }";
        EXPECT_NO_FATAL_FAILURE(load(running ? profile : ""));
        return open(Page::Params(Kind::subscriptions));
    }
    static UIElement* root(const ShopByHardPopup* shop) { return find(shop, "Content.0.Root"); }
    static std::vector<UIElement*> rows(const ShopByHardPopup* shop) {
        std::vector<UIElement*> found;
        for (UIElement* child = root(shop)->getFirstChild(); child; child = child->getNext())
            if (std::string(child->getName().data()) == "Bonus")
                found.push_back(child);
        return found;
    }
};

const char* const kBonusLines[] = {"Generators work 10% faster",    "+11% campaign rewards",
                                   "+12% second campaign rewards",  "+13% event rewards",
                                   "+14 idle quests",               "Unit summons 15% cheaper",
                                   "Shop goods 16% cheaper"};

TEST_F(AcceleratorTabTest, TheSevenBonusesShowAndManagementOnlyWhileOneRuns) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        ShopByHardPopup* shop = openTab(running);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(root(shop), nullptr);
        EXPECT_TRUE(hasText(root(shop), "IDS_SHOPS_SUBSCRIPTION_TITLE"));
        const std::vector<UIElement*> bonuses = rows(shop);
        ASSERT_EQ(bonuses.size(), 7u);
        for (size_t index = 0; index < bonuses.size(); ++index) {
            EXPECT_EQ(bonuses[index]->getPos(), glm::vec2(-241.0f, -150.0f + 37.0f * static_cast<float>(index)));
            EXPECT_EQ(texts(bonuses[index]->getChild("Text")), std::vector<std::string>{kBonusLines[index]});
        }
        UIElement* manage = root(shop)->getChild("Management");
        EXPECT_EQ(manage != nullptr, running);
        if (manage) {
            EXPECT_TRUE(hasText(manage, "IDS_SHOPS_SUBSCRIPTION_ACTIVATED"));
        }
        for (const char* buy : {"BuyWeekly", "BuyMonthly"})
            EXPECT_EQ(root(shop)->getChild(buy) != nullptr, !running) << buy;
        ASSERT_NO_FATAL_FAILURE(closeShop());
    }
}

TEST_F(AcceleratorTabTest, ABoosterBoughtFromTheTabRunsAndTheTabShowsItRunning) {
    sell({"kru_booster_weekly099", "kru_booster_monthly299"});
    // The boosters renew: the store takes them as subscriptions.
    platform::install::startPurchaseEx(
        [](const char* product, const char*, const char*, platform::PurchaseCallback) {
            payments().emplace_back(product);
            return true;
        });
    ShopByHardPopup* shop = openTab(false);
    ASSERT_NE(shop, nullptr);
    UIElement* weekly = root(shop)->getChild("BuyWeekly");
    ASSERT_NE(weekly, nullptr);
    EXPECT_TRUE(hasText(weekly, "IDS_SHOPS_SUBSCRIPTION_WEEK"));
    EXPECT_TRUE(hasText(weekly, "$1.99"));
    EXPECT_TRUE(hasText(root(shop)->getChild("BuyMonthly"), "IDS_SHOPS_SUBSCRIPTION_MONTH"));
    click(weekly);
    run(2);
    EXPECT_EQ(payments(), std::vector<std::string>{"kru_booster_weekly099"});
    storeAnswer("kru_booster_weekly099", purchase::Response::KindBought);
    run(2);
    const ShopAccelerator* accelerator = ShopAccelerator::get();
    ASSERT_NE(accelerator, nullptr);
    EXPECT_EQ(accelerator->mActiveType, ShopAccelerator::SubscriptionType::Weekly);
    // A week from the store's answer, on the clock the frames ran on.
    EXPECT_GE(accelerator->mExpiryTime, shop_test::kNow + 7 * 86400);
    EXPECT_LT(accelerator->mExpiryTime, shop_test::kNow + 7 * 86400 + 60);
    ASSERT_NE(root(shop), nullptr);
    EXPECT_NE(root(shop)->getChild("Management"), nullptr);
    EXPECT_EQ(root(shop)->getChild("BuyWeekly"), nullptr);
}

TEST_F(AcceleratorTabTest, TheInformationDialogListsBonusesAndPricesForEitherDescription) {
    ShopByHardPopup* shop = openTab(false);
    ASSERT_NE(shop, nullptr);
    std::string specs;
    for (const char* line : kBonusLines)
        specs += std::string(specs.empty() ? "" : "\n") + "  \xE2\x80\xA2 " + line;
    for (const bool contracts : {false, true}) {
        SCOPED_TRACE(contracts);
        if (contracts)
            shop->_acceleratorsOpenInfo(true);
        else
            click(root(shop)->getChild("Info"));
        run(2);
        YesNoDialog* info = dialog();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(std::string(info->getParam()->title.data()), "IDS_SHOPS_SUBSCRIPTION_INFO_TITLE");
        EXPECT_EQ(info->getParam()->buttonCount, 0u);
        const UIElement* content = info->getParam()->content;
        const char* key = contracts ? "IDS_SHOPS_CONTRACT_SUBSCRIPTION_HINT" : "IDS_SHOPS_SUBSCRIPTION_INFO_DESC";
        const UIElement* text = findKey(content, key);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(param(text, "&specs_list"), specs);
        EXPECT_EQ(param(text, "&weekly_price"), "  \xE2\x80\xA2 $1.99");
        EXPECT_EQ(param(text, "&monthly_price"), "  \xE2\x80\xA2 $1.99");
        click(const_cast<UIElement*>(findKey(content, "IDS_SETTINGS_PRIVATE_POLICY")));
        click(const_cast<UIElement*>(findKey(content, "IDS_SETTINGS_TERMS_OF_SIRVICES")));
        info->closeImmediately();
        run(2);
    }
    EXPECT_EQ(gRecorded.urls, (std::vector<std::string>{"https://game.test/privacy", "https://game.test/renewal",
                                                        "https://game.test/privacy", "https://game.test/renewal"}));
}

// Without an address in the settings a page is not linked at all.
TEST_F(AcceleratorTabTest, TheInformationDialogLinksOnlyThePagesWithAnAddress) {
    support_tools::setAddresses({"help@game.test", "https://game.test/privacy", ""});
    ShopByHardPopup* shop = openTab(false);
    ASSERT_NE(shop, nullptr);
    click(root(shop)->getChild("Info"));
    run(2);
    YesNoDialog* info = dialog();
    ASSERT_NE(info, nullptr);
    EXPECT_NE(findKey(info->getParam()->content, "IDS_SETTINGS_PRIVATE_POLICY"), nullptr);
    EXPECT_EQ(findKey(info->getParam()->content, "IDS_SETTINGS_TERMS_OF_SIRVICES"), nullptr);
    info->closeImmediately();
    run(2);
}

TEST_F(AcceleratorTabTest, TheManagementDialogShowsTheEndDateAndLeadsToTheStoresSettings) {
    ShopByHardPopup* shop = openTab(true);
    ASSERT_NE(shop, nullptr);
    click(root(shop)->getChild("Management"));
    run(2);
    YesNoDialog* manage = dialog();
    ASSERT_NE(manage, nullptr);
    EXPECT_EQ(std::string(manage->getParam()->title.data()), "IDS_SHOPS_SUBSCRIPTION_MANAGEMENT_TITLE");
    // The C library's calendar for the same moment.
    const std::time_t expiry = static_cast<std::time_t>(kExpiry);
    std::tm local{};
    ASSERT_NE(localtime_r(&expiry, &local), nullptr);
    char day[8];
    std::strftime(day, sizeof(day), "%d", &local);
    const std::string date = std::string(day) + " " + ui_tools::localize(ui_tools::getMonthKey(local.tm_mon + 1)) +
                             " " + std::to_string(local.tm_year + 1900);
    EXPECT_TRUE(hasText(manage->getParam()->content, date)) << testing::PrintToString(texts(manage->getParam()->content));
    click(dialogButton(manage, 0));
    run(2);
    EXPECT_EQ(gRecorded.settings, 1);
}

} // namespace
} // namespace shop_by_hard_test
