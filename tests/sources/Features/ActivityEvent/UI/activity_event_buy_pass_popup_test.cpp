// The pass purchase popup: its two cards faded in and its analytics, its result to the
// listener after a purchase or a close by hand, and a store answer that
// arrives after the popup has gone.
#include "sources/Context/Neighbours/game_analytics.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"

namespace activity_event_ui_test {
namespace {

class ResultListener : public PopupListener {
public:
    void onPopupClosed(const std::string& name, const Page::Params& result) override {
        closed.emplace_back(name, result.holds<bool>() && result.getValue<bool>());
    }
    std::vector<std::pair<std::string, bool>> closed;
};

class BuyPass : public ActivityEventUITest {
protected:
    ActivityEventBuyPassPopup* open(Pass level) {
        const Page::Params params(UniParam<1024u>(ActivityEventBuyPassPopup::PopupParam{30, level}));
        if (!PopupPage::show(ActivityEventBuyPassPopup::getPageName(), params, &mListener))
            return nullptr;
        run(90);
        return dynamic_cast<ActivityEventBuyPassPopup*>(page_manager::getPopup(0, true));
    }
    ResultListener mListener;
};

TEST_F(BuyPass, TheCardsTheSaleBannerAndTheViewedList) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventBuyPassPopup* popup = open(Pass::General2);
    ASSERT_NE(popup, nullptr);
    for (const char* shown : {"Screen.Title", "Screen.PremiumItem", "Screen.CommonItem"})
        EXPECT_FLOAT_EQ(find(popup, shown)->getFadeAlpha(), 1.0f) << shown << " faded in by the opening";
    const auto& reports = game_analytics::testing::reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().name, "view_item_list");
    EXPECT_NE(reports.back().params.find("activity_event_general_passes"), std::string::npos);
    EXPECT_LT(reports.back().params.find("ae_pass_2"), reports.back().params.find("ae_pass_2_levels"));

    UIElement* discount = find(popup, "Screen.PremiumItem.Banner.Discount");
    ASSERT_NE(discount, nullptr);
    const auto& params = discount->findProp<UIPLocalizable>()->getParams();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].tag, "&value");
    EXPECT_EQ(params[0].value, "50");
    EXPECT_EQ(find(popup, "Screen.CommonItem.Banner"), nullptr);
    // The box holds 40 points and no pass is owned: both cards show it.
    EXPECT_EQ(text(find(popup, "Screen.CommonItem.BonusBadge.TextArea.Text")), "+40");
    EXPECT_NE(find(popup, "Screen.PremiumItem.BonusBadge"), nullptr);
    EXPECT_NE(find(popup, "Screen.PremiumItem.LevelsBadge"), nullptr);
    EXPECT_EQ(text(find(popup, "Screen.PremiumItem.Button.Content.Text")), "$19.99");
    EXPECT_EQ(text(find(popup, "Screen.PremiumItem.Button.OldPrice")), "$29.99");
    EXPECT_EQ(find(popup, "Screen.CommonItem.Button.OldPrice"), nullptr);
}

TEST_F(BuyPass, WithoutAKnownOldPriceNoneIsShown) {
    // The bundle's passes with levels name a former price: this one names none.
    game_test::configDict(2, "items.ae_pass_1_levels").removeElem("custom");
    game_test::sendConfigsApplied({2});
    ASSERT_NE(enter(), nullptr);
    ActivityEventBuyPassPopup* popup = open(Pass::General1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Screen.PremiumItem.Button.OldPrice"), nullptr);
}

TEST_F(BuyPass, ASuccessfulPurchaseClosesAtOnceWithTrueAndAClosedPopupReportsFalse) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventBuyPassPopup* popup = open(Pass::General1);
    ASSERT_NE(popup, nullptr);
    test_support::tap(find(popup, "Screen.PremiumItem.Button"));
    run(2);
    ASSERT_EQ(gStoreCalls(), std::vector<std::string>{"ae_pass_1_levels"});
    storeAnswer("ae_pass_1_levels", true);
    // No hide effect: gone on the next frame.
    run(1);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(mListener.closed,
              (std::vector<std::pair<std::string, bool>>{{"ActivityEventBuyPassPopup", true}}));

    popup = open(Pass::General2);
    ASSERT_NE(popup, nullptr);
    test_support::tap(find(popup, "Screen.CloseBtn"));
    run(90);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    ASSERT_EQ(mListener.closed.size(), 2u);
    EXPECT_EQ(mListener.closed[1], std::make_pair(std::string("ActivityEventBuyPassPopup"), false));
}

TEST_F(BuyPass, AStoreAnswerAfterThePopupWentTouchesNothing) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventBuyPassPopup* popup = open(Pass::General1);
    ASSERT_NE(popup, nullptr);
    test_support::tap(find(popup, "Screen.CommonItem.Button"));
    run(2);
    ASSERT_EQ(gStoreCalls(), std::vector<std::string>{"ae_pass_1"});
    page_manager::closePopups(true, true);
    run(5);
    ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    storeAnswer("ae_pass_1", true);
    run(5);
    EXPECT_TRUE(ActivityEvent::get()->getShop().hasGeneralPass(Pass::General1));
}

} // namespace
} // namespace activity_event_ui_test
