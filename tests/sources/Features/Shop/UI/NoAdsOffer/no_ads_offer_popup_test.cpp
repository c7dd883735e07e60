// The no-ads offer popup over offers loaded from owner states: the
// parameters it refuses, the panel around its card with the two texts, the
// seen report, the ways out of the forced-video and the battle variants,
// and the purchase event that closes it only when nothing is left to buy.
#include "sources/Features/Shop/UI/NoAdsOffer/NoAdsOfferPopup.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/Shop/UI/ShopOffers/offer_cards_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop::ui::NoAdsOfferPopup;

bool widePicture(const image_loader::ImageInfos& infos,
                 const std::shared_ptr<shop::api::offer_images::Handler>& handler) {
    shop_test::answerWithPicture(infos.getImageInfo()->getUrl(), *handler, 600, 450);
    return true;
}

std::string noAdsState(int count = 1) {
    return "offers { offers { " +
           shop_test::offerText("n", "", shop_test::kFarEnd, "offer_type: PREBATTLE_OFFER", count) + " } }";
}

class NoAdsOfferPopupTest : public OfferCardsTestBase {
protected:
    void SetUp() override {
        OfferCardsTestBase::SetUp();
        NoAdsOfferPopup::registerPage();
    }
    std::shared_ptr<shop::api::ShopOffer> noAds() {
        const auto list = offers().getNoAdsOffers(false);
        EXPECT_FALSE(list.empty());
        return list.empty() ? nullptr : std::shared_ptr<shop::api::ShopOffer>(list.front());
    }
    NoAdsOfferPopup* openNoAds(bool withAdsButton) {
        return showFor<NoAdsOfferPopup>(Page::Params(NoAdsOfferPopup::PopupParam{noAds(), withAdsButton}),
                                        60);
    }
    static bool isOpen(const NoAdsOfferPopup* popup) {
        for (int index = 0; index < 4; ++index)
            if (page_manager::getPopup(index, true) == popup)
                return true;
        return false;
    }
    // The buttons on the card's picture, left to right.
    static std::vector<UIElement*> cardButtons(const NoAdsOfferPopup* popup) {
        std::vector<UIElement*> buttons;
        UIElement* root = popup->getRoot()->getChildByPath("Skin.n.Root");
        for (UIElement* child = root ? root->getFirstChild() : nullptr; child; child = child->getNext())
            if (child->hasProp<UIPButton>())
                buttons.push_back(child);
        return buttons;
    }
};

TEST_F(NoAdsOfferPopupTest, AParameterWithoutAPlainOfferIsRefused) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NO_FATAL_FAILURE(
        load("offers { offers_tabs { tab_id: 'c' } } offer_chains { chains { offers_chain_id: "
             "'ch' offers_tab { tab_id: 'c' } end_timestamp: " +
             std::to_string(kEnd) + " offers { " + shop_test::offerText("s", "", 0) + " } } }"));
    test_support::logs().expectLog("Popup creating failed!");
    test_support::logs().expectLog("chainOfferPtr == nullptr");
    const std::vector<Page::Params> refused = {
        Page::Params(7),
        Page::Params(offers().findOffer("s")),
        Page::Params(NoAdsOfferPopup::PopupParam{nullptr, true}),
        Page::Params(NoAdsOfferPopup::PopupParam{offers().findOffer("s"), true}),
    };
    for (size_t index = 0; index < refused.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(PopupPage::show(NoAdsOfferPopup::getPageName(), refused[index], nullptr));
    }
    run(5);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);
}

TEST_F(NoAdsOfferPopupTest, TheCardSitsOnAPanelWithBothTextsAndIsReportedSeen) {
    shop::api::offer_images::testing::setImageRequest(widePicture);
    ASSERT_NO_FATAL_FAILURE(load(noAdsState()));
    const size_t viewed = game_analytics::testing::reports().size();
    NoAdsOfferPopup* popup = openNoAds(true);
    ASSERT_NE(popup, nullptr);
    UIElement* panel = popup->getRoot()->getChild("Skin");
    ASSERT_NE(panel, nullptr);
    UIElement* card = panel->getChild("n");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getSize(), glm::vec2(600.0f, 450.0f)) << "no margin for a no-ads offer";
    EXPECT_EQ(panel->getSize(), glm::vec2(630.0f, 476.0f));
    EXPECT_TRUE(hasKey(card, "IDS_BATTLE_VYX_NO_ADS_TEXT_1"));
    EXPECT_TRUE(hasKey(card, "IDS_BATTLE_VYX_NO_ADS_TEXT_2"));
    UIElement* close = popup->getRoot()->getChild("CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_GT(close->getZOrder(), panel->getZOrder()) << "the close button lies over the panel";

    std::vector<std::string> seen;
    for (const auto& offer : offers().getSeenInPopup())
        seen.push_back(offer->getId().data());
    EXPECT_EQ(seen, std::vector<std::string>{"n"});
    const auto& reports = game_analytics::testing::reports();
    ASSERT_GT(reports.size(), viewed);
    EXPECT_EQ(reports.back().name, "view_item_list");
    EXPECT_NE(reports.back().params.find("TempOffers"), std::string::npos) << reports.back().params;
}

TEST_F(NoAdsOfferPopupTest, EveryWayOutClosesIt) {
    ASSERT_NO_FATAL_FAILURE(load(noAdsState()));
    const std::vector<std::pair<const char*, std::function<void(NoAdsOfferPopup*)>>> ways = {
        {"close button", [](NoAdsOfferPopup* popup) { tap(popup->getRoot()->getChild("CloseBtn")); }},
        {"back button", [](NoAdsOfferPopup* popup) { popup->onBackButtonPressed(); }},
        {"play with ads", [](NoAdsOfferPopup* popup) { tap(cardButtons(popup).front()); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        NoAdsOfferPopup* popup = openNoAds(true);
        ASSERT_NE(popup, nullptr);
        const std::vector<UIElement*> buttons = cardButtons(popup);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons.front()->getPos(), glm::vec2(-150.0f, 187.0f));
        way(popup);
        run(60);
        EXPECT_FALSE(isOpen(popup));
    }
}

TEST_F(NoAdsOfferPopupTest, TheBattleVariantShowsOnlyTheBuyButtonCentred) {
    ASSERT_NO_FATAL_FAILURE(load(noAdsState()));
    NoAdsOfferPopup* popup = openNoAds(false);
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> buttons = cardButtons(popup);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons.front()->getPos(), glm::vec2(0.0f, 187.0f));
    EXPECT_TRUE(hasKey(buttons.front(), "IDS_WAR_BASE_DISABLE_ADS_BUTTON_CAPTION"));
}

TEST_F(NoAdsOfferPopupTest, APurchaseClosesItOnlyWhenNothingIsLeft) {
    ASSERT_NO_FATAL_FAILURE(load(noAdsState(2)));
    const std::shared_ptr<shop::api::ShopOffer> offer = noAds();
    ASSERT_NE(offer, nullptr);
    NoAdsOfferPopup* popup = openNoAds(false);
    ASSERT_NE(popup, nullptr);
    offer->setAvailableCount(1);
    event::send<game_event::Id::ShopPurchaseGranted>();
    run(60);
    EXPECT_TRUE(isOpen(popup)) << "one purchase left";
    offer->setAvailableCount(0);
    event::send<game_event::Id::ShopPurchaseGranted>();
    run(60);
    EXPECT_FALSE(isOpen(popup));
}

} // namespace
} // namespace shop_by_hard_test
