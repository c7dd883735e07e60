// The premium shop's contracts tab over real investment contracts: the
// not-activated status in red beside the days left in green, days left
// rounded up and the length rounded down, the 30 days of daily gold, reward
// icons 53 apart around their row's centre, and the view list of both
// products.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "tests/support/base/fake_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace contracts_tab {

constexpr int64_t kDay = 86400;

std::string resource(const char* kind, int amount) {
    return std::string("reward_items { reward_item_type: RESOURCE resource_info { resource_type: ") + kind +
           " amount: " + std::to_string(amount) + " } }";
}

// A contract of `type` ending `secondsLeft` from now (0: not running).
std::string contract(const char* type, const char* product, int64_t secondsLeft, int64_t duration,
                     const std::string& instant, const std::string& daily) {
    return std::string("contracts { contract_type: ") + type + " purchase_key: '" + product +
           "' finish_timestamp: " + std::to_string(secondsLeft ? shop_test::kNow + secondsLeft : 0) +
           " duration: " + std::to_string(duration) + " instant_rewards { " + instant +
           " } daily_rewards { " + daily + " } } ";
}

// The key and first parameter of the localized text `elem`.
std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* text = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    if (!text)
        return "(none)";
    return text->getKey() + (text->getParams().empty() ? "" : " " + text->getParams()[0].value);
}

class ContractsTabTest : public ShopByHardTest {
protected:
    ShopByHardPopup* openOn(const std::string& contracts) {
        EXPECT_NO_FATAL_FAILURE(game_test::installConfigText(shop::api::ShopOffersLogic::kShopMainConfig,
                                                             shopMain({{"contracts", 1}, {"gold", 2}})));
        load("investments { " + contracts + "}");
        test_support::FakePlatform::get().analyticsEvents.clear();
        return open(Page::Params(Kind::contracts));
    }
};

TEST_F(ContractsTabTest, StatusDaysGoldAndIconsFollowEachContract) {
    ShopByHardPopup* shop = openOn(contract("SIMPLE", "coins", 0, 30 * kDay - 1,
                                            resource("GOLD", 100) + resource("OIL", 5) + resource("STEEL", 5),
                                            resource("OIL", 3)) +
                                   contract("SUPER", "nobody_sells", kDay + kDay / 5, 7 * kDay,
                                            resource("GOLD", 50), resource("GOLD", 7)));
    ASSERT_NE(shop, nullptr);
    const UIElement* common = find(shop, "Content.0.Root");
    const UIElement* super = find(shop, "Content.1.Root");
    ASSERT_NE(common, nullptr);
    ASSERT_NE(super, nullptr);

    const UIElement* commonStatus = common->getChildByPath("Status.Text");
    EXPECT_EQ(keyOf(commonStatus), "IDS_SHOPS_CONTRACTS_NOT_ACTIVATED");
    EXPECT_EQ(commonStatus->findProp<UIPText>()->getColor(), 0xFFF32C30u);
    const UIElement* superStatus = super->getChildByPath("Status.Text");
    EXPECT_EQ(keyOf(superStatus), "IDS_SHOPS_CONTRACTS_DAYS_LEFT 2") << "1.2 days round up";
    EXPECT_EQ(superStatus->findProp<UIPText>()->getColor(), 0xFF15DD00u);

    EXPECT_EQ(keyOf(common->getChild("Length")), "IDS_SHOPS_CONTRACTS_TOTAL 29") << "30 days less a second";
    EXPECT_EQ(keyOf(super->getChild("Length")), "IDS_SHOPS_CONTRACTS_TOTAL 7");
    EXPECT_EQ(common->getChild("GoldTotal")->findProp<UIPText>()->getText(), "0") << "no daily gold";
    EXPECT_EQ(super->getChild("GoldTotal")->findProp<UIPText>()->getText(), "210");

    // The common card's three activation icons, then its one daily icon.
    std::vector<float> xs;
    for (const UIElement* child = common->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Icon")
            xs.push_back(child->getPos().x);
    EXPECT_EQ(xs, (std::vector<float>{-121.0f, -68.0f, -15.0f, 68.0f}));

    std::vector<std::string> lists;
    for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
        if (event.name == "view_item_list")
            lists.push_back(event.params);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].rfind("item_list_name|Contracts|item_id_for_items_array|coins|", 0), 0u) << lists[0];
}

// A contract the server sent no product for is no store item: the view list
// names only the sold one.
TEST_F(ContractsTabTest, TheViewListNamesOnlyTheContractsTheStoreSells) {
    ASSERT_NE(openOn(contract("SIMPLE", "coins", 0, 30 * kDay, resource("GOLD", 10), resource("GOLD", 1))), nullptr);
    std::vector<std::string> lists;
    for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
        if (event.name == "view_item_list")
            lists.push_back(event.params);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], "item_list_name|Contracts|item_id_for_items_array|coins");
    EXPECT_FALSE(test_support::logs().contains("Couldn't item info by name"));
}

} // namespace contracts_tab
} // namespace shop_by_hard_test
