// The purchase road of an offer from the premium shop and the confirmation
// popup: which offers skip, refuse or open the confirmation, the collect
// road of a started retention offer, what a refused purchase shows, what a
// granted one does (sound, rebuild, event 259, the reward popup or the
// queue), the logic's side when the shop went first, and the confirmation's
// layouts, buttons and owner actions.
#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_by_hard_test {
namespace {

using shop::api::ShopOffer;
using shop::ui::ShopOfferConfirmPopup;
using test_support::checkReport;
using test_support::logs;

constexpr const char* kStart = "/proto_gs_api/offers/start_buy_offer";

// A retention offer "r" of tab "r" whose first `collected` steps were
// collected yesterday.
std::string retentionText(int collected) {
    std::string text = "offer_id: 'r' shop_tab_id: 'r' offer_type: RETENTION_OFFER purchase_product_id: 'free' "
                       "available_count: 1 end_timestamp: " +
                       std::to_string(kEnd);
    for (int step = 0; step < 3; ++step) {
        text += " reward_list { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                "amount: 5 } }";
        if (step < collected)
            text += " is_collected: true collected_at: " + std::to_string(shop_test::kNow - 86400);
        text += " } content_list { localised_backgrounds { url: 'https://cdn.test/r" + std::to_string(step) +
                ".png' format: 'png' width: 4 height: 4 localization: 1 } }";
    }
    return text;
}

// Tab "t" with the offers of `offerTexts`, and tab "r" with the retention
// offer when `retention` is 0 or more.
std::string state(const std::vector<std::string>& offerTexts, int retention = -1) {
    std::string text = "offers { offers_tabs { tab_id: 't' priority: 1 } ";
    if (retention >= 0)
        text += "offers_tabs { tab_id: 'r' priority: 2 } offers { " + retentionText(retention) + " } ";
    for (const std::string& offer : offerTexts)
        text += "offers { " + offer + " } ";
    return text + "}";
}

// An offer of tab "t" for `product` giving `rewardItems` (10 gold when
// empty); `extra` adds fields.
std::string offer(const std::string& id, const std::string& product, const std::string& extra = "",
                  const std::string& rewardItems = "") {
    return "offer_id: '" + id + "' shop_tab_id: 't' purchase_product_id: '" + product +
           "' available_count: 1 end_timestamp: " + std::to_string(kEnd) + " reward { " +
           (rewardItems.empty() ? "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                                  "amount: 10 } }"
                                : rewardItems) +
           " } content { localised_backgrounds { url: 'https://cdn.test/" + id +
           ".png' format: 'png' width: 4 height: 4 localization: 1 } } " + extra;
}

size_t selectItems() {
    size_t count = 0;
    for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
        count += event.name == "select_item";
    return count;
}

class OfferPurchaseTest : public ShopByHardTest {
protected:
    ShopByHardPopup* openOn(const std::string& text) {
        load(text);
        return open(Page::Params(Kind::gold));
    }
    static ShopOfferConfirmPopup* confirmation() {
        return dynamic_cast<ShopOfferConfirmPopup*>(page_manager::getPopup(0, true));
    }
    static const ShopOfferConfirmPopup::PopupParam* confirmParam() {
        for (const Opened& opened : RecordingPopup::opened())
            if (opened.name == ShopOfferConfirmPopup::getPageName())
                return &opened.params.getValue<ShopOfferConfirmPopup::PopupParam>();
        return nullptr;
    }
    // Answers the running start request of the offer; the grant follows.
    void answerStart() {
        std::string fields;
        const GSProtocol::RequestHandle handle = request<proto_vantor::StartBuyOfferRequest>(kStart, &fields);
        answer(handle, proto_vantor::StartBuyOfferResponse());
        run(2);
    }
    bool startRunning() {
        for (GSProtocol::RequestHandle handle : transport().running)
            if (pathOf(handle) == kStart)
                return true;
        return false;
    }
    static std::string buttonText(const ShopOfferConfirmPopup* popup) {
        const UIElement* button = popup->getRoot()->getChildByPath("Skin.Button");
        if (!button)
            return "(no button)";
        std::string text;
        std::function<void(const UIElement*)> collect = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                if (const UIPText* prop = child->findProp<UIPText>())
                    text += prop->getText();
                collect(child);
            }
        };
        collect(button);
        return text;
    }
};

TEST_F(OfferPurchaseTest, TheRoadSkipsRefusesOrOpensTheConfirmation) {
    ShopByHardPopup* shop = openOn(state({offer("empty", "gold_offer", "gold_price: 5"), offer("free", "free"),
                                          offer("gold", "gold_offer", "gold_price: 5")}));
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(offers().findOffer("empty"), nullptr);
    offers().findOffer("empty")->mAvailableCount = 0;
    const std::string nullReport = checkReport("offer");
    logs().expectLog(nullReport);
    shop->confirmBuyOffer(nullptr, true, shop);
    EXPECT_EQ(logs().count(nullReport), 1u);

    shop->confirmBuyOffer(offers().findOffer("empty"), true, shop);
    run(2);
    EXPECT_EQ(confirmation(), nullptr);

    shop->confirmBuyOffer(offers().findOffer("free"), true, shop);
    run(2);
    EXPECT_EQ(confirmation(), nullptr) << "a free offer taken at once";
    EXPECT_EQ(selectItems(), 0u);
    EXPECT_TRUE(startRunning());
    answerStart();

    shop->confirmBuyOffer(offers().findOffer("gold"), true, shop);
    run(2);
    ShopOfferConfirmPopup* popup = confirmation();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(selectItems(), 1u);
    EXPECT_EQ(buttonText(popup), "5");
    page_manager::closePopups(false, true);
    run(2);

    // A chain's later step only shows the offer.
    shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    shop->confirmBuyOffer(offers().findOffer("gold"), false, shop);
    run(2);
    popup = confirmation();
    ASSERT_NE(popup, nullptr);
    click(popup->getRoot()->getChildByPath("Skin.Button"));
    run(2);
    EXPECT_EQ(confirmation(), popup) << "it stays open";
    EXPECT_FALSE(startRunning());
}

TEST_F(OfferPurchaseTest, AStartedRetentionOfferCollectsItsNextReward) {
    ShopByHardPopup* shop = openOn(state({}, 1));
    ASSERT_NE(shop, nullptr);
    const std::shared_ptr<ShopOffer> retention = offers().findOffer("r");
    ASSERT_NE(retention, nullptr);
    shop->confirmBuyOffer(retention, true, shop);
    run(2);
    ShopOfferConfirmPopup* popup = confirmation();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(buttonText(popup), ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"));
    (void)actionTexts();
    click(popup->getRoot()->getChildByPath("Skin.Button"));
    run(2);
    const std::vector<std::string> actions = actionTexts();
    ASSERT_FALSE(actions.empty());
    EXPECT_NE(actions.back().find("offer_id: \"r\" reward_index: 1"), std::string::npos) << actions.back();
    ASSERT_FALSE(RecordingPopup::opened().empty());
    EXPECT_EQ(RecordingPopup::opened().back().name, "RewardPopup");

    // Today's step is taken: the button counts down to the next day.
    page_manager::closePopups(false, true);
    run(2);
    shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    shop->confirmBuyOffer(retention, true, shop);
    run(2);
    popup = confirmation();
    ASSERT_NE(popup, nullptr);
    click(popup->getRoot()->getChildByPath("Skin.Button"));
    run(2);
    EXPECT_EQ(confirmation(), popup);
    const auto* started = dynamic_cast<const shop::api::ShopOfferRetention*>(retention.get());
    ASSERT_NE(started, nullptr);
    EXPECT_FALSE(started->getThirdReward().isCollected()) << "the wait collects nothing";
    EXPECT_TRUE(started->getSecondReward().isCollected());
}

TEST_F(OfferPurchaseTest, ARefusedPurchaseShowsWhatStopsIt) {
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Gold, 4});
    ShopByHardPopup* shop = openOn(state({offer("gold", "gold_offer", "gold_price: 5"),
                                          offer("video", "advertising_offer")}));
    ASSERT_NE(shop, nullptr);
    resource_tool::testing::reset();
    shop->confirmBuyOffer(offers().findOffer("gold"), true, shop);
    run(2);
    ASSERT_NE(confirmation(), nullptr);
    click(confirmation()->getRoot()->getChildByPath("Skin.Button"));
    run(2);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(gameAPI::resource::Type::Gold), 5u);
    EXPECT_FALSE(startRunning());
    page_manager::closePopups(false, true);
    run(2);

    shop = open(Page::Params(Kind::gold));
    ASSERT_NE(shop, nullptr);
    shop->confirmBuyOffer(offers().findOffer("video"), true, shop);
    run(2);
    ASSERT_NE(confirmation(), nullptr);
    click(confirmation()->getRoot()->getChildByPath("Skin.Button"));
    run(2);
    EXPECT_FALSE(startRunning()) << "no video to watch";
}

TEST_F(OfferPurchaseTest, AGrantedPurchaseRefreshesAnnouncesAndShowsTheReward) {
    ShopByHardPopup* shop = openOn(state({offer("free", "free")}));
    ASSERT_NE(shop, nullptr);
    int granted = 0;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::ShopPurchaseGranted>([&granted] { ++granted; });
    UIElement* tabs = find(shop, "Screen.Tabs");
    shop->confirmBuyOffer(offers().findOffer("free"), true, shop);
    answerStart();
    EXPECT_EQ(granted, 2) << "the logic's and the screen's";
    const std::vector<std::string> sounds = shopSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "Premium_Shop_Purchase");
    ASSERT_FALSE(RecordingPopup::opened().empty());
    EXPECT_EQ(RecordingPopup::opened().back().name, "RewardPopup");
    EXPECT_TRUE(RecordingPopup::opened().back().params.holds<gameAPI::Reward>());
    // The reward popup closes over the shop, whose column is rebuilt.
    ASSERT_NE(page_manager::getPopup(0, true), shop);
    static_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    run(2);
    EXPECT_NE(find(shop, "Screen.Tabs"), tabs);

}

TEST_F(OfferPurchaseTest, OnlyTheNewerOfTwoPurchasesReachesTheScreen) {
    ShopByHardPopup* shop = openOn(state({offer("first", "free"), offer("second", "free")}));
    ASSERT_NE(shop, nullptr);
    const std::shared_ptr<ShopOffer> first = offers().findOffer("first");
    const std::shared_ptr<ShopOffer> second = offers().findOffer("second");
    shop->confirmBuyOffer(first, true, shop);
    shop->confirmBuyOffer(second, true, shop);
    answerStart();
    answerStart();
    EXPECT_EQ(first->mAvailableCount, 0u);
    EXPECT_EQ(second->mAvailableCount, 0u) << "both granted";
    size_t rewards = 0;
    for (const Opened& opened : RecordingPopup::opened())
        rewards += opened.name == "RewardPopup";
    EXPECT_EQ(rewards, 1u) << "the first purchase's callback was replaced";
}

TEST_F(OfferPurchaseTest, AnAnswerAfterTheShopClosedReachesOnlyTheLogic) {
    ShopByHardPopup* shop = openOn(state({offer("free", "free")}));
    ASSERT_NE(shop, nullptr);
    const std::shared_ptr<ShopOffer> free = offers().findOffer("free");
    shop->confirmBuyOffer(free, true, shop);
    page_manager::closePopups(false, true);
    run(2);
    ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    answerStart();
    EXPECT_EQ(free->mAvailableCount, 0u) << "the grant applied";
    EXPECT_TRUE(RecordingPopup::opened().empty());
}

TEST_F(OfferPurchaseTest, TheConfirmationRefusesKindTwoAndRecordsWithTheFlag) {
    ShopByHardPopup* shop = openOn(state({offer("gold", "gold_offer", "gold_price: 5")}));
    ASSERT_NE(shop, nullptr);
    ShopOfferConfirmPopup::PopupParam refused;
    refused.kind = 2;
    refused.offer = offers().findOffer("gold");
    const std::string refusedReport = checkReport("!\"Popup creating failed!\"");
    logs().expectLog(refusedReport);
    PopupPage::show(ShopOfferConfirmPopup::getPageName(), Page::Params(refused), nullptr);
    run(2);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(logs().count(refusedReport), 1u);

    struct Case {
        bool flag;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{false, {}}, Case{true, {"see", "start"}}}) {
        SCOPED_TRACE(c.flag);
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Gold, 100});
        ShopByHardPopup::setOffersPopupMode(c.flag);
        bool bought = false;
        ShopOfferConfirmPopup::PopupParam param;
        param.kind = 0;
        param.offer = offers().findOffer("gold");
        param.popupId = "pop";
        param.onBuy = [&bought] { bought = true; };
        (void)actionTexts();
        ASSERT_TRUE(PopupPage::show(ShopOfferConfirmPopup::getPageName(), Page::Params(param), nullptr));
        run(2);
        ASSERT_NE(confirmation(), nullptr);
        click(confirmation()->getRoot()->getChildByPath("Skin.Button"));
        run(30);
        EXPECT_TRUE(bought);
        const std::vector<std::string> actions = actionTexts();
        EXPECT_EQ(actions.size(), c.expected.size());
        if (c.flag && actions.size() == 2) {
            EXPECT_NE(actions[0].find("offer_id: \"gold\" is_popup: true popup_id: \"pop\""), std::string::npos)
                << actions[0];
            EXPECT_NE(actions[1].find("offer_id: \"gold\" is_popup: true popup_id: \"pop\""), std::string::npos)
                << actions[1];
            EXPECT_NE(actions[0], actions[1]) << "seen, then started";
        }
    }
}

TEST_F(OfferPurchaseTest, ARewardFitsItsSkinAndABuildingOfferListsItsUpgrades) {
    auto hq = [](int level) {
        return "reward_items { reward_item_type: HQ_LEVEL hq_level_info { hq_level: " + std::to_string(level) +
               " } }";
    };
    ShopByHardPopup* shop = openOn(state({offer("one", "gold_offer", "gold_price: 5"),
                                          offer("hq", "gold_offer", "gold_price: 5", hq(4)),
                                          offer("hq9", "gold_offer", "gold_price: 5", hq(9))}));
    ASSERT_NE(shop, nullptr);
    auto* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    base->setUpgradableBuildingTypes(4, {{0, 3, 4}, {2, 0, 1}});
    auto show = [&](const char* id) {
        page_manager::closePopups(false, true);
        run(2);
        ShopOfferConfirmPopup::PopupParam param;
        param.kind = 0;
        param.offer = offers().findOffer(id);
        EXPECT_TRUE(PopupPage::show(ShopOfferConfirmPopup::getPageName(), Page::Params(param), nullptr));
        run(2);
        return confirmation();
    };
    ShopOfferConfirmPopup* popup = show("one");
    ASSERT_NE(popup, nullptr);
    const UIElement* skin = popup->getRoot()->getChild("Skin");
    EXPECT_EQ(skin->getSize().x, 696.0f);
    EXPECT_GE(skin->getSize().y, 443.0f);
    EXPECT_EQ(skin->findChild("Scroller"), nullptr);
    ui_layout_audit::Snapshot shown = ui_layout_audit::snapshot(popup->getRoot());
    // The fixture's screen is smaller than the popup.
    shown.screen = {-1000.0f, -1000.0f, 2000.0f, 2000.0f};
    ui_layout_audit::Findings findings;
    ui_layout_audit::checkHiddenTexts(shown, findings);
    EXPECT_EQ(findings, ui_layout_audit::Findings{}) << "the header lies on the paper";

    popup = show("hq");
    ASSERT_NE(popup, nullptr);
    skin = popup->getRoot()->getChild("Skin");
    EXPECT_EQ(skin->getSize(), glm::vec2(630.0f, 630.0f));
    const UIElement* body = skin->findChild("Body");
    ASSERT_NE(body, nullptr);
    int rows = 0;
    int separators = 0;
    for (const UIElement* child = body->getFirstChild(); child; child = child->getNext()) {
        rows += child->getName() == "Empty";
        separators += child->getName() == "Separator";
    }
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(separators, 1);
    EXPECT_NE(body->findChild("NewBanner"), nullptr) << "a building the player lacks is new";

    popup = show("hq9");
    ASSERT_NE(popup, nullptr);
    body = popup->getRoot()->getChild("Skin")->findChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->findChild("Empty"), nullptr) << "nothing granted: no rows";
    EXPECT_NE(body->findChild("Description"), nullptr);
}

} // namespace
} // namespace shop_by_hard_test
