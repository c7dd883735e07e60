// The premium shop's progress offers tab and its purchase popup over the
// real progress offers: sub-tabs of completed offers disabled, the buy area
// with one price or the crossed price and a count-down that hides at its
// end, the scroll kept on the same sub-tab, a reached reward of an unbought
// offer opening the popup, the popup's cards and refused type, a purchase
// that closes it and redraws the shop (or, after the shop closed, reaches
// only the logic), and the last collection removing the tab.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopProgressOffersPopup.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace progress_tab {

using shop::api::ShopProgressOffersLogic;
using shop::ui::ShopProgressOffersPopup;
using Progress = ShopProgressOffersLogic::ShopType;

// An HQ reward of `amount` gold at each level given.
std::string hqRewards(const std::vector<int>& levels, int amount = 10) {
    std::string text;
    for (int level : levels)
        text += "rewards { reward { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: " +
                std::to_string(amount) + " } } hq_reward_condition { hq_level: " + std::to_string(level) +
                " } } ";
    return text;
}

// The count a resource card of the popup shows; empty without one.
std::string cardCount(const UIElement* card) {
    const UIElement* count = card ? card->findChild("Count") : nullptr;
    const UIPResourceCardText* text = count ? count->findProp<UIPResourceCardText>() : nullptr;
    return text ? std::string(text->getText()) : std::string();
}

class ProgressOffersTabTest : public ShopByHardTest {
protected:
    void SetUp() override {
        ShopByHardTest::SetUp();
        sell({"hq_sale", "hq_full", "hq_new"});
        platform::install::startPurchase(
            [](const char*, const char*, platform::PurchaseCallback) { return true; });
        game_center::loggedInStatusChanged(true, false);
        plist::Elem config = game_test::configDict(ShopProgressOffersLogic::kConfig, "");
        config.removeElem("vip");
        config.addInt("vip", 40);
        for (const char* group : {"sale", "sale_for_new_players"}) {
            plist::Elem entry =
                game_test::configDict(ShopProgressOffersLogic::kConfig, std::string(group) + ".hq");
            entry.addString("new_price_purchase_id", std::string(group) == "sale" ? "hq_sale" : "hq_new");
            entry.addString("old_price_purchase_id", "hq_full");
        }
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(shop::api::ShopOffersLogic::kShopMainConfig,
                                                             shopMain({{"progress", 1}, {"gold", 2}})));
    }

    // The HQ offer `hq` (its fields) at HQ level `level`, the shop opened on
    // the progress tab.
    ShopByHardPopup* openOn(const std::string& hq, int level, const std::string& campaign = "") {
        load("progress_offers { hq { " + hq + " } " +
             (campaign.empty() ? "" : "campaign { " + campaign + " }") + " }");
        game_test::FakeWarBase::get()->setHQLevel(static_cast<uint32_t>(level));
        return open(Page::Params(Kind::progress));
    }
    void closeAll() {
        page_manager::closePopups(true, true);
        for (int frame = 0; frame < 600 && page_manager::getPopupsCount() > 0; ++frame)
            run(1);
        ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    }
    static ShopProgressOffersPopup* purchasePopup() {
        return dynamic_cast<ShopProgressOffersPopup*>(page_manager::getPopup(0, true));
    }
    static ShopProgressOffersLogic& logic() { return *ShopProgressOffersLogic::get(); }
    static UIElement* item(const ShopByHardPopup* shop, int index) {
        return shop->getRoot()->findChild(("name_" + std::to_string(index)).c_str());
    }
};

TEST_F(ProgressOffersTabTest, TheBuyAreaShowsOnePriceOrTheCrossedPriceWithACountDownEndingAtZero) {
    struct Case {
        std::string discount;
        bool crossed;
    };
    const std::string sale = "discount_type: DISCOUNT_FOR_ANY_PLAYER discount_available_until: " +
                             std::to_string(shop_test::kNow + 100) + " ";
    for (const Case& c : {Case{"", false}, Case{sale, true}}) {
        SCOPED_TRACE(c.discount);
        ASSERT_NO_FATAL_FAILURE(closeAll());
        GSProtocol::testing::setServerTime(shop_test::kNow);
        ShopByHardPopup* shop = openOn(c.discount + hqRewards({1, 5}), 1);
        ASSERT_NE(shop, nullptr);
        // The empty campaign and hero offers are completed: their sub-tabs
        // are off, and the HQ one is chosen.
        for (const char* path : {"Content.Tabs.Tab_0", "Content.Tabs.Tab_2"}) {
            EXPECT_TRUE(find(shop, path)->isDisabled()) << path;
            EXPECT_FALSE(find(shop, path)->getProp<UIPButton>()->isSelected()) << path;
        }
        EXPECT_TRUE(find(shop, "Content.Tabs.Tab_1")->getProp<UIPButton>()->isSelected());
        UIElement* buy = find(shop, "Content.Content.ButtonBuy");
        ASSERT_NE(buy, nullptr);
        EXPECT_NE(buy->getChild("Price"), nullptr);
        EXPECT_EQ(buy->getChild("OldPrice") != nullptr, c.crossed);
        EXPECT_EQ(buy->getChild("Cross") != nullptr, c.crossed);
        UIElement* banner = buy->getChild("TimerBanner");
        EXPECT_EQ(banner != nullptr, c.crossed);
        EXPECT_EQ(find(shop, "Content.Tabs.Tab_1.TimerBanner") != nullptr, c.crossed);
        if (!banner)
            continue;
        EXPECT_TRUE(banner->isVisible());
        GSProtocol::testing::setServerTime(shop_test::kNow + 100);
        run(90);
        EXPECT_FALSE(banner->isVisible()) << "the discount ended";
        EXPECT_NE(buy->getChild("OldPrice"), nullptr) << "the prices stay as built";
    }
}

TEST_F(ProgressOffersTabTest, TheSameSubTabKeepsItsScrollAndAnotherStartsAtTheBeginning) {
    ShopByHardPopup* shop = openOn(
        hqRewards({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 1,
        "rewards { reward { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 5 } } "
        "campaign_reward_condition { campaign_stage: 40 campaign_mission: 1 } }");
    ASSERT_NE(shop, nullptr);
    shop->_progressOffersOnSelectTab(Progress::Hq, false);
    UIElement* scroller = find(shop, "Content.Content.Scroller");
    ASSERT_NE(scroller, nullptr);
    scroller->getProp<UIPScroller>()->setScrollPercent(50);
    const int kept = scroller->getProp<UIPScroller>()->getScrollPercent();
    ASSERT_GT(kept, 0);
    shop->_progressOffersOnSelectTab(Progress::Hq, false);
    scroller = find(shop, "Content.Content.Scroller");
    EXPECT_EQ(scroller->getProp<UIPScroller>()->getScrollPercent(), kept);
    shop->_progressOffersOnSelectTab(Progress::Campaign, false);
    scroller = find(shop, "Content.Content.Scroller");
    EXPECT_EQ(scroller->getProp<UIPScroller>()->getScrollPercent(), 0);
    EXPECT_NE(item(shop, 0), nullptr);
    EXPECT_EQ(item(shop, 1), nullptr) << "the campaign offer's one reward";
}

TEST_F(ProgressOffersTabTest, AReachedRewardOfAnUnboughtOfferOpensThePurchasePopupWhichClosesOnPayment) {
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        ASSERT_NO_FATAL_FAILURE(closeAll());
        ShopByHardPopup* shop = openOn(hqRewards({1, 5}), 1);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(item(shop, 1)->getChildByPath("Root.ButtonCollect"), nullptr) << "not reached";
        click(item(shop, 0)->getChildByPath("Root.ButtonCollect"));
        run(30);
        ShopProgressOffersPopup* popup = purchasePopup();
        ASSERT_NE(popup, nullptr);
        UIElement* paper = popup->getRoot()->getChildByPath("Skin.Paper");
        ASSERT_NE(paper, nullptr);
        EXPECT_EQ(cardCount(paper->getChild("ReachedGold")), "10");
        EXPECT_EQ(cardCount(paper->getChild("VipPoints")), "40");
        EXPECT_EQ(cardCount(paper->getChild("TotalGold")), "20");
        click(popup->getRoot()->getChildByPath("Skin.Button"));
        run(2);
        if (closeFirst) {
            ASSERT_NO_FATAL_FAILURE(closeAll());
        }
        storeAnswer("hq_full", purchase::Response::KindBought);
        run(60);
        EXPECT_TRUE(logic().isPurchased(Progress::Hq));
        if (closeFirst)
            continue;
        EXPECT_EQ(purchasePopup(), nullptr) << "a paid purchase closes it";
        EXPECT_EQ(find(shop, "Content.Content.ButtonBuy"), nullptr) << "the shop redrew its bought offer";
        EXPECT_NE(item(shop, 0)->getChildByPath("Root.ButtonCollect"), nullptr);
    }
}

TEST_F(ProgressOffersTabTest, TheTabsBuyButtonPaysAndRedrawsOrReachesOnlyTheLogicAfterTheShopClosed) {
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        ASSERT_NO_FATAL_FAILURE(closeAll());
        ShopByHardPopup* shop = openOn(hqRewards({1, 5}), 1);
        ASSERT_NE(shop, nullptr);
        click(find(shop, "Content.Content.ButtonBuy"));
        run(2);
        if (closeFirst) {
            ASSERT_NO_FATAL_FAILURE(closeAll());
        }
        storeAnswer("hq_full", purchase::Response::KindBought);
        run(2);
        EXPECT_TRUE(logic().isPurchased(Progress::Hq));
        if (!closeFirst) {
            EXPECT_EQ(find(shop, "Content.Content.ButtonBuy"), nullptr);
        }
    }
}

TEST_F(ProgressOffersTabTest, ThePopupRefusesAnotherTypeAndShowsNoReachedGoldBeforeAMilestone) {
    ShopByHardPopup* shop = openOn(hqRewards({3}), 1);
    ASSERT_NE(shop, nullptr);
    const std::string refused = test_support::checkReport("!\"Popup creating failed!\"");
    test_support::logs().expectLog(refused);
    ShopProgressOffersPopup::Param param;
    param.type = Progress::Num;
    PopupPage::show(ShopProgressOffersPopup::getPageName(), Page::Params(param), nullptr);
    run(2);
    EXPECT_EQ(purchasePopup(), nullptr);
    EXPECT_EQ(test_support::logs().count(refused), 1u);

    param.type = Progress::Hq;
    ASSERT_TRUE(PopupPage::show(ShopProgressOffersPopup::getPageName(), Page::Params(param), nullptr));
    run(30);
    ShopProgressOffersPopup* popup = purchasePopup();
    ASSERT_NE(popup, nullptr);
    UIElement* paper = popup->getRoot()->getChildByPath("Skin.Paper");
    ASSERT_NE(paper->getChild("ReachedGold"), nullptr);
    EXPECT_EQ(cardCount(paper->getChild("ReachedGold")), "") << "a card of no gold";
    EXPECT_EQ(cardCount(paper->getChild("TotalGold")), "10");
    EXPECT_EQ(popup->getRoot()->getChildByPath("Skin.Button.TimerBanner"), nullptr) << "no discount runs";
}

TEST_F(ProgressOffersTabTest, ThePopupOfEveryTypeWritesItsTextsOnItsPaper) {
    ShopByHardPopup* shop = openOn(hqRewards({3}), 1);
    ASSERT_NE(shop, nullptr);
    for (Progress type : {Progress::Campaign, Progress::Hq, Progress::Unit}) {
        SCOPED_TRACE(static_cast<int>(type));
        ShopProgressOffersPopup::Param param;
        param.type = type;
        ASSERT_TRUE(PopupPage::show(ShopProgressOffersPopup::getPageName(), Page::Params(param), nullptr));
        run(30);
        ShopProgressOffersPopup* popup = purchasePopup();
        ASSERT_NE(popup, nullptr);
        ui_layout_audit::Snapshot shown = ui_layout_audit::snapshot(popup->getRoot());
        // The fixture's screen is smaller than the popup.
        shown.screen = {-1000.0f, -1000.0f, 2000.0f, 2000.0f};
        ui_layout_audit::Findings findings;
        ui_layout_audit::checkTextSpills(shown, findings);
        ui_layout_audit::checkTextOverlaps(shown, findings);
        EXPECT_EQ(findings, ui_layout_audit::Findings{});
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(ProgressOffersTabTest, DrawingWithEveryOfferCompletedReportsAndCloses) {
    ShopByHardPopup* shop = openOn("is_purchased: true " + hqRewards({1}), 1);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(logic().collectReward(Progress::Hq, 0));
    const std::string report = test_support::checkReport("!\"Error! Need select other shop tab.\"");
    test_support::logs().expectLog(report);
    shop->_progressOffersOnSelectTab(Progress::Hq, false);
    EXPECT_EQ(test_support::logs().count(report), 1u);
    for (int frame = 0; frame < 600 && page_manager::getPopupsCount() > 0; ++frame)
        run(1);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u) << "the shop closed itself";
}

TEST_F(ProgressOffersTabTest, CollectingTheLastRewardOfTheLastOpenOfferRemovesTheTab) {
    ShopByHardPopup* shop = openOn("is_purchased: true " + hqRewards({1, 2}), 2);
    ASSERT_NE(shop, nullptr);
    click(item(shop, 0)->getChildByPath("Root.ButtonCollect"));
    run(2);
    ASSERT_FALSE(RecordingPopup::opened().empty());
    EXPECT_EQ(RecordingPopup::opened().back().name, "RewardPopup");
    EXPECT_EQ(shop->getShopType().shopTypeEnum, Kind::progress) << "one reward is left";
    EXPECT_NE(item(shop, 0)->getChildByPath("Root.CollectedMark"), nullptr);
    click(item(shop, 1)->getChildByPath("Root.ButtonCollect"));
    run(2);
    EXPECT_TRUE(logic().isAllCollected(Progress::Hq));
    EXPECT_NE(shop->getShopType().shopTypeEnum, Kind::progress);
    const std::vector<Kind> kinds = column(*shop);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::progress), 0);
}

} // namespace progress_tab
} // namespace shop_by_hard_test
