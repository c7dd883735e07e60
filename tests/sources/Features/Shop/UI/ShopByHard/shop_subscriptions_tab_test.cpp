// The premium shop's contract-subscriptions tab: which subscriptions get a
// card and in which order, their discount, rewards and state panels, the
// preselected card's scroll, and the purchase with its reward popup and
// rebuild, also when the shop closed before the store answered.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_tabs_fixture.h"

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop::api::ShopSubscription;
using Sub = ShopSubscription::SubscriptionType;

nlohmann::json gold(int count) {
    return {{"reward_type", "resource"}, {"resource_info", {{"resource_type", "gold"}, {"count", count}}}};
}

// A subscription's card state as the server records it.
enum class Record { None, Running, Paused };

struct Offered {
    int number;
    const char* price;
    Record record = Record::None;
    int discount = 0;
    int builders = 0;
    bool picture = true;
};

class SubscriptionsTabTest : public ShopTabsTest {
protected:
    void SetUp() override {
        ShopTabsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(ShopSubscription::kConfig, ""));
    }
    void TearDown() override {
        // The pictures go before the engine counts its materials.
        if (ShopSubscription* logic = ShopSubscription::get())
            for (ShopSubscription::SubscriptionInfo& info : logic->mSubscriptionInfos)
                info.image.reset();
        ShopTabsTest::TearDown();
    }

    // The config's and the server's subscriptions, each with its store
    // price, and the logic holding a picture for those that have one.
    void offer(const std::vector<Offered>& offered) {
        proto_vantor::OwnerEnterResponse owner = shop_test::ownerState("");
        for (const Offered& entry : offered) {
            const std::string product = "sub_" + std::to_string(entry.number);
            game_test::configDict(2, "items." + product).addString("def_price", entry.price);
            nlohmann::json config = {{"product_key", product},
                                     {"activation_rewards", nlohmann::json::array({gold(10)})},
                                     {"daily_rewards", gold(5)},
                                     {"discount_percents", entry.discount},
                                     {"builders_count", entry.builders}};
            game_test::addJsonElem(game_test::configDict(ShopSubscription::kConfig, "contract_subscriptions"),
                                   ("contract_subscription_" + std::to_string(entry.number)).c_str(), config);
            if (entry.record == Record::None)
                continue;
            auto* record = owner.mutable_contract_subscriptions()->add_contract_subscriptions();
            record->set_contract_subscription_type(
                proto_vantor::contract_subscriptions::ContractSubscriptionType(entry.number));
            record->set_finished_at(static_cast<uint32_t>(shop_test::kNow + 86400));
            record->set_is_paused(entry.record == Record::Paused);
        }
        game_test::sendConfigsApplied({2});
        ASSERT_NO_FATAL_FAILURE(enter(owner));
        ShopSubscription* logic = ShopSubscription::get();
        ASSERT_NE(logic, nullptr);
        for (const Offered& entry : offered)
            if (entry.picture)
                logic->mSubscriptionInfos[static_cast<size_t>(entry.number - 1)].image.hold(
                    Material::get("shop_mask_big"));
    }
    ShopByHardPopup* openTab(int preselected = 5) {
        ShopByHardPopup::PopupParam param;
        param.shopType = ShopByHardPopup::ShopType(Kind::contract_subscriptions);
        param.subscriptionType = static_cast<Sub>(preselected);
        return open(Page::Params(param));
    }
    static UIPScroller* scroller(const ShopByHardPopup* shop) {
        UIElement* elem = find(shop, "Content.OffersScroller");
        return elem ? elem->getProp<UIPScroller>() : nullptr;
    }
    // The cards' names and x positions in their order.
    static std::vector<std::pair<std::string, float>> cards(const ShopByHardPopup* shop) {
        std::vector<std::pair<std::string, float>> found;
        for (const UIElement* card = scroller(shop)->getContainer()->getFirstChild(); card; card = card->getNext())
            found.emplace_back(card->getName().data(), card->getPos().x);
        return found;
    }
    static UIElement* root(const ShopByHardPopup* shop, const char* card) {
        UIElement* found = scroller(shop)->getContainer()->getChild(card);
        return found ? found->getChild("Root") : nullptr;
    }
};

TEST_F(SubscriptionsTabTest, RunningCardsComeFirstThenTheDearerAndOnesWithoutPictureAreLeftOut) {
    ASSERT_NO_FATAL_FAILURE(offer({{1, "$9.99", Record::Running},
                                   {2, "$1.99", Record::None, 30},
                                   {3, "$4.99", Record::Paused},
                                   {4, "$19.99", Record::None, 50, 2},
                                   {5, "$29.99", Record::None, 0, 0, false}}));
    ShopByHardPopup* shop = openTab();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(scroller(shop), nullptr);
    EXPECT_EQ(cards(shop), (std::vector<std::pair<std::string, float>>{
                               {"0", 0.0f}, {"3", 526.0f}, {"2", 1052.0f}, {"1", 1578.0f}}));
    struct Case {
        const char* card;
        const char* discount;
        uint32_t discountColor;
        bool buy;
        const char* state;
        const char* title;
    };
    const Case cases[] = {
        {"0", nullptr, 0, false, "SUBSCRIPTION ACTIVE", "CONTRACT 1"},
        {"3", "50%", 0xFFFFFFFFu, true, nullptr, "CONTRACT 4"},
        {"2", nullptr, 0, false, "SUBSCRIPTION PAUSED", "CONTRACT 3"},
        {"1", "30%", 0xFF4D3200u, true, nullptr, "CONTRACT 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        UIElement* card = root(shop, c.card);
        ASSERT_NE(card, nullptr);
        UIElement* discount = card->getChild("Discount");
        EXPECT_EQ(discount != nullptr, c.discount != nullptr);
        if (discount) {
            EXPECT_EQ(texts(discount), std::vector<std::string>{c.discount});
            EXPECT_EQ(discount->findProp<UIPText>()->getColor(), c.discountColor);
        }
        UIElement* buy = card->getChild("Button");
        EXPECT_EQ(buy != nullptr, c.buy);
        if (buy) {
            EXPECT_TRUE(hasText(buy, "$" + std::string(c.card == std::string("3") ? "19.99" : "1.99")));
        }
        if (buy && c.discount) {
            EXPECT_TRUE(hasText(buy->getChild("Banner"), c.discount));
        }
        UIElement* state = card->getChild("State");
        EXPECT_EQ(state != nullptr, c.state != nullptr);
        if (state) {
            EXPECT_EQ(texts(state), std::vector<std::string>{c.state});
        }
        EXPECT_TRUE(hasText(card->getChild("Title"), c.title));
    }
    // A card's info button opens the accelerator's dialog with the contracts' text.
    click(root(shop, "1")->getChild("Info"));
    run(2);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_NE(findKey(dialog()->getParam()->content, "IDS_SHOPS_CONTRACT_SUBSCRIPTION_HINT"), nullptr);
    // The activation lists its gold and the builders, the daily one its gold.
    const std::vector<std::string> fourth = texts(root(shop, "3"));
    for (const char* expected : {"IDS_SHOPS_CONTRACT_SUBSCRIPTION_ACTIVATION", "10", "+2",
                                 "IDS_SHOPS_CONTRACT_SUBSCRIPTION_DAILY", "5"})
        EXPECT_NE(std::find(fourth.begin(), fourth.end(), expected), fourth.end()) << expected;
}

TEST_F(SubscriptionsTabTest, NoSubscriptionLeavesTheScrollerEmpty) {
    ShopByHardPopup* shop = openTab(0);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(scroller(shop), nullptr);
    EXPECT_TRUE(cards(shop).empty());
    EXPECT_EQ(scroller(shop)->getOffset(), glm::vec2(0.0f));
}

TEST_F(SubscriptionsTabTest, ThePreselectedCardIsScrolledToUnlessItIsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(offer({{1, "$9.99"}, {2, "$4.99"}, {3, "$1.99"}}));
    for (const auto& [preselected, offset] : {std::make_pair(0, 0.0f), std::make_pair(2, 1052.0f)}) {
        SCOPED_TRACE(preselected);
        ShopByHardPopup* shop = openTab(preselected);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(scroller(shop)->getOffset().x, offset);
        ASSERT_NO_FATAL_FAILURE(closeShop());
    }
}

// One store purchase per test: the store takes one payment at a time.
class SubscriptionPurchaseTest : public SubscriptionsTabTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(SubscriptionPurchaseTest, APurchaseShowsTheActivationRewardAndRebuildsOrOnlyGrantsAfterTheShopClosed) {
    const auto [result, closeFirst] = GetParam();
    ASSERT_NO_FATAL_FAILURE(offer({{2, "$4.99"}}));
    ShopByHardPopup* shop = openTab();
    ASSERT_NE(shop, nullptr);
    UIElement* content = find(shop, "Content");
    click(root(shop, "1")->getChild("Button"));
    run(2);
    EXPECT_EQ(payments(), std::vector<std::string>{"sub_2"});
    if (closeFirst) {
        ASSERT_NO_FATAL_FAILURE(closeShop());
    }
    storeAnswer("sub_2", result, shop_test::kNow + 30 * 86400);
    run(2);
    const bool bought = result == purchase::Response::KindBought;
    ASSERT_EQ(collected.size(), bought ? 1u : 0u);
    EXPECT_EQ(openedCount("RewardPopup"), bought ? 1u : 0u);
    if (bought) {
        const Opened& reward = RecordingPopup::opened().back();
        ASSERT_TRUE(reward.params.holds<gameAPI::Reward>());
        EXPECT_EQ(reward.params.getValue<gameAPI::Reward>().getResources().getAmount(gameAPI::resource::Type::Gold),
                  10u);
    }
    if (!closeFirst) {
        EXPECT_EQ(find(shop, "Content") != content, bought) << "rebuilt after a purchase only";
        if (bought) {
            EXPECT_NE(root(shop, "1")->getChild("State"), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SubscriptionPurchaseTest,
                         testing::Values(std::make_tuple(int(purchase::Response::KindBought), false),
                                         std::make_tuple(int(purchase::Response::KindFailed), false),
                                         // The shop closed before the store answered.
                                         std::make_tuple(int(purchase::Response::KindBought), true)));

} // namespace
} // namespace shop_by_hard_test
