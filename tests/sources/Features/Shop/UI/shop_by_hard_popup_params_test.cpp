// What the premium shop's openers hand it: the tab kinds' names both ways
// with their reports, the tab and card names, and the relations of a tab's
// identity over offers of two tabs.
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"

#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace shop_by_hard_popup_params_test {
namespace {

using Params = shop::ui::ShopByHardPopupParams;
using Kind = Params::ShopTypeEnum;
using ShopType = Params::ShopType;
using test_support::checkReport;
using test_support::logs;

TEST(ShopByHardPopupParams, KindsConvertBothWaysAndReportWhatIsNoKind) {
    const char* names[] = {"temp", "discount", "gold", "contracts", "subscriptions", "progress",
                           "contract_subscriptions"};
    for (int kind = 0; kind < 7; ++kind) {
        EXPECT_EQ(std::string(Params::toString(Kind(kind)).data()), names[kind]);
        EXPECT_EQ(Params::toShopTypeEnum(names[kind]), Kind(kind));
    }
    const std::string valueReport = checkReport("!\"Invalid \" \"ShopTypeEnum\" \" enum value!!!\"");
    const std::string nameReport = checkReport("!\"Invalid \" \"ShopTypeEnum\" \" name!\"");
    logs().expectLog(valueReport);
    logs().expectLog(nameReport);
    EXPECT_TRUE(Params::toString(Kind::Num).empty());
    EXPECT_EQ(Params::toShopTypeEnum(nullptr), Kind::Num);
    EXPECT_EQ(Params::toShopTypeEnum(""), Kind::Num);
    EXPECT_EQ(Params::toShopTypeEnum("Gold"), Kind::Num);
    EXPECT_EQ(logs().count(valueReport), 1u);
    EXPECT_EQ(logs().count(nameReport), 3u);
    EXPECT_TRUE(logs().contains("value '7'"));
    EXPECT_TRUE(logs().contains("null"));

    EXPECT_EQ(std::string(Params::getTabButtonName(Kind::temp, "o1").data()), "ShopByHardButton_0_o1");
    EXPECT_EQ(std::string(Params::getTabButtonName(Kind::gold, "").data()), "ShopByHardButton_2_");
    EXPECT_EQ(std::string(Params::getOfferElemName("d7").data()), "ShopByHardOffer_d7");
    EXPECT_EQ(std::string(Params::getPageName()), "ShopByHardPopup");
}

// Offers come from a logic of a running context.
class ShopTypeRelations : public shop_test::ShopContextTest {};

TEST_F(ShopTypeRelations, TabsCompareByKindThenByOffersTab) {
    shop::api::ShopOffersLogic* logic = shop_test::loadOffersLogic(
        "offers { offers_tabs { tab_id: 'a' } offers_tabs { tab_id: 'b' } offers { " +
        shop_test::offerText("a1", "a", shop_test::kFarEnd) + " } offers { " +
        shop_test::offerText("a2", "a", shop_test::kFarEnd) + " } offers { " +
        shop_test::offerText("b1", "b", shop_test::kFarEnd) + " } }");
    const ShopType a1(Kind::temp, logic->findOffer("a1"));
    const ShopType a2(Kind::temp, logic->findOffer("a2"));
    const ShopType b1(Kind::temp, logic->findOffer("b1"));
    const ShopType tempAlone(Kind::temp);
    ASSERT_NE(a1.offer, nullptr);
    ASSERT_NE(b1.offer, nullptr);
    struct Case {
        const char* name;
        ShopType left, right;
        bool equal, matches, less;
    };
    const Case cases[] = {
        {"one offers tab", a1, a2, true, true, true},
        {"two offers tabs", a1, b1, false, false, true},
        {"temp without offer", tempAlone, b1, false, true, false},
        {"other kinds ignore offers but in matches", ShopType(Kind::gold, a1.offer), ShopType(Kind::gold, b1.offer), true, false,
         true},
        {"by kind first", ShopType(Kind::gold), ShopType(Kind::discount), false, false, false},
        {"same kind alone", ShopType(Kind::gold), ShopType(Kind::gold), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left.matches(c.right), c.matches);
        EXPECT_EQ(c.left < c.right, c.less);
    }
    shop::api::ShopOffersLogic::testing::remove();
}

} // namespace
} // namespace shop_by_hard_popup_params_test
