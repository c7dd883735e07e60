// The limited-by-popup offer popup over offers loaded from owner states: the
// parameters it refuses, the panel around its card and the warning strip,
// the seen report, the decline dialog that every way out opens, and the
// purchase event that closes it only when nothing is left to buy.
#include "sources/Features/Shop/UI/LimitedByPopupOffer/LimitedByPopupOfferPopup.h"

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop::ui::LimitedByPopupOfferPopup;

// The dialog button tagged `tag` below `root`.
UIElement* dialogButton(const UIElement* root, int tag) {
    for (UIElement* child = root ? root->getFirstChild() : nullptr; child; child = child->getNext()) {
        if (child->getName() == "Button" && child->getTag() == tag)
            return child;
        if (UIElement* found = dialogButton(child, tag))
            return found;
    }
    return nullptr;
}

class LimitedOfferPopupTest : public ShopByHardTest {
protected:
    void SetUp() override {
        ShopByHardTest::SetUp();
        LimitedByPopupOfferPopup::registerPage();
    }
    std::shared_ptr<shop::api::ShopOffer> limited() {
        const auto list = offers().getLimitedByPopupOffers();
        EXPECT_FALSE(list.empty());
        return list.empty() ? nullptr : std::shared_ptr<shop::api::ShopOffer>(list.front());
    }
    LimitedByPopupOfferPopup* openLimited() {
        return showFor<LimitedByPopupOfferPopup>(Page::Params(limited()), 60);
    }
    static YesNoDialog* dialog() { return dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true)); }
    static bool isOpen(const LimitedByPopupOfferPopup* popup) {
        for (int index = 0; index < 4; ++index)
            if (page_manager::getPopup(index, true) == popup)
                return true;
        return false;
    }
};

TEST_F(LimitedOfferPopupTest, AParameterWithoutAPlainOfferIsRefused) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NO_FATAL_FAILURE(
        load("offers { offers_tabs { tab_id: 'c' } } offer_chains { chains { offers_chain_id: "
             "'ch' offers_tab { tab_id: 'c' } end_timestamp: " +
             std::to_string(kEnd) + " offers { " + shop_test::offerText("s", "", 0) + " } } }"));
    test_support::logs().expectLog("Popup creating failed!");
    test_support::logs().expectLog("chainOfferPtr == nullptr");
    EXPECT_FALSE(PopupPage::show(LimitedByPopupOfferPopup::getPageName(), Page::Params(7), nullptr));
    EXPECT_FALSE(PopupPage::show(LimitedByPopupOfferPopup::getPageName(),
                                 Page::Params(std::shared_ptr<shop::api::ShopOffer>()), nullptr));
    EXPECT_FALSE(PopupPage::show(LimitedByPopupOfferPopup::getPageName(),
                                 Page::Params(offers().findOffer("s")), nullptr));
    run(5);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);
}

TEST_F(LimitedOfferPopupTest, TheCardSitsOnAPanelWithTheWarningHungBelow) {
    ASSERT_NO_FATAL_FAILURE(load(shop_test::limitedState("l")));
    const size_t viewed = game_analytics::testing::reports().size();
    LimitedByPopupOfferPopup* popup = openLimited();
    ASSERT_NE(popup, nullptr);
    UIElement* panel = popup->getRoot()->getChild("Skin");
    ASSERT_NE(panel, nullptr);
    UIElement* card = panel->getChild("l");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getSize(), glm::vec2(395.0f, 395.0f)) << "no margin for a limited offer";
    EXPECT_EQ(panel->getSize(), card->getSize() + glm::vec2(30.0f, 26.0f));
    UIElement* strip = panel->getChild("TextArea");
    ASSERT_NE(strip, nullptr);
    UIElement* warning = strip->getFirstChild();
    ASSERT_NE(warning, nullptr);
    EXPECT_LT(warning->getSize().x + 20.0f, panel->getSize().x) << "the panel is the wider here";
    EXPECT_EQ(strip->getSize().x, panel->getSize().x);
    EXPECT_NE(popup->getRoot()->getChild("CloseBtn"), nullptr);

    const std::vector<std::string> seen = [] {
        std::vector<std::string> ids;
        for (const auto& offer : offers().getSeenInPopup())
            ids.push_back(offer->getId().data());
        return ids;
    }();
    EXPECT_EQ(seen, std::vector<std::string>{"l"});
    const auto& reports = game_analytics::testing::reports();
    ASSERT_GT(reports.size(), viewed);
    EXPECT_EQ(reports.back().name, "view_item_list");
    EXPECT_NE(reports.back().params.find("TempOffers"), std::string::npos) << reports.back().params;
}

TEST_F(LimitedOfferPopupTest, EveryWayOutAsksAndOnlyTheCloseAnswerDeclines) {
    ASSERT_NO_FATAL_FAILURE(load(shop_test::limitedState("l")));
    LimitedByPopupOfferPopup* popup = openLimited();
    ASSERT_NE(popup, nullptr);
    (void)actionTexts();
    const std::vector<std::function<void()>> ways = {
        [&] { click(popup->getRoot()->getChild("CloseBtn")); },
        [&] { popup->onBackButtonPressed(); },
    };
    for (const auto& way : ways) {
        way();
        run(30);
        YesNoDialog* asked = dialog();
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(std::string(asked->getParam()->title.data()), "IDS_SHOPS_SINGLE_OFFER_WARNING_POPUP_TITLE");
        click(dialogButton(asked->getRoot(), 1));
        run(60);
        EXPECT_TRUE(isOpen(popup)) << "the cancel answer keeps the offer";
        EXPECT_TRUE(actionTexts().empty());
    }

    click(popup->getRoot()->getChild("CloseBtn"));
    run(30);
    ASSERT_NE(dialog(), nullptr);
    click(dialogButton(dialog()->getRoot(), 0));
    run(60);
    EXPECT_FALSE(isOpen(popup));
    const std::vector<std::string> actions = actionTexts();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("\"l\""), std::string::npos) << actions[0];
    EXPECT_TRUE(offers().getLimitedByPopupOffers().empty() ||
                offers().getLimitedByPopupOffers()[0]->mIsRemoved);
}

TEST_F(LimitedOfferPopupTest, APurchaseClosesItOnlyWhenNothingIsLeft) {
    ASSERT_NO_FATAL_FAILURE(
        load("offers { offers { " +
             shop_test::offerText("l", "", shop_test::kFarEnd, "offer_type: LIMITED_BY_POPUP", 2) + " } }"));
    const std::shared_ptr<shop::api::ShopOffer> offer = limited();
    ASSERT_NE(offer, nullptr);
    LimitedByPopupOfferPopup* popup = openLimited();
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
