// The possibility checker over the shop's offers as the server sends them: a
// tab's unseen offers, the profit shops' news and free offers, and the
// progress packs' sale, rewards and new rewards.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

namespace possibility_checker_shop_test {

using shop::api::ShopProgressOffersLogic;
using shop_test::kNow;
using ProgressShop = ShopProgressOffersLogic::ShopType;
using ProfitShop = shop::api::ShopProfitOffersLogic::ShopType;

bool check(uint32_t possibility, int id = -1) {
    return notifications_logic::api::possibility_checker::check(possibility, id);
}

class PossibilityCheckerShop : public shop_test::ShopContextTest {
protected:
    void enterText(const std::string& text) {
        proto_vantor::OwnerEnterResponse owner;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &owner)) << text;
        ASSERT_NO_FATAL_FAILURE(enter(owner));
    }
};

std::string slot(const std::string& uid, const std::string& product) {
    return "slots { slot_id: '" + uid + "' purchase_product_id: '" + product +
           "' available_count: 1 reward { reward_items { reward_item_type: RESOURCE resource_info { "
           "resource_type: GOLD amount: 10 } } } }";
}

TEST_F(PossibilityCheckerShop, ATabLightsWhileOneOfItsOffersIsUnseen) {
    shop_test::OfferPictures pictures(true);
    platform::install::canMakePurchases([] { return true; });
    ASSERT_NO_FATAL_FAILURE(enterText(shop_test::tabState({shop_test::offerText("a", "t", kNow + 3600)})));
    shop_test::passTutorial();
    shop::api::ShopOffersLogic& offers = *shop::api::ShopOffersLogic::get();
    const int tab = int(offers.findTabById("t")->getUID());
    EXPECT_TRUE(check(42, tab));
    EXPECT_TRUE(check(42)) << "without a tab, any tab";
    offers.markOffersSeen(false, false, {offers.findOffer("a")}, "pop", gameAPI::Feature::Type::Num);
    EXPECT_FALSE(check(42, tab));
    EXPECT_FALSE(check(42));
    test_support::logs().expectLog(
        "!\"Fail to \" \"tabUID == UID_INVALID || it != mOffersTabs.end()\"\" !!!\"");
    EXPECT_FALSE(check(42, tab + 100)) << "an unknown tab";
}

TEST_F(PossibilityCheckerShop, EachProfitShopIsNewUntilSeenAndFreeWhileItsFreeOfferIsLeft) {
    const std::string end = "update_at: " + std::to_string(kNow + 3600) + " ";
    // The daily and monthly shops hold a free offer, the weekly one a paid offer.
    ASSERT_NO_FATAL_FAILURE(enterText("dollar_shops { daily_shop { " + end + slot("d", "free") +
                                      " } weekly_shop { " + end + slot("w", "coins") + " } monthly_shop { " +
                                      end + slot("m", "free") + " } }"));
    for (uint32_t possibility = 44; possibility <= 46; ++possibility)
        EXPECT_TRUE(check(possibility)) << possibility;
    EXPECT_TRUE(check(47));
    EXPECT_FALSE(check(48)) << "no free offer";
    EXPECT_TRUE(check(49));

    shop::api::ShopProfitOffersLogic::get()->markSeen(ProfitShop::Weekly);
    EXPECT_TRUE(check(44));
    EXPECT_FALSE(check(45));
    EXPECT_TRUE(check(46));

    // Past the shops' end the free offers are gone once the flags refresh.
    GSProtocol::testing::setServerTime(kNow + 3600);
    shop::api::ShopProfitOffersLogic::get()->updateFreeOffersFlags();
    EXPECT_FALSE(check(47));
    EXPECT_FALSE(check(49));
}

class PossibilityCheckerProgressOffers : public PossibilityCheckerShop {
protected:
    // The campaign pack's one item at country 1, the HQ pack's at HQ level
    // 2 and the units pack's at unit level 50, each bought as `purchased`
    // says; the HQ at level 2 and the campaign at country 1.
    void enterPacks(bool campaignBought, bool hqBought, bool unitBought, const std::string& hqExtra = "") {
        const std::string item = "reward { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                                 "amount: 10 } } ";
        const auto bought = [](bool yes) {
            return std::string("is_purchased: ") + (yes ? "true " : "false ");
        };
        ASSERT_NO_FATAL_FAILURE(
            enterText("progress_offers { campaign { " + bought(campaignBought) + "rewards { " + item +
                      "campaign_reward_condition { campaign_stage: 2 campaign_mission: 1 } } } hq { " +
                      bought(hqBought) + hqExtra + " rewards { " + item +
                      "hq_reward_condition { hq_level: 2 } } } unit { " + bought(unitBought) + "rewards { " +
                      item + "unit_reward_conditon { unit_level: 50 } } } }"));
        game_test::FakeWarBase::get()->setHQLevel(2);
        game_test::FakeCampaign::get()->setProgress(1, 0);
    }
};

TEST_F(PossibilityCheckerProgressOffers, ABoughtPackLightsItsReachedItemsAndNewOnesUntilSeen) {
    ASSERT_NO_FATAL_FAILURE(enterPacks(false, true, true));
    // The HQ pack's item is reached; the unit pack's is not.
    const struct {
        uint32_t possibility;
        bool active;
    } cases[] = {
        {81, true}, {82, true}, {83, false}, {84, true}, {85, true}, {86, true}, {87, false}, {88, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.possibility), c.active) << c.possibility;

    ShopProgressOffersLogic::get()->markRewardsSeen(ProgressShop::Hq);
    EXPECT_TRUE(check(85)) << "seen, still to collect";
    EXPECT_FALSE(check(86));
    EXPECT_TRUE(check(82)) << "the campaign pack's reached item is new, bought or not";
    ASSERT_TRUE(ShopProgressOffersLogic::get()->collectReward(ProgressShop::Hq, 0));
    EXPECT_FALSE(check(81));
    EXPECT_FALSE(check(85));
}

TEST_F(PossibilityCheckerProgressOffers, APackIsOnSaleWhileNotBoughtAndItsDiscountRuns) {
    ASSERT_NO_FATAL_FAILURE(enterPacks(true, false, true));
    EXPECT_FALSE(check(80)) << "no discount runs";
    ASSERT_NO_FATAL_FAILURE(enterPacks(true, false, true,
                                       "discount_type: DISCOUNT_FOR_ANY_PLAYER discount_available_until: " +
                                           std::to_string(kNow + 60)));
    EXPECT_TRUE(check(80));
    GSProtocol::testing::setServerTime(kNow + 60);
    EXPECT_FALSE(check(80)) << "the discount's end passed";
    GSProtocol::testing::setServerTime(kNow);
    ASSERT_NO_FATAL_FAILURE(enterPacks(true, true, true,
                                       "discount_type: DISCOUNT_FOR_ANY_PLAYER discount_available_until: " +
                                           std::to_string(kNow + 60)));
    EXPECT_FALSE(check(80)) << "bought";
}

} // namespace possibility_checker_shop_test
