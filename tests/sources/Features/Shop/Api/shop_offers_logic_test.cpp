// The offers logic of a loaded Shop over pictures the test delivers: what a
// load creates and drops, the seen marks in the save, the listing's gates and
// order, chains shown whole or not at all, the seen walk and its action, the
// undisplayed advertising tab told seen at the cycle's end, the pushed offer
// against the subscriptions' popup and the push delay, and the notification
// questions.
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_offers_logic_test {
namespace {

using shop::api::Shop;
using shop::api::ShopOffer;
using shop::api::ShopOffersLogic;
using shop_test::kNow;
using shop_test::offerText;
using test_support::logs;

constexpr int64_t kDay = 86400;
constexpr int64_t kEnd = kNow + 3600;

std::vector<std::string> idsOf(const ShopOffersLogic::OfferList& offers) {
    std::vector<std::string> ids;
    for (const std::shared_ptr<ShopOffer>& offer : offers)
        ids.push_back(offer->mId.data());
    return ids;
}

std::string priority(int value) {
    return "priority: " + std::to_string(value);
}

// A chain "ch" in tab "c" running for an hour, with steps of `stepTexts`.
std::string chainState(const std::vector<std::string>& stepTexts, const std::string& extra = "") {
    std::string text = "offer_chains { chains { offers_chain_id: 'ch' offers_tab { tab_id: 'c' } end_timestamp: " +
                       std::to_string(kEnd) + " " + extra;
    for (const std::string& step : stepTexts)
        text += " offers { " + step + " }";
    return text + " }}";
}

// A retention offer "r" of tab `tabId` whose first `collected` steps were
// collected at `at`.
std::string retentionText(const std::string& tabId, int collected, int64_t at) {
    std::string text = "offer_id: 'r' shop_tab_id: '" + tabId +
                       "' offer_type: RETENTION_OFFER purchase_product_id: 'free' available_count: 1 "
                       "end_timestamp: " +
                       std::to_string(kEnd);
    for (int step = 0; step < 3; ++step) {
        text += " reward_list { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
                "amount: 5 } }";
        if (step < collected)
            text += " is_collected: true collected_at: " + std::to_string(at);
        text += " } content_list { localised_backgrounds { url: 'https://cdn.test/r" + std::to_string(step) +
                ".png' format: 'png' width: 4 height: 4 localization: 1 } }";
    }
    return text;
}

class OffersLogicTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        ShopContextTest::SetUp();
        pictures = std::make_unique<shop_test::OfferPictures>(false);
        platform::install::canMakePurchases([] { return true; });
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    void TearDown() override {
        pictures.reset();
        ShopContextTest::TearDown();
    }

    // The Shop of an enter with `text`, past the tutorial, with every
    // picture arrived unless told otherwise.
    ShopOffersLogic& load(const std::string& text, bool deliver = true) {
        enter(shop_test::ownerState(text));
        tutorial = tutorial_logic::api::TutorialLogic::get();
        EXPECT_NE(tutorial, nullptr);
        if (tutorial)
            tutorial->setCompleted(true);
        if (deliver)
            shop_test::OfferPictures::deliver();
        return Shop::get()->getOffersLogic();
    }

    std::unique_ptr<shop_test::OfferPictures> pictures;
    tutorial_logic::api::TutorialLogic* tutorial = nullptr;
};

TEST_F(OffersLogicTest, ALoadCreatesEachIdOnceAndDropsAnOfferOfAnUnknownTab) {
    logs().expectLog("!\"Fail to \" \"it != mOffersTabs.end()\"\" !!!\"");
    logs().expectLog("tab");
    ShopOffersLogic& logic = load("offers { offers_tabs { tab_id: 't' } offers_tabs { tab_id: 'c' } offers { " +
                                  offerText("a", "t", kEnd, priority(4)) + " } offers { " + offerText("a", "t", kEnd, priority(9)) +
                                  " } offers { " + offerText("x", "nope", kEnd) + " } } " +
                                  chainState({offerText("a", "", 0), offerText("s", "", 0)}));
    EXPECT_EQ(idsOf(logic.findTabById("t")->getOffers()), std::vector<std::string>{"a"});
    EXPECT_EQ(logic.findOffer("a")->mPriority, 4u) << "the first message's offer";
    EXPECT_EQ(idsOf(logic.findTabById("c")->getOffers()), std::vector<std::string>{"s"});
    EXPECT_EQ(logic.findOffer("x"), nullptr);
    EXPECT_EQ(logs().count("it != mOffersTabs.end()"), 1u);
}

TEST_F(OffersLogicTest, AStartedRetentionOfferMovesItsTabLast) {
    ShopOffersLogic& logic = load("offers { offers_tabs { tab_id: 'r' priority: 1 } offers_tabs { tab_id: 't' "
                                  "priority: 2 } offers { " +
                                  retentionText("r", 1, kNow - kDay) + " } offers { " + offerText("o", "t", kEnd) +
                                  " } }");
    EXPECT_EQ(logic.findTabById("r")->getPriority(), shop::api::ShopOfferRetention::kStartedTabPriority);
    const ShopOffersLogic::TabList tabs = logic.getTabs(true);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->getId(), "t");
    EXPECT_EQ(tabs[1]->getId(), "r");
}

TEST_F(OffersLogicTest, ASeenMarkCountsOnlyForTheEndItWasSavedWith) {
    Shop::get()->setSavedData(int64_t(86400), "shop_temp.seen.m");
    ShopOffersLogic* logic = &load(shop_test::tabState({offerText("m", "t", 86400)}));
    EXPECT_TRUE(logic->findOffer("m")->mIsSeenLocally);
    logic = &load(shop_test::tabState({offerText("m", "t", 90000)}));
    EXPECT_FALSE(logic->findOffer("m")->mIsSeenLocally) << "back with a new end";
}

TEST_F(OffersLogicTest, AnIdThatIsNoSafeNamePartIsListedButKeepsNoMark) {
    ShopOffersLogic& logic = load(shop_test::tabState({offerText("a", "t", kEnd), offerText("a.b", "t", kEnd)}));
    EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), (std::vector<std::string>{"a", "a.b"}));
    const Shop& shop = *Shop::get();
    logic.markOffersSeen(false, false, {logic.findOffer("a")}, "pop", gameAPI::Feature::Type::Num);
    EXPECT_EQ(shop.getSavedData("shop_temp.seen.a").getInt64(0), kEnd);
    logic.markOffersSeen(false, false, {logic.findOffer("a.b")}, "pop", gameAPI::Feature::Type::Num);
    EXPECT_TRUE(logic.findOffer("a.b")->mIsSeenLocally);
    EXPECT_EQ(shop.getSavedData("shop_temp.seen.a").getInt64(0), kEnd) << "the first mark is left alone";
    EXPECT_FALSE(shop.getSavedData("shop_temp.seen.a.b").isValid());
}

TEST_F(OffersLogicTest, OffersListByPriorityOnceEveryPictureIsThere) {
    ShopOffersLogic& logic = load("offers { offers_tabs { tab_id: 't' } offers_tabs { tab_id: 'u' } offers { " +
                                      offerText("p3", "t", kEnd, priority(3)) + " } offers { " +
                                      offerText("p1", "u", kEnd, priority(1)) + " } offers { " +
                                      offerText("p2", "t", kEnd, priority(2)) + " } }",
                                  false);
    shop_test::OfferPictures::deliver("p3");
    shop_test::OfferPictures::deliver("p2");
    EXPECT_TRUE(logic.getOffers(nullptr, true, false).empty()) << "one picture of another tab still missing";
    EXPECT_TRUE(logic.getOffers(logic.findTabById("t"), true, false).empty());
    shop_test::OfferPictures::deliver("p1");
    EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(idsOf(logic.getOffers(logic.findTabById("t"), true, false)), (std::vector<std::string>{"p2", "p3"}));
}

// Tabs of one priority come in the order their first offers take in the
// sorted list: by their best offer, then as kept. The push takes the first
// unseen offer of that list.
TEST_F(OffersLogicTest, TheTabsAndThePushFollowTheSortedList) {
    ShopOffersLogic& logic = load("offers { offers_tabs { tab_id: 'a' priority: 1 } offers_tabs { tab_id: "
                                  "'b' priority: 1 } offers_tabs { "
                                  "tab_id: 'c' } offers_tabs { tab_id: 'd' priority: 1 } offers { " +
                                  offerText("a5", "a", kEnd, priority(5)) + " } offers { " +
                                  offerText("a2", "a", kEnd, priority(2)) + " } offers { " +
                                  offerText("b1", "b", kEnd, priority(1)) + " } offers { " +
                                  offerText("c9", "c", kEnd, priority(9)) + " } offers { " +
                                  offerText("d2", "d", kEnd, priority(2)) + " } }");
    ASSERT_EQ(idsOf(logic.getOffers(nullptr, true, false)),
              (std::vector<std::string>{"b1", "a2", "d2", "a5", "c9"}));
    std::vector<std::string> tabs;
    for (const std::shared_ptr<shop::api::ShopOffersTab>& tab : logic.getTabs(true))
        tabs.push_back(tab->getId().data());
    EXPECT_EQ(tabs, (std::vector<std::string>{"c", "b", "a", "d"}));
    for (const char* expected : {"b1", "a2", "d2"}) {
        ShopOffersLogic::OfferList out;
        ASSERT_TRUE(logic.selectForcedOffer(out, nullptr, false, false, false)) << expected;
        EXPECT_EQ(idsOf(out), std::vector<std::string>{expected});
        logic.findOffer(expected)->setSeen(true);
    }
}

// A picture still loading holds the listing back only in the language it was
// asked in.
TEST_F(OffersLogicTest, ALoadingPictureHoldsTheListingBackInItsLanguageOnly) {
    plist::Elem languages = game_test::configDict(0, "languages");
    ASSERT_TRUE(languages.isValid());
    for (int each : {0, 1})
        languages.addBool(localization::getLanguageName(each), true);
    game_test::sendConfigsApplied({0});
    const int language = localization::getLanguage();
    ShopOffersLogic& logic =
        load(shop_test::tabState({offerText("p", "t", kEnd), offerText("q", "t", kEnd)}), false);
    shop_test::OfferPictures::deliver("q");
    EXPECT_TRUE(logic.getOffers(nullptr, true, false).empty());
    const int other = language == 1 ? 0 : 1;
    ASSERT_TRUE(localization::setLanguage(other, false));
    EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), std::vector<std::string>{"q"})
        << "p waits for its picture";
    ASSERT_TRUE(localization::setLanguage(language, false));
    EXPECT_TRUE(logic.getOffers(nullptr, true, false).empty());
    shop_test::OfferPictures::deliver("p");
    EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), (std::vector<std::string>{"p", "q"}));
}

TEST_F(OffersLogicTest, DuringTheTutorialOnlyVideoChainStepsListForVyxPlayers) {
    ShopOffersLogic& logic =
        load("offers { offers_tabs { tab_id: 't' } offers_tabs { tab_id: 'c' } offers { " + offerText("p", "t", kEnd) +
                 " } } " + chainState({offerText("v", "", 0, "", 1, "advertising_offer")}),
             false);
    shop_test::OfferPictures::deliver("v");
    tutorial->setCompleted(false);
    tutorial->setGlobalStep(13);
    EXPECT_TRUE(logic.getOffers(nullptr, true, false).empty());
    PlayerProfile::getInstance()->setGameplayType(3);
    EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), std::vector<std::string>{"v"})
        << "the withheld offer's missing picture holds nothing back";
    tutorial->setGlobalStep(14);
    EXPECT_TRUE(logic.getOffers(nullptr, true, false).empty()) << "now the plain offer's picture is awaited";
    shop_test::OfferPictures::deliver("p");
    EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), (std::vector<std::string>{"p", "v"}));
}

TEST_F(OffersLogicTest, AChainListsWholeUnlessAllItsStepsAreBoughtOrOneCannotShow) {
    struct Case {
        const char* name;
        int countA, countB, countC;
        const char* failedPicture;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"first bought", 0, 1, 1, nullptr, {"A", "B", "C"}},
        {"all bought", 0, 0, 0, nullptr, {}},
        {"B's picture failed", 0, 1, 1, "B.png", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopOffersLogic& logic = load(
            "offers { offers_tabs { tab_id: 'c' } } " +
                chainState({offerText("A", "", 0, priority(1), c.countA), offerText("B", "", 0, priority(2), c.countB),
                            offerText("C", "", 0, priority(3), c.countC)}),
            false);
        for (const char* picture : {"A.png", "B.png", "C.png"}) {
            if (c.failedPicture && std::string(picture) == c.failedPicture)
                shop_test::OfferPictures::fail(picture);
            else
                shop_test::OfferPictures::deliver(picture);
        }
        EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), c.listed);
        EXPECT_EQ(logic.findOffer("A")->mEndTime, kEnd) << "the chain's end";
    }
}

TEST_F(OffersLogicTest, APayerGetsNoNoAdsOffers) {
    ShopOffersLogic& logic = load("offers { offers { offer_id: 'n' offer_type: PREBATTLE_OFFER purchase_product_id: "
                                  "'free' available_count: 1 end_timestamp: " +
                                  std::to_string(kEnd) +
                                  " content {} reward { reward_items { reward_item_type: RESOURCE resource_info { "
                                  "resource_type: GOLD amount: 5 } } } } }");
    EXPECT_EQ(logic.getNoAdsOffers(false).size(), 1u);
    storeAnswer("coins", purchase::Response::KindBought);
    EXPECT_TRUE(logic.getNoAdsOffers(false).empty());
}

TEST_F(OffersLogicTest, MarkingAChainStepSeenMarksItsChainAndSendsItsIdOnly) {
    ShopOffersLogic& logic = load("offers { offers_tabs { tab_id: 't' } offers_tabs { tab_id: 'c' } offers { " +
                                  offerText("p", "t", kEnd) + " } } " +
                                  chainState({offerText("A", "", 0), offerText("B", "", 0)}));
    (void)game_test::takePendingBatch();
    logic.markOffersSeen(true, true, {logic.findOffer("B"), logic.findOffer("p")}, "pop",
                         gameAPI::Feature::Type::Num);
    EXPECT_TRUE(logic.findOffer("A")->mIsSeen);
    EXPECT_TRUE(logic.findOffer("B")->mIsSeen);
    EXPECT_FALSE(logic.findOffer("p")->mIsSeen) << "the walk ends at the chain";
    EXPECT_EQ(idsOf(logic.getSeenInPopup()), (std::vector<std::string>{"B", "p"}));
    const std::vector<std::string> actions = game_test::takeActionTexts();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("offer_ids: \"B\" offer_ids: \"p\""), std::string::npos) << actions[0];
    EXPECT_NE(actions[0].find("offers_chain_id: \"ch\""), std::string::npos) << actions[0];
    logic.markOffersSeen(false, false, {}, "other", gameAPI::Feature::Type::Num);
    EXPECT_TRUE(logic.getSeenInPopup().empty()) << "a new popup starts its own list";
}

TEST_F(OffersLogicTest, TheAdvertisingTabsOffersAreNeverShownAndAreToldSeenOnceEveryShownOfferIs) {
    const std::string video = "offer_chains { chains { offers_chain_id: 'vid' offers_tab { tab_id: "
                              "'advertising_offer' } end_timestamp: " +
                              std::to_string(kEnd) + " offers { " + offerText("v1", "", 0) + " } offers { " +
                              offerText("v2", "", 0) + " } }}";
    ShopOffersLogic& logic =
        load("offers { offers_tabs { tab_id: 't' } offers { " + offerText("p", "t", kEnd) + " } offers { " +
             offerText("ad1", "advertising_offer", kEnd) + " } offers { " +
             offerText("ad2", "advertising_offer", kEnd) + " } offers { " +
             offerText("ad1", "advertising_offer", kEnd) + " } } " + video);
    EXPECT_EQ(idsOf(logic.getOffers(nullptr, true, false)), std::vector<std::string>{"p"});
    EXPECT_EQ(logic.findOffer("ad1"), nullptr);
    EXPECT_EQ(logic.findOffer("v1"), nullptr);
    (void)game_test::takePendingBatch();

    // Seen outside an offer popup: nothing of "p" is told, only the kept ids.
    logic.markOffersSeen(false, false, {logic.findOffer("p")}, "", gameAPI::Feature::Type::Num);
    const std::vector<std::string> actions = game_test::takeActionTexts();
    // Shop actions' member 2, player_see_offers, outside any popup.
    EXPECT_EQ(actions, (std::vector<std::string>{
                           "20.2 offer_ids: \"ad1\" offer_ids: \"ad2\" is_popup: true",
                           "20.2 offer_ids: \"v1\" offer_ids: \"v2\" is_popup: true offers_chain_id: \"vid\""}));
    EXPECT_FALSE(logic.findOffer("p")->mIsSeen) << "the cycle ended";
}

TEST_F(OffersLogicTest, TheSubscriptionsPopupComesBeforeOffersOfALaterSeenPriorityWhileOneIsSold) {
    const std::string state = shop_test::tabState({offerText("late", "t", kEnd, "seen_priority: 5"),
                                                   offerText("early", "t", kEnd, "seen_priority: 1")});
    const auto select = [](ShopOffersLogic& logic, bool& showSubscription) {
        ShopOffersLogic::OfferList out;
        showSubscription = false;
        logic.selectForcedOffer(out, &showSubscription, false, false, false);
        return idsOf(out);
    };
    bool showSubscription = false;
    // With none sold the popup would show an empty tab: the offers go on.
    ShopOffersLogic& unsold = load(state);
    ASSERT_TRUE(shop::api::ShopSubscription::get()->isReady());
    unsold.findOffer("early")->setSeen(true);
    EXPECT_EQ(select(unsold, showSubscription), std::vector<std::string>{"late"});
    EXPECT_FALSE(showSubscription);

    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        shop::api::ShopSubscription::kConfig,
        "<key>contract_subscriptions</key><dict><key>contract_subscription_1</key><dict>"
        "<key>product_key</key><string>kru_subscription</string><key>image_url</key>"
        "<string>https://cdn.test/contract.png</string><key>platform_urls</key><dict><key>width</key>"
        "<integer>4</integer><key>height</key><integer>4</integer></dict></dict></dict>"));
    ShopOffersLogic& logic = load(state);
    shop::api::ShopSubscription* subscriptions = shop::api::ShopSubscription::get();
    ASSERT_TRUE(subscriptions->isReady());
    subscriptions->mPopupPriority = 3;
    EXPECT_EQ(select(logic, showSubscription), std::vector<std::string>{"early"});
    EXPECT_FALSE(showSubscription);
    logic.findOffer("early")->setSeen(true);
    EXPECT_TRUE(select(logic, showSubscription).empty());
    EXPECT_TRUE(showSubscription);
}

TEST_F(OffersLogicTest, APushWaitsFiveMinutesWithinAGameSession) {
    const std::string limited = "offers { offers { offer_id: 'l' offer_type: LIMITED_BY_POPUP purchase_product_id: "
                                "'free' available_count: 1 end_timestamp: " +
                                std::to_string(kNow + 10 * kDay) +
                                " content {} reward { reward_items { reward_item_type: RESOURCE resource_info { "
                                "resource_type: GOLD amount: 5 } } } } }";
    ShopOffersLogic& logic = load(limited);
    ShopOffersLogic::OfferList out;
    ASSERT_TRUE(logic.selectForcedOffer(out, nullptr, true, false, true));
    logic.rememberForcedOffer();
    GSProtocol::testing::setServerTime(kNow + 299);
    EXPECT_FALSE(logic.selectForcedOffer(out, nullptr, true, false, true));
    EXPECT_TRUE(logic.selectForcedOffer(out, nullptr, true, false, false)) << "without the delay";
    ShopOffersLogic& again = load(limited);
    EXPECT_TRUE(again.selectForcedOffer(out, nullptr, true, false, true)) << "a new logic starts its own delay";
    again.rememberForcedOffer();
    EXPECT_FALSE(again.selectForcedOffer(out, nullptr, true, false, true));
    gameAPI::context::onResumed(61);
    EXPECT_TRUE(again.selectForcedOffer(out, nullptr, true, false, true)) << "a new game session";
}

TEST_F(OffersLogicTest, ARetentionStepIsReadyFromTheDayAfterTheLastCollection) {
    struct Case {
        const char* name;
        int collected;
        int64_t at;
        bool ready;
    };
    const Case cases[] = {
        {"not started", 0, 0, false},
        {"first step yesterday", 1, kNow - kDay, true},
        {"first step today", 1, kNow, false},
        {"second step days ago", 2, kNow - 3 * kDay, true},
        {"all collected", 3, kNow - 3 * kDay, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopOffersLogic& logic =
            load("offers { offers_tabs { tab_id: 'r' } offers { " + retentionText("r", c.collected, c.at) + " } }");
        EXPECT_EQ(logic.hasRetentionRewardReady(logic.findTabById("r")->getUID()), c.ready);
        EXPECT_FALSE(logic.hasRetentionRewardReady(shop::api::ShopOffersTab::UID_INVALID));
    }
}

TEST_F(OffersLogicTest, UnseenOffersAreThoseNotSeenOnThisDevice) {
    ShopOffersLogic& logic = load(shop_test::tabState({offerText("a", "t", kEnd), offerText("b", "t", kEnd)}));
    const uint32_t tab = logic.findTabById("t")->getUID();
    EXPECT_TRUE(logic.hasUnseenOffers(tab));
    logic.markOffersSeen(false, false, {logic.findOffer("a"), logic.findOffer("b")}, "pop",
                         gameAPI::Feature::Type::Num);
    EXPECT_FALSE(logic.hasUnseenOffers(tab));
    EXPECT_FALSE(logic.hasUnseenOffers(shop::api::ShopOffersTab::UID_INVALID)) << "every tab";
    logs().expectLog("!\"Fail to \" \"tabUID == UID_INVALID || it != mOffersTabs.end()\"\" !!!\"");
    EXPECT_FALSE(logic.hasUnseenOffers(tab + 100));
}

} // namespace
} // namespace shop_offers_logic_test
