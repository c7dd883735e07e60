// The premium shop's discount tab over real dollar shops: the sub-tabs and
// their time text, the cards with the offer wall first, sold-out and benefit
// looks, the construct pieces, the view list without free, video and wall
// offers, the confirmation with its rooms check and owner actions, a free
// offer taken at once, an answer after the shop closed, and the quest hand.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"
#include "tests/support/base/check_text.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/dollar_shops.pb.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopProfitOffersConfirmPopup.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace profit_tab {

using shop::api::ShopProfitOffersLogic;
using shop::ui::ShopProfitOffersConfirmPopup;

constexpr const char* kStart = "/proto_gs_api/dollar_shops/start_buy_slot";
constexpr unsigned kVideoConfig = 67;

std::string gold(int amount) {
    return "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: " +
           std::to_string(amount) + " } }";
}
std::string resource(const char* kind, int amount) {
    return std::string("reward_items { reward_item_type: RESOURCE resource_info { resource_type: ") + kind +
           " amount: " + std::to_string(amount) + " } }";
}
const std::string kUnit =
    "reward_items { reward_item_type: UNIT unit_info { unit_type: T_34 unit_tier: RARE_UNIT "
    "level: 7 } }";

// A slot `uid` selling `count` of `rewardItems` for `product`.
std::string slot(const std::string& uid, const std::string& product, int count = 1,
                 const std::string& rewardItems = gold(10), const std::string& extra = "") {
    return "slots { slot_id: '" + uid + "' purchase_product_id: '" + product +
           "' available_count: " + std::to_string(count) + " reward { " + rewardItems + " } " + extra + " } ";
}

// Dollar shops with the daily slots given and one paid slot in the others.
std::string shops(const std::string& dailySlots) {
    const std::string end = "update_at: " + std::to_string(kEnd) + " ";
    return "dollar_shops { daily_shop { " + end + dailySlots + "} weekly_shop { " + end + slot("w", "coins") +
           "} monthly_shop { " + end + slot("m", "coins") + "} }";
}

class ProfitOffersTabTest : public ShopByHardTest {
protected:
    void SetUp() override {
        ShopByHardTest::SetUp();
        sell({"coins_full"});
        platform::install::startPurchase(
            [](const char*, const char*, platform::PurchaseCallback) { return true; });
        game_center::loggedInStatusChanged(true, false);
    }
    void TearDown() override {
        video_ads::api::TapjoyLogic::setPlatform({});
        video_ads::api::VideoAds::registerFeature(false);
        ShopByHardTest::TearDown();
    }

    ShopByHardPopup* openOn(const std::string& dailySlots) {
        load(shops(dailySlots));
        test_support::FakePlatform::get().analyticsEvents.clear();
        return open(Page::Params(Kind::discount));
    }
    static void enableOfferWall() {
        ASSERT_NO_FATAL_FAILURE(
            game_test::installConfigText(kVideoConfig, "<key>tapjoy_enabled</key><true/>"));
        video_ads::api::TapjoyLogic::setPlatform({[] { return true; },
                                                  [] {
                                                      ++wallShows();
                                                      return true;
                                                  },
                                                  [] {}});
    }
    static int& wallShows() {
        static int shows = 0;
        return shows;
    }
    static std::vector<std::string> cardNames(const ShopByHardPopup* shop) {
        std::vector<std::string> names;
        const UIElement* scroller = find(shop, "Content.Content.Scroller");
        if (!scroller)
            return names;
        const UIElement* container = scroller->findProp<UIPScroller>()->getContainer();
        for (const UIElement* card = container->getFirstChild(); card; card = card->getNext())
            names.push_back(std::string(card->getName().data()) + "@" +
                            std::to_string(int(card->getPos().x)));
        return names;
    }
    static UIElement* card(const ShopByHardPopup* shop, const std::string& uid) {
        return shop->getRoot()->findChild(("ShopByHardOffer_" + uid).c_str());
    }
    static std::vector<std::string> viewLists() {
        std::vector<std::string> lists;
        for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
            if (event.name == "view_item_list")
                lists.push_back(event.params);
        return lists;
    }
    // Every popup closed, its closing run out.
    void closeAll() {
        page_manager::closePopups(true, true);
        for (int frame = 0; frame < 600 && page_manager::getPopupsCount() > 0; ++frame)
            run(1);
        ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    }
    static ShopProfitOffersConfirmPopup* confirmation() {
        return dynamic_cast<ShopProfitOffersConfirmPopup*>(page_manager::getPopup(0, true));
    }
    static ShopProfitOffersLogic& logic() { return *ShopProfitOffersLogic::get(); }
    bool startRunning() {
        for (GSProtocol::RequestHandle handle : transport().running)
            if (pathOf(handle) == kStart)
                return true;
        return false;
    }
    void answerStart() {
        std::string fields;
        const GSProtocol::RequestHandle handle =
            request<proto_vantor::StartBuyDollarSlotRequest>(kStart, &fields);
        answer(handle, proto_vantor::StartBuyDollarSlotResponse());
        run(2);
    }
};

TEST_F(ProfitOffersTabTest, SubTabsCardsAndTheViewListFollowTheShops) {
    ShopByHardPopup* shop =
        openOn(slot("paid", "coins", 2, gold(10), "profitability: 30 old_purchase_product_id: 'coins_full'") +
               slot("free", "free") + slot("video", "advertising_offer") + slot("gone", "coins", 0));
    ASSERT_NE(shop, nullptr);
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        const UIElement* elem = find(shop, ("Content.Tabs.Tab_" + std::to_string(tab)).c_str());
        ASSERT_NE(elem, nullptr);
        EXPECT_EQ(elem->getPos().x, (tab - 1) * 241.0f);
        EXPECT_EQ(elem->getChild("TimeText") != nullptr, tab == 0) << "only the selected one";
    }
    EXPECT_EQ(cardNames(shop),
              (std::vector<std::string>{"ShopByHardOffer_paid@0", "ShopByHardOffer_free@306",
                                        "ShopByHardOffer_video@612", "ShopByHardOffer_gone@918"}))
        << "no offer wall while it is off";

    UIElement* paid = card(shop, "paid");
    ASSERT_NE(paid, nullptr);
    EXPECT_NE(paid->getChildByPath("Root.Available"), nullptr);
    EXPECT_NE(paid->getChildByPath("Root.Benefit"), nullptr);
    EXPECT_NE(paid->getChildByPath("Root.OldPrice"), nullptr);
    EXPECT_EQ(card(shop, "free")->getChildByPath("Root.Benefit"), nullptr);

    UIElement* gone = card(shop, "gone");
    ASSERT_NE(gone, nullptr);
    EXPECT_FLOAT_EQ(gone->getAlpha(), 0.4f);
    EXPECT_TRUE(gone->isDisabled());
    EXPECT_TRUE(gone->getChildByPath("Root.ButtonBuy")->isDisabled()) << "its button cannot be pressed";
    EXPECT_FLOAT_EQ(gone->getSaturation(), 0.0f);
    EXPECT_NE(gone->getChildByPath("Root.SoldOut"), nullptr);
    EXPECT_FALSE(paid->isDisabled());

    const std::vector<std::string> lists = viewLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0],
              "item_list_name|ProfitOffers_daily|item_id_for_items_array|coins|item_id_for_items_array|coins")
        << "the paid and the sold-out offer, not the free or video one";

    // The weekly sub-tab slides the cards out, then shows its own.
    test_support::FakePlatform::get().analyticsEvents.clear();
    click(find(shop, "Content.Tabs.Tab_1"));
    run(60);
    EXPECT_EQ(shop->getProfitOffersType(), 1);
    EXPECT_EQ(cardNames(shop), (std::vector<std::string>{"ShopByHardOffer_w@0"}));
    EXPECT_NE(find(shop, "Content.Tabs.Tab_1.TimeText"), nullptr);
    EXPECT_EQ(find(shop, "Content.Tabs.Tab_0.TimeText"), nullptr);
    EXPECT_EQ(viewLists().size(), 1u);
}

TEST_F(ProfitOffersTabTest, AnInvalidSubShopReportsAndBuildsAnEmptyRow) {
    ShopByHardPopup* shop = openOn(slot("paid", "coins"));
    ASSERT_NE(shop, nullptr);
    const std::string report = test_support::checkReport(
        "!\"Invalid \" \"api::ShopProfitOffersLogic::ShopType\" \" enum value!!!\"");
    test_support::logs().expectLog(report);
    test_support::FakePlatform::get().analyticsEvents.clear();
    shop->_profitOffersOnSelectTab(ShopProfitOffersLogic::ShopType::Num, false);
    EXPECT_EQ(test_support::logs().count(report), 1u);
    EXPECT_TRUE(cardNames(shop).empty());
    EXPECT_TRUE(viewLists().empty());
    EXPECT_NE(find(shop, "Content.Tabs"), nullptr);
}

TEST_F(ProfitOffersTabTest, TheOfferWallLeadsTheDailyRowOnlyWhenEnabledAndSendsNoList) {
    enableOfferWall();
    video_ads::api::VideoAds::registerFeature();
    ShopByHardPopup* shop = openOn(slot("free", "free") + slot("video", "advertising_offer"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(cardNames(shop),
              (std::vector<std::string>{"ShopByHardOffer_tapjoy_offer@0", "ShopByHardOffer_free@306",
                                        "ShopByHardOffer_video@612"}));
    EXPECT_EQ(card(shop, "tapjoy_offer")->getChildByPath("Root.Available"), nullptr);
    EXPECT_TRUE(viewLists().empty()) << "only free, video and wall offers";
    wallShows() = 0;
    click(card(shop, "tapjoy_offer")->getChildByPath("Root.ButtonBuy"));
    run(2);
    EXPECT_EQ(wallShows(), 1);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_FALSE(startRunning());
}

TEST_F(ProfitOffersTabTest, AConstructShowsACardAndTwoPicturesOrThreePictures) {
    struct Case {
        std::string items;
        int pictures;
        bool card;
    };
    const std::string fourResources =
        gold(5) + resource("OIL", 5) + resource("STEEL", 5) + resource("MONEY", 5);
    for (const Case& c : {Case{kUnit + fourResources, 2, true}, Case{fourResources, 3, false},
                          Case{resource("OIL", 5) + resource("OIL_PER_MINUTE", 5), 1, false}}) {
        SCOPED_TRACE(c.items);
        ASSERT_NO_FATAL_FAILURE(closeAll());
        ShopByHardPopup* shop = openOn(slot("c", "coins", 1, c.items));
        ASSERT_NE(shop, nullptr);
        const UIElement* root = card(shop, "c")->getChild("Root");
        ASSERT_NE(root, nullptr);
        int pictures = 0;
        for (const UIElement* child = root->getFirstChild(); child; child = child->getNext())
            pictures += child->getName() == "Construct";
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(root->getChild("Card") != nullptr || root->findChild("Card.Faction") != nullptr, c.card);
    }
}

TEST_F(ProfitOffersTabTest, APaidOfferIsConfirmedWhereTheUnitsRoomIsChecked) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ShopByHardPopup* shop =
        openOn(slot("paid", "coins") + slot("units", "coins", 1, kUnit + gold(1)) + slot("f", "free"));
    ASSERT_NE(shop, nullptr);
    ShopByHardPopup::setOffersPopupMode(true);
    (void)actionTexts();
    click(card(shop, "paid")->getChildByPath("Root.ButtonBuy"));
    run(2);
    ShopProfitOffersConfirmPopup* popup = confirmation();
    ASSERT_NE(popup, nullptr);
    size_t selects = 0;
    for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
        selects += event.name == "select_item" && event.params == "item_id_for_items_array|coins";
    EXPECT_EQ(selects, 1u);
    EXPECT_NE(popup->getRoot()->findChild("Count"), nullptr);

    // Confirming closes it; both actions name the offer.
    click(popup->getRoot()->getChildByPath("Skin.Button"));
    run(30);
    EXPECT_EQ(confirmation(), nullptr);
    const std::vector<std::string> actions = actionTexts();
    ASSERT_EQ(actions.size(), 2u);
    for (const std::string& action : actions)
        EXPECT_NE(action.find("offer_id: \"paid\" is_popup: true"), std::string::npos) << action;
    ShopByHardPopup::setOffersPopupMode(false);

    // A unit the inventory cannot take: the card opens nothing, and a
    // confirmation shown anyway stays open.
    click(card(shop, "units")->getChildByPath("Root.ButtonBuy"));
    run(2);
    EXPECT_EQ(confirmation(), nullptr);
    bool confirmed = false;
    ShopProfitOffersConfirmPopup::PopupParam param;
    param.offerId = "units";
    param.onConfirm = [&confirmed] {
        confirmed = true;
        return false;
    };
    ASSERT_TRUE(PopupPage::show(ShopProfitOffersConfirmPopup::getPageName(), Page::Params(param), nullptr));
    run(2);
    ASSERT_NE(confirmation(), nullptr);
    click(confirmation()->getRoot()->getChildByPath("Skin.Button"));
    run(30);
    EXPECT_TRUE(confirmed);
    EXPECT_NE(confirmation(), nullptr) << "its callback kept it open";

    const std::string refused = test_support::checkReport("!\"Popup creating failed!\"");
    test_support::logs().expectLog(refused);
    ASSERT_NO_FATAL_FAILURE(closeAll());
    PopupPage::show(ShopProfitOffersConfirmPopup::getPageName(), Page::Params(std::string("units")), nullptr);
    run(2);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(test_support::logs().count(refused), 1u);
}

TEST_F(ProfitOffersTabTest, AFreeOfferIsTakenAtOnceAndItsAnswerRedrawsOrReachesOnlyTheLogic) {
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        ASSERT_NO_FATAL_FAILURE(closeAll());
        RecordingPopup::opened().clear();
        ShopByHardPopup* shop = openOn(slot("f", "free", 2) + slot("paid", "coins"));
        ASSERT_NE(shop, nullptr);
        UIElement* before = card(shop, "f");
        click(before->getChildByPath("Root.ButtonBuy"));
        run(2);
        EXPECT_EQ(confirmation(), nullptr);
        ASSERT_TRUE(startRunning());
        if (closeFirst) {
            ASSERT_NO_FATAL_FAILURE(closeAll());
        }
        answerStart();
        EXPECT_EQ(logic().getAvailableCount("f"), 1u) << "granted";
        if (closeFirst) {
            EXPECT_TRUE(RecordingPopup::opened().empty());
            continue;
        }
        const std::vector<std::string> sounds = shopSounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back(), "Premium_Shop_Purchase");
        ASSERT_FALSE(RecordingPopup::opened().empty());
        EXPECT_EQ(RecordingPopup::opened().back().name, "RewardPopup");
        EXPECT_NE(card(shop, "f"), nullptr);
        EXPECT_NE(card(shop, "f"), before) << "the row was rebuilt";
    }
}

TEST_F(ProfitOffersTabTest, TheQuestHandPointsAtTheFirstFreeDailyCard) {
    ui_quests_markers::reset();
    ui_quests_markers::ObjectKey key;
    ui_quests_markers::addMarkerForObject(ShopByHardPopup::getPageName(), key, 100);
    ShopByHardPopup* shop = openOn(slot("paid", "coins") + slot("f1", "free") + slot("f2", "free"));
    ASSERT_NE(shop, nullptr);
    run(2);
    EXPECT_NE(ui_quests_markers::findHand(card(shop, "f1")->getChildByPath("Root.ButtonBuy")), nullptr);
    EXPECT_EQ(ui_quests_markers::findHand(card(shop, "f2")->getChildByPath("Root.ButtonBuy")), nullptr);
    ui_quests_markers::reset();
}

} // namespace profit_tab
} // namespace shop_by_hard_test
