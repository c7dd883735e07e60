// The no-ads popup: the seen mark and the viewed item list on show, its close
// button at the screen's top right, the countdown that closes it when the
// offer runs out (an offer already over closes on the first update), the
// purchase's answers, and a purchase that ends after the popup has gone.
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/UI/Popups/DisableAdsPopup.h"
#include "tests/sources/Features/WarBase/UI/Popups/war_base_popups_fixture.h"
#include "tests/support/engine/touches.h"

namespace {

using namespace war_base_popups_test;
using war_base::api::DisableAdsLogic;
using war_base::ui::DisableAdsPopup;

int gStoreCalls = 0;

class DisableAdsPopupTest : public WarBasePopupsTest {
protected:
    void SetUp() override {
        WarBasePopupsTest::SetUp();
        gStoreCalls = 0;
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase([](const char*, const char*, platform::PurchaseCallback) {
            ++gStoreCalls;
            return true;
        });
        game_center::loggedInStatusChanged(true, false);
        game_analytics::testing::reset();
        clearToasts();
    }
    void TearDown() override {
        game_center::loggedInStatusChanged(false, false);
        WarBasePopupsTest::TearDown();
    }

    // The store's catalogue (config 2) sells the product at $2.99.
    static void sellTheProduct() {
        game_test::configDict(2, "items.kru_ads_off").addString("def_price", "$2.99");
        game_test::sendConfigsApplied({2});
    }
    // The base with the offer ending `seconds` from now.
    DisableAdsLogic& enterWithOffer(int64_t seconds) {
        enterBase();
        proto_vantor::AdDisabledOffer offer;
        offer.set_end_timestamp(static_cast<uint32_t>(war_base_test::kNow + seconds));
        EXPECT_TRUE(war_base::api::getDisableAdsLogic()->load(&offer));
        return *war_base::api::getDisableAdsLogic();
    }
    // Shows the popup and runs its transition and opening.
    DisableAdsPopup* open() {
        if (!PopupPage::show(DisableAdsPopup::getPageName(), nullptr))
            return nullptr;
        runFrames(60);
        return dynamic_cast<DisableAdsPopup*>(page_manager::getPopup(0, true));
    }
    static void storeAnswers(int kind) {
        purchase::Response response;
        response.kind = kind;
        response.itemName = DisableAdsLogic::kProductId;
        response.productId = DisableAdsLogic::kProductId;
        event::send<event::Id::PurchaseFinished>(&response);
    }
    static std::string countdown(Page* popup) { return textOf(find(popup, "Screen.Timer.Text")); }
    // Moves the server clock and runs a second of frames.
    void second(int64_t seconds = 1) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        runFrames(65);
    }
};

TEST_F(DisableAdsPopupTest, MarksTheOfferSeenAndLogsTheViewedList) {
    sellTheProduct();
    DisableAdsLogic& logic = enterWithOffer(3600);
    DisableAdsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(logic.isSeen());
    const auto& reports = game_analytics::testing::reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().name, "view_item_list");
    EXPECT_EQ(reports.back().params, "item_list_name|disable_ads|item_id_for_items_array|kru_ads_off");
    EXPECT_NE(countdown(popup), "1d 12h") << "the first tick ran at once";
    EXPECT_EQ(textOf(find(popup, "Screen.Button.Content.Text")), logic.getPriceText().data());
}

TEST_F(DisableAdsPopupTest, WithoutAPriceTheButtonsLabelIsEmpty) {
    // A catalogue that lists the product without a price.
    game_test::installConfigText(2, "<key>items</key><dict><key>kru_ads_off</key><dict/></dict>");
    game_test::sendConfigsApplied({2});
    enterWithOffer(3600);
    DisableAdsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(find(popup, "Screen.Button.Content.Text")), "");
}

// The close button's layer takes the popup's size, so the button sits at the
// screen's top right.
TEST_F(DisableAdsPopupTest, ItsCloseButtonsLayerIsThePopupsSizeAndATapOnItClosesIt) {
    enterWithOffer(3600);
    DisableAdsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Screen")->getSize(), popup->getRoot()->getSize());
    test_support::tapAt(test_support::screenCentre(find(popup, "Screen.CloseBtn")));
    runFrames(60);
    EXPECT_FALSE(isOpen(DisableAdsPopup::getPageName()));
}

TEST_F(DisableAdsPopupTest, AnOfferOverAtBuildClosesOnTheFirstUpdate) {
    enterWithOffer(0);
    ASSERT_TRUE(PopupPage::show(DisableAdsPopup::getPageName(), nullptr));
    runFrames(60);
    EXPECT_FALSE(isOpen(DisableAdsPopup::getPageName()));
}

TEST_F(DisableAdsPopupTest, TheCountdownClosesThePopupWhenTheOfferRunsOut) {
    DisableAdsLogic& logic = enterWithOffer(30);
    DisableAdsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::string before = countdown(popup);
    second(5);
    EXPECT_NE(countdown(popup), before);
    EXPECT_TRUE(logic.isOfferActive());
    GSProtocol::testing::setServerTime(war_base_test::kNow + 30);
    runFrames(120);
    EXPECT_FALSE(isOpen(DisableAdsPopup::getPageName()));
}

TEST_F(DisableAdsPopupTest, AFailedPurchaseKeepsItOpenAndABusyStoreSaysSo) {
    sellTheProduct();
    DisableAdsLogic& logic = enterWithOffer(3600);
    DisableAdsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    UIElement* button = find(popup, "Screen.Button");
    tapElement(button);
    EXPECT_EQ(gStoreCalls, 1);
    tapElement(button);
    EXPECT_EQ(gStoreCalls, 1);
    runFrames(2);
    EXPECT_EQ(toasts(), std::vector<std::string>{ui_tools::localize("IDS_SHOPS_IS_BUSY")});

    storeAnswers(purchase::Response::KindFailed);
    runFrames(10);
    ASSERT_TRUE(isOpen(DisableAdsPopup::getPageName()));
    const std::string before = countdown(popup);
    second(120);
    EXPECT_NE(countdown(popup), before) << "still counting";
    EXPECT_TRUE(logic.isOfferActive());
}

TEST_F(DisableAdsPopupTest, ASuccessfulPurchaseClosesIt) {
    sellTheProduct();
    enterWithOffer(3600);
    DisableAdsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    tapElement(find(popup, "Screen.Button"));
    storeAnswers(purchase::Response::KindBought);
    runFrames(60);
    EXPECT_FALSE(isOpen(DisableAdsPopup::getPageName()));
}

TEST_F(DisableAdsPopupTest, APurchaseEndingAfterTheCloseTouchesNothing) {
    sellTheProduct();
    DisableAdsLogic& logic = enterWithOffer(3600);
    DisableAdsPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    tapElement(find(popup, "Screen.Button"));
    popup->closeImmediately();
    runFrames(30);
    ASSERT_FALSE(isOpen(DisableAdsPopup::getPageName()));
    storeAnswers(purchase::Response::KindBought);
    runFrames(5);
    EXPECT_FALSE(logic.isOfferActive());
}

TEST_F(DisableAdsPopupTest, DoesNotOpenWithoutAWarBase) {
    PopupPage::show(DisableAdsPopup::getPageName(), nullptr);
    runFrames(60);
    EXPECT_FALSE(isOpen(DisableAdsPopup::getPageName()));
}

} // namespace
