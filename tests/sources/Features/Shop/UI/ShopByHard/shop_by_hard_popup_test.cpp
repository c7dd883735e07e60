// The premium shop popup over an entered Shop: what each opening parameter
// selects, the frame and its sounds, the offers-popup flag's creation modes,
// blur and close report, the tab column from "shop_main" and the offers, the
// choice of a showable tab, switching with its slide, the card registry and
// its animation, and the offer cards' reports.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopGoldPacks.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using ShopType = ShopByHardPopup::ShopType;
using test_support::checkReport;
using test_support::logs;

// Two offers tabs, "a" with the free offer "a1" and "b" with "b1" for 10
// gold.
std::string twoTabs() {
    return "offers { offers_tabs { tab_id: 'a' priority: 1 } offers_tabs { tab_id: 'b' priority: 2 } offers { " +
           shop_test::offerText("a1", "a", kEnd) + " } offers { " +
           shop_test::offerText("b1", "b", kEnd, "gold_price: 10", 1, "gold_offer") + " } }";
}

TEST_F(ShopByHardTest, EachOpeningParameterSelectsItsTab) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() + dollarShops()));
    const std::shared_ptr<shop::api::ShopOffer> second = offers().findOffer("b1");
    ASSERT_NE(second, nullptr);
    ShopByHardPopup::PopupParam gold;
    gold.shopType = Kind::gold;
    ShopByHardPopup::PopupParam invalid;
    invalid.shopType = Kind::Num;
    ShopByHardPopup::PopupParam subShops;
    subShops.shopType = Kind::discount;
    subShops.profitOffersType = shop::api::ShopProfitOffersLogic::ShopType::Monthly;
    subShops.subscriptionType = shop::api::ShopSubscription::SubscriptionType::Contract3;
    struct Case {
        const char* name;
        Page::Params params;
        ShopType selected;
        int profitOffersType;
        int subscriptionType;
    };
    const Case cases[] = {
        {"param gold", Page::Params(gold), ShopType(Kind::gold), 0, 5},
        {"param kind 7", Page::Params(invalid), ShopType(Kind::temp, offers().findOffer("a1")), 0, 5},
        {"param sub-shops", Page::Params(subShops), ShopType(Kind::discount), 2, 2},
        {"kind", Page::Params(Kind::gold), ShopType(Kind::gold), 0, 5},
        {"tab", Page::Params(ShopType(Kind::temp, second)), ShopType(Kind::temp, second), 0, 5},
        {"nothing", Page::Params(), ShopType(Kind::temp, offers().findOffer("a1")), 0, 5},
        {"unsigned", Page::Params(2u), ShopType(Kind::temp, offers().findOffer("a1")), 0, 5},
    };
    const std::string report = checkReport("popupParam.shopType.shopTypeEnum < ShopTypeEnum::Num");
    logs().expectLog(report);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopByHardPopup* shop = open(c.params);
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->getShopType() == c.selected);
        EXPECT_EQ(shop->getProfitOffersType(), c.profitOffersType);
        EXPECT_EQ(shop->getSubscriptionType(), c.subscriptionType);
        page_manager::closePopups(true, true);
        run(2);
    }
    EXPECT_EQ(logs().count(report), 1u);
}

TEST_F(ShopByHardTest, TheFrameFollowsTheBuyerFlagAndTheTextAndPlaysItsSounds) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() + "profile { player_info { is_buyer: false } }"));
    ShopByHardPopup* shop = open();
    ASSERT_NE(shop, nullptr);
    UIElement* close = find(shop, "Screen.CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPos(), glm::vec2(34.0f, 32.0f));
    EXPECT_EQ(close->getAlignH(), UIElement::AlignH::Right);
    EXPECT_EQ(close->getAlignV(), UIElement::AlignV::Top);
    UIElement* vip = find(shop, "Screen.VipIcon");
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->getPos(), glm::vec2(38.0f, 33.0f));
    UIElement* panel = find(shop, "Screen.AdAttention.Panel");
    ASSERT_NE(panel, nullptr);
    UIElement* text = panel->getChild("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(panel->getSize(), glm::vec2(std::max(307.0f, text->getSize().x + 40.0f), 20.0f));
    EXPECT_EQ(shopSounds(), (std::vector<std::string>{"Open_Premium_Shop", "Premium_Shop_Open"}));

    // The VIP level event puts a new panel in the old one's place.
    event::send<game_event::Id::VipLevelUp>(2u);
    UIElement* replaced = find(shop, "Screen.VipIcon");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getPos(), glm::vec2(38.0f, 33.0f));
}

TEST_F(ShopByHardTest, ABuyerSeesNoAttentionBanner) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() + "profile { player_info { is_buyer: true } }"));
    ShopByHardPopup* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(find(shop, "Screen.AdAttention"), nullptr);
    EXPECT_NE(find(shop, "Screen.VipIcon"), nullptr);
}

TEST_F(ShopByHardTest, TheOpeningSlidesTheColumnBeforeTheContent) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs()));
    ASSERT_TRUE(PopupPage::show(ShopByHardPopup::getPageName(), Page::Params(Kind::gold), nullptr));
    // Kinds 2: the page first fades for 0.3 s; the effect starts with the shop.
    run(1);
    auto* shop = dynamic_cast<ShopByHardPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(shop, nullptr);
    UIElement* tabs = find(shop, "Screen.Tabs");
    UIElement* content = shop->getRoot()->getChild("Content");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(content, nullptr);
    const std::string label = shop->getName();
    auto opening = [&label] {
        const auto& running = ui_effects::getRunning();
        return std::any_of(running.begin(), running.end(), [&label](const ui_effects::RunningEffect& run) {
            return run.label == label && run.name == "OpenPopup";
        });
    };
    frames.pumpUntil(opening);
    ASSERT_TRUE(opening());
    // 0.45 s into the effect: the column is on its way, the content waits
    // (50, 0) away.
    for (int i = 0; i < 27; ++i)
        frame();
    EXPECT_LT(tabs->getPos().x, 0.0f);
    EXPECT_GT(tabs->getPos().x, -50.0f);
    EXPECT_EQ(content->getPos(), glm::vec2(50.0f, 0.0f));
    UIElement* banner = find(shop, "Screen.AdAttention");
    ASSERT_NE(banner, nullptr);
    EXPECT_GT(banner->getFadeAlpha(), 0.0f);
    EXPECT_LT(banner->getFadeAlpha(), 1.0f) << "the banner fades in from 0.4 to 0.7 s";
    // 0.85 s: everything is home.
    for (int i = 0; i < 24; ++i)
        frame();
    EXPECT_EQ(tabs->getPos(), glm::vec2(0.0f));
    EXPECT_EQ(content->getPos(), glm::vec2(0.0f));
    EXPECT_EQ(banner->getFadeAlpha(), 1.0f);
}

TEST_F(ShopByHardTest, TheOffersPopupFlagSetsTheModesTheBlurAndTheCloseReport) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs()));
    ShopByHardPopup* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCreationKinds().showKind, 2u);
    EXPECT_EQ(std::string(shop->_getBlurElementName().data()), "background");
    (void)game_test::takeActionTexts();
    click(find(shop, "Screen.CloseBtn"));
    run(60);
    EXPECT_TRUE(game_test::takeActionTexts().empty()) << "no report while the flag is clear";

    ShopByHardPopup::setOffersPopupMode(true);
    shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCreationKinds().showKind, 0u);
    EXPECT_EQ(shop->getCreationKinds().hideKind, 0u);
    EXPECT_EQ(std::string(shop->_getBlurElementName().data()), "__blured");
    // The test screen is too narrow for the strip to show a card; the offer
    // is marked seen as a wider one would.
    offers().markOffersSeen(true, false, {offers().findOffer("a1")}, shop->getPopupId(), gameAPI::Feature::Type::Num);
    const std::string popupId = offers().getCurrentPopupId().data();
    (void)game_test::takeActionTexts();
    click(find(shop, "Screen.CloseBtn"));
    // Read before the batch's flush posts it.
    const std::vector<std::string> actions = game_test::takeActionTexts();
    run(60);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("popup_id: \"" + popupId + "\""), std::string::npos) << actions[0];
    EXPECT_EQ(actions[0].find("popup_source"), std::string::npos) << "source 0 is the default";
    EXPECT_FALSE(ShopByHardPopup::isOffersPopupMode());
}

TEST_F(ShopByHardTest, TheColumnListsTempTabsThenTheConfiguredOrder) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() + dollarShops()));
    ShopByHardPopup* shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(column(*shop), (std::vector<Kind>{Kind::temp, Kind::temp, Kind::discount, Kind::gold}));
    const char* names[] = {"ShopByHardButton_0_a1", "ShopByHardButton_0_b1", "ShopByHardButton_1_",
                           "ShopByHardButton_2_"};
    const float ys[] = {10.0f, 82.0f, 154.0f, 226.0f};
    const std::vector<std::vector<uint32_t>> markers = {{42, 43}, {42, 43}, {44, 45, 46, 47, 48, 49}, {146}};
    UIElement* scroller = find(shop, "Screen.Tabs.Scroller");
    ASSERT_NE(scroller, nullptr);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        UIElement* button = scroller->findChild(names[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPos().y, ys[i]);
        const UIElement* marker = button->getChild("Notification");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->findProp<UIPNotification>()->getPossibilities(), markers[i]);
    }
    EXPECT_TRUE(find(shop, "Screen.Tabs.Scroller")->findChild("ShopByHardButton_2_")->getProp<UIPButton>()->isSelected());
    page_manager::closePopups(true, true);
    run(2);

    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        shop::api::ShopOffersLogic::kShopMainConfig, shopMain({{"gold", 2}, {"discount", 1}}, {"gold"})));
    shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(column(*shop), (std::vector<Kind>{Kind::temp, Kind::temp, Kind::discount}));
}

TEST_F(ShopByHardTest, AFreeDiscountOfferBadgesItsTabOnlyThroughItsMarker) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() + dollarShops("free")));
    ShopByHardPopup* shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    UIElement* discount = find(shop, "Screen.Tabs.Scroller")->findChild("ShopByHardButton_1_");
    ASSERT_NE(discount, nullptr);
    const UIElement* badge = nullptr;
    for (const UIElement* child = discount->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Notification" && child->getChild("Banner"))
            badge = child;
    ASSERT_NE(badge, nullptr) << "the FREE banner is a marker's icon";
    EXPECT_EQ(badge->findProp<UIPNotification>()->getPossibilities(), (std::vector<uint32_t>{47, 48, 49}));
    const UIElement* text = badge->getChild("Banner")->getChild("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->findProp<UIPText>()->getText(), ui_tools::localize("IDS_COMMON_BUTTON_FREE"));
    // Only the discount tab is badged so.
    EXPECT_EQ(find(shop, "Screen.Tabs.Scroller")->findChild("ShopByHardButton_2_")->getChild("Banner"), nullptr);
}

// A badge reaches down past its tab's middle, where the label lies unbadged.
TEST_F(ShopByHardTest, NoBadgeCoversItsTabsLabelOrIsCutByTheColumn) {
    const std::string titled = "offers { offers_tabs { tab_id: 'a' title: 'Offers' } offers { " +
                               shop_test::offerText("a1", "a", kEnd) + " } }";
    ASSERT_NO_FATAL_FAILURE(load(titled + dollarShops("free")));
    ShopByHardPopup* shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    UIElement* scroller = find(shop, "Screen.Tabs.Scroller");
    ASSERT_NE(scroller->findChild("ShopByHardButton_0_a1")->getChild("Banner"), nullptr) << "a countdown";
    ASSERT_NE(scroller->findChild("ShopByHardButton_1_")->findChild("Banner"), nullptr) << "FREE";
    // The fixture's screen is smaller than the column: the column is judged
    // on a screen that holds it.
    ui_layout_audit::Snapshot popup = ui_layout_audit::snapshot(shop->getRoot());
    popup.screen = {-1000.0f, -1000.0f, 2000.0f, 2000.0f};
    ui_layout_audit::Findings findings;
    ui_layout_audit::checkTextOverlaps(popup, findings);
    ui_layout_audit::checkTextClips(popup, findings);
    for (const std::string& finding : findings)
        if (finding.find(".Screen.Tabs.") != std::string::npos)
            ADD_FAILURE() << finding;
}

TEST_F(ShopByHardTest, AnUnshowableTabGivesWayToTheNextOne) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() + dollarShops()));
    ShopByHardPopup* shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    const std::shared_ptr<shop::api::ShopOffer> a1 = offers().findOffer("a1");
    const std::shared_ptr<shop::api::ShopOffer> b1 = offers().findOffer("b1");
    ShopByHardPopup::TabList tabs = shop->_getCreateTabParams();
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_TRUE(shop->_getValidShopType(ShopType(), tabs) == ShopType(Kind::temp, a1));
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::discount), tabs) == ShopType(Kind::discount));
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::progress), tabs) == ShopType(Kind::gold))
        << "progress done and absent: the last tab";
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::contracts), tabs) == ShopType(Kind::contracts));

    // Tab "a" runs out of offers: its entry gives way to the next with one.
    a1->mAvailableCount = 0;
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::temp, a1), tabs) == ShopType(Kind::temp, b1));
    // A list ending with temp tabs without offers falls back to gold.
    ShopByHardPopup::TabList emptied = {tabs[0], tabs[0]};
    emptied[0].shopType.offer = nullptr;
    emptied[1].shopType.offer = nullptr;
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::progress), emptied) == ShopType(Kind::gold));

    const std::string report = checkReport("!createTabParams.empty()");
    logs().expectLog(report);
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::gold), {}) == ShopType(Kind::gold));
    EXPECT_EQ(logs().count(report), 1u);
}

TEST_F(ShopByHardTest, ADiscountTabWithAnEmptyDailyShopSelectsTheEntryAfterIt) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() + dollarShops()));
    ShopByHardPopup* shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    ShopByHardPopup::TabList tabs = shop->_getCreateTabParams();
    page_manager::closePopups(true, true);
    run(2);
    // The daily shop sells nothing now; the listed column still has discount.
    ASSERT_NO_FATAL_FAILURE(load(twoTabs() +
                                 " dollar_shops { daily_shop { update_at: " + std::to_string(kEnd) + " } }"));
    shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::discount), tabs) == ShopType(Kind::gold));
    tabs.pop_back();
    EXPECT_TRUE(shop->_getValidShopType(ShopType(Kind::discount), tabs) == tabs.back().shopType)
        << "discount last: the last tab";
}

TEST_F(ShopByHardTest, ATabPressSlidesTheContentOutThenRebuildsIt) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs()));
    ShopByHardPopup* shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->getAnimatedItems().empty() && shop::api::ShopGoldPacks::get() &&
                 shop::api::ShopGoldPacks::get()->getPacksCount() > 0);
    UIElement* before = shop->getRoot()->getChild("Content");
    click(find(shop, "Screen.Tabs.Scroller")->findChild("ShopByHardButton_0_b1"));
    EXPECT_TRUE(ui_effects::hasPattern(shop->getName(), "TabAnimHide"));
    EXPECT_EQ(shop->getRoot()->getChild("Content"), before) << "the old content slides out first";
    frames.pumpUntil([&] { return shop->getShopType() == ShopType(Kind::temp, offers().findOffer("b1")); });
    run(20);
    UIElement* after = shop->getRoot()->getChild("Content");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->findChild("OffersScroller"), nullptr);
    EXPECT_NE(after->findChild("b1"), nullptr);
    EXPECT_EQ(after->getPos(), glm::vec2(0.0f)) << "shown in place after the slide";
    EXPECT_EQ(after->getAlpha(), 1.0f);
}

TEST_F(ShopByHardTest, ATempTabWhoseOffersEndLeavesTheColumnOnce) {
    const std::string state = "offers { offers_tabs { tab_id: 'a' priority: 1 } offers_tabs { tab_id: 'b' "
                              "priority: 2 } offers { " +
                              shop_test::offerText("a1", "a", shop_test::kNow + 2) + " } offers { " +
                              shop_test::offerText("b1", "b", kEnd) + " } }";
    ASSERT_NO_FATAL_FAILURE(load(state));
    ShopByHardPopup* shop = open();
    ASSERT_NE(shop, nullptr);
    UIElement* banner = find(shop, "Screen.Tabs.Scroller")->findChild("ShopByHardButton_0_a1")->getChild("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    GSProtocol::testing::setServerTime(shop_test::kNow + 3);
    frames.pumpUntil([&] { return !find(shop, "Screen.Tabs.Scroller")->findChild("ShopByHardButton_0_a1"); }, 300);
    EXPECT_EQ(find(shop, "Screen.Tabs.Scroller")->findChild("ShopByHardButton_0_a1"), nullptr);
    EXPECT_TRUE(shop->getShopType() == ShopType(Kind::temp, offers().findOffer("b1")))
        << "the selected tab gave way to the next";
}

TEST_F(ShopByHardTest, OfferReportsRegisterRebuildOnceAndBuyByTabKind) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs()));
    ShopByHardPopup* shop = open(Page::Params(ShopType(Kind::temp, offers().findOffer("a1"))));
    ASSERT_NE(shop, nullptr);
    const size_t registered = shop->getAnimatedItems().size();
    UIElement* card = shop->getRoot()->getChild("Content");
    shop->_onOfferButton(shop::ui::IShopOffersUI::ItemCreated, card);
    EXPECT_EQ(shop->getAnimatedItems().size(), registered + 1);

    // Refresh reports of one build make one rebuild, in the next update.
    UIElement* tabs = find(shop, "Screen.Tabs");
    shop->_onOfferButton(shop::ui::IShopOffersUI::Refresh, nullptr);
    shop->_onOfferButton(shop::ui::IShopOffersUI::Refresh, nullptr);
    EXPECT_EQ(find(shop, "Screen.Tabs"), tabs);
    run(1);
    EXPECT_NE(find(shop, "Screen.Tabs"), tabs);
    EXPECT_TRUE(shop->getAnimatedItems().empty() || shop->getAnimatedItems().size() < registered + 1);

    // A buy report of a temp tab opens the confirmation of that offer.
    const String id("b1");
    shop->_onOfferButton(shop::ui::IShopOffersUI::Buy, &id);
    run(2);
    auto* confirm = dynamic_cast<shop::ui::ShopOfferConfirmPopup*>(page_manager::getPopup(0, true));
    EXPECT_NE(confirm, nullptr);
    page_manager::closePopups(true, true);
    run(2);

    shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    const std::string report = checkReport("!\"Invalid shop type!\"");
    logs().expectLog(report);
    shop->_onSelectTab(ShopType(Kind::gold), false, false);
    shop->_buyOffer(id, true);
    EXPECT_EQ(logs().count(report), 1u);
}

TEST_F(ShopByHardTest, ClosingChildPopupsRunTheirRefreshes) {
    ASSERT_NO_FATAL_FAILURE(load(twoTabs()));
    ShopByHardPopup* shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* name;
        bool column;
        bool content;
    };
    const Case cases[] = {{"RewardPopup", true, true},
                          {"VipNewLevelPopup", true, true},
                          // Without an ad set the whole column is rebuilt.
                          {"VideoAdsBriefingPopup", true, true},
                          {"ShopProgressOffersPopup", false, false},
                          {"ShopBySoftPopup", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIElement* tabs = find(shop, "Screen.Tabs");
        UIElement* content = shop->getRoot()->getChild("Content");
        shop->onPopupClosed(c.name, Page::Params());
        EXPECT_EQ(find(shop, "Screen.Tabs") != tabs, c.column);
        EXPECT_EQ(shop->getRoot()->getChild("Content") != content, c.content);
    }
}

TEST_F(ShopByHardTest, ContentHelpersKeepTheirShapesAndFinishWithoutCards) {
    // The gold tab, where the unavailable discount tab leads, sells no pack.
    ASSERT_NO_FATAL_FAILURE(
        game_test::installConfigText(shop::api::ShopGoldPacks::kConfig, "<key>slots</key><array/>"));
    ASSERT_NO_FATAL_FAILURE(load(twoTabs()));
    ShopByHardPopup* shop = open(Page::Params(ShopType(Kind::temp, offers().findOffer("a1"))));
    ASSERT_NE(shop, nullptr);
    UIElement* background = shop->getRoot()->getChild("Content")->getChild("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getSize(), glm::vec2(shop->getRoot()->getSize().x - 205.0f, 495.0f));
    EXPECT_EQ(background->getPos(), glm::vec2(205.0f, 15.0f));

    int next = 0;
    UIElement* card = shop->_createCardPanel(7u, {100.0f, 50.0f}, 0xFF00FF00u, next, true);
    EXPECT_EQ(std::string(card->getName().data()), "7");
    EXPECT_EQ(next, 4);
    for (const char* layer : {"Empty", "Shadow", "Body", "Tint", "Gradient"})
        EXPECT_NE(card->getChild(layer), nullptr) << layer;
    EXPECT_EQ(card->getChild("Shadow")->getPos(), glm::vec2(0.0f, 3.0f));
    card->destroy();

    // Without cards the animation cannot start and finishes at once.
    shop->_onSelectTab(ShopType(Kind::discount), false, false);
    bool done = false;
    shop->_playItemsAnim(true, [&done] { done = true; });
    EXPECT_TRUE(done);
}

} // namespace
} // namespace shop_by_hard_test
