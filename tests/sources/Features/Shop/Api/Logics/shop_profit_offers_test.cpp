// The dollar shops in a loaded Shop over the in-process transport: the
// offers by priority in their first shop, seen marks, readiness, and the
// purchase of free, store and video offers with the server's start and
// cancel answers, store answers after a restart (also under the shared key
// of an earlier save) and another seller's answer during a purchase.
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"

#include "TolmarEngine/native/common/game_center.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/Proto/dollar_shops.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/video_ads_stage.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shop_profit_offers_test {
namespace {

using shop::api::Shop;
using shop::api::ShopProfitOffersLogic;
using Kind = ShopProfitOffersLogic::ShopType;
using Error = gameAPI::Purchasable::PurchaseError;
using shop_test::kNow;
using test_support::logs;

constexpr const char* kStart = "/proto_gs_api/dollar_shops/start_buy_slot";
constexpr const char* kCancel = "/proto_gs_api/dollar_shops/cancel_buy_slot";

struct Recorded {
    std::vector<std::string> payments;
    std::vector<uint64_t> collectedGold;
    int granted = 0;
    int freeQuests = 0;
};
Recorded gRecorded;

void onGranted() {
    ++gRecorded.granted;
}

struct QuestRecorder : gameAPI::QuestEvent::Listener {
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        if (type == gameAPI::QuestEvent::Type::CollectFreeInPremium)
            gRecorded.freeQuests += static_cast<int>(value);
    }
};

// A slot of 10 gold (text format).
std::string slot(const std::string& uid, const std::string& product, int priority = 0, int count = 1) {
    return "slots { slot_id: '" + uid + "' purchase_product_id: '" + product +
           "' priority: " + std::to_string(priority) + " available_count: " + std::to_string(count) +
           " reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
           "amount: 10 } } } }";
}

class ProfitOffersTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gRecorded = Recorded();
        ShopContextTest::SetUp();
        platform::install::startPurchase([](const char* product, const char*, platform::PurchaseCallback) {
            gRecorded.payments.emplace_back(product);
            return true;
        });
        game_center::loggedInStatusChanged(true, false);
        gameAPI::Reward::setCollector([](const gameAPI::Reward& reward) {
            gRecorded.collectedGold.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
        });
        gameAPI::QuestEvent::addListener(&mQuests);
        event::regHandler<game_event::Id::ShopPurchaseGranted, onGranted>();
        mVideoAds = std::make_unique<game_test::VideoAdsStage>();
        // Offer videos wait for their test to make them ready.
        mVideoAds->platform.readyAtOnce.clear();
    }
    void TearDown() override {
        event::unregHandler<game_event::Id::ShopPurchaseGranted, onGranted>();
        gameAPI::QuestEvent::removeListener(&mQuests);
        gameAPI::Reward::setCollector(nullptr);
        mVideoAds.reset();
        ShopContextTest::TearDown();
    }

    std::unique_ptr<game_test::VideoAdsStage> mVideoAds;

    // An owner enter with the three shops (text format bodies), each ending
    // an hour from now unless the body says otherwise.
    ShopProfitOffersLogic& enterWith(const std::string& daily, const std::string& weekly = slot("w", "coins"),
                                     const std::string& monthly = slot("m", "coins")) {
        proto_vantor::OwnerEnterResponse owner;
        const std::string end = "update_at: " + std::to_string(kNow + 3600) + " ";
        const std::string text = "dollar_shops { daily_shop { " + end + daily + " } weekly_shop { " + end +
                                 weekly + " } monthly_shop { " + end + monthly + " } }";
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &owner)) << text;
        enter(owner);
        return *ShopProfitOffersLogic::get();
    }

    void answerStart(const std::string& expectedFields) {
        std::string fields;
        const GSProtocol::RequestHandle handle =
            request<proto_vantor::StartBuyDollarSlotRequest>(kStart, &fields);
        EXPECT_EQ(fields, expectedFields);
        answer(handle, proto_vantor::StartBuyDollarSlotResponse());
        frame();
    }
    void answerCancel(const std::string& expectedFields) {
        std::string fields;
        const GSProtocol::RequestHandle handle =
            request<proto_vantor::CancelBuyDollarSlotRequest>(kCancel, &fields);
        EXPECT_EQ(fields, expectedFields);
        answer(handle, proto_vantor::CancelBuyDollarSlotResponse());
        frame();
    }
    bool isRunning(const char* path) {
        frame();
        for (GSProtocol::RequestHandle handle : transport().running)
            if (pathOf(handle) == path)
                return true;
        return false;
    }
    static std::string saved(const char* group) {
        return Shop::get()->getSavedData(ShopProfitOffersLogic::kSavedName, group).getString("");
    }

    // The answers one buyer got: success and the reward's gold.
    std::vector<std::pair<bool, uint64_t>> answers;
    ShopProfitOffersLogic::Callback buyer() {
        return [this](bool ok, const gameAPI::Reward& reward) {
            answers.emplace_back(ok, reward.getResources().getAmount(gameAPI::resource::Type::Gold));
        };
    }

private:
    QuestRecorder mQuests;
};

TEST_F(ProfitOffersTest, OffersComeByPriorityAndAUidStaysInItsFirstShop) {
    logs().expectLog("!\"Fail to \" \"_getOfferByUID(offer.uid) == nullptr\"\" !!!\"");
    ShopProfitOffersLogic& logic =
        enterWith(slot("d5", "coins", 5) + slot("d1", "free", 1) + slot("d3", "coins", 3),
                  slot("d1", "coins") + slot("w", "coins"));
    EXPECT_EQ(logic.getOfferUids(Kind::Daily), (std::vector<String>{"d1", "d3", "d5"}));
    EXPECT_EQ(logic.getOfferUids(Kind::Weekly), (std::vector<String>{"w"}));
    EXPECT_TRUE(logic.isFree("d1")) << "the daily offer kept";
    EXPECT_TRUE(logic.hasFreeOffer(Kind::Daily));
    EXPECT_FALSE(logic.hasFreeOffer(Kind::Weekly));
    EXPECT_EQ(logic.getPriceText("d3"), String("$1.99"));
    EXPECT_EQ(logic.getSecondsLeft(Kind::Monthly), 3600u);
    EXPECT_TRUE(logic.hasOffersToBuy());
    // The offer wall's fixed answers.
    EXPECT_EQ(logic.getAvailableCount(ShopProfitOffersLogic::kTapjoyOffer), 1u);
    EXPECT_EQ(logic.getReward(ShopProfitOffersLogic::kTapjoyOffer).getNumItems(), 1u);
    logs().expectLog("!\"Invalid \" \"ShopType\" \" enum value!!!\"");
    EXPECT_TRUE(logic.getOfferUids(Kind::Num).empty());

    // One empty shop and nothing is offered.
    EXPECT_FALSE(enterWith(slot("d", "coins"), "").hasOffersToBuy());
}

TEST_F(ProfitOffersTest, SeenMarksLastUntilTheShopEndsAndUnsafeUidsGetNone) {
    ShopProfitOffersLogic& logic = enterWith(slot("a", "coins") + slot("a.b", "coins"));
    EXPECT_TRUE(logic.hasUnseenOffers(Kind::Daily));
    logic.markSeen(Kind::Daily);
    EXPECT_FALSE(logic.hasUnseenOffers(Kind::Daily));
    const Shop& shop = *Shop::get();
    EXPECT_EQ(shop.getSavedData("shop_profit.daily_seen.a").getInt64(0), kNow + 3600);
    EXPECT_FALSE(shop.getSavedData("shop_profit.daily_seen.a").getElem("b").isValid())
        << "\"a.b\" nests nothing under \"a\"";
    EXPECT_TRUE(logic.hasUnseenOffers(Kind::Weekly));

    // The same shop again: "a" stays seen, "a.b" has no mark and is new.
    ShopProfitOffersLogic& again = enterWith(slot("a", "coins"));
    EXPECT_FALSE(again.hasUnseenOffers(Kind::Daily));
    EXPECT_TRUE(enterWith(slot("a", "coins") + slot("a.b", "coins")).hasUnseenOffers(Kind::Daily));
}

TEST_F(ProfitOffersTest, AFreeOfferIsGrantedOnTheStartAnswerAndBlocksOthersUntilThen) {
    ShopProfitOffersLogic& logic = enterWith(slot("f", "free") + slot("s", "coins", 1, 0));
    ASSERT_TRUE(logic.startBuy("f", buyer()));
    EXPECT_EQ(logic.isReadyToBuy("w"), Error::Error) << "one purchase at a time";
    logs().expectLog("!\"Fail to \" \"isReadyToBuy(uid) == PurchaseError::NoErrors\"\" !!!\"");
    EXPECT_FALSE(logic.startBuy("w", buyer()));
    EXPECT_TRUE(gRecorded.collectedGold.empty());
    answerStart("slot_id: \"f\" purchase_product_id: \"free\" shop_type: DAILY_DOLLAR_SHOP");
    EXPECT_EQ(answers, (std::vector<std::pair<bool, uint64_t>>{{true, 10}}));
    EXPECT_EQ(gRecorded.collectedGold, std::vector<uint64_t>{10});
    EXPECT_EQ(gRecorded.granted, 1);
    EXPECT_EQ(gRecorded.freeQuests, 1);
    EXPECT_EQ(logic.getAvailableCount("f"), 0u);
    EXPECT_FALSE(logic.hasFreeOffer(Kind::Daily));
    EXPECT_TRUE(saved(ShopProfitOffersLogic::kSavedGroup).empty()) << "no record for a free offer";
    EXPECT_EQ(logic.isReadyToBuy("f"), Error::Error) << "sold out";
    EXPECT_EQ(logic.isReadyToBuy("s"), Error::Error) << "sold out";
    EXPECT_EQ(logic.isReadyToBuy("w"), Error::NoErrors);

    GSProtocol::testing::setServerTime(kNow + 3600);
    EXPECT_EQ(logic.isReadyToBuy("w"), Error::Error) << "the shop has ended";
}

TEST_F(ProfitOffersTest, AFailedStorePaymentIsCancelledBeforeTheBuyerHears) {
    ShopProfitOffersLogic& logic = enterWith(slot("s", "coins"));
    ASSERT_TRUE(logic.startBuy("s", buyer()));
    EXPECT_EQ(saved(ShopProfitOffersLogic::kSavedGroup), "s");
    EXPECT_TRUE(saved(shop::api::ShopOffer::kSavedGroup).empty()) << "the offers' own record is left alone";
    gameAPI::PurchaseInfo info{};
    ASSERT_TRUE(logic.getPurchaseInfo("coins", info));
    EXPECT_EQ(info, (gameAPI::PurchaseInfo{ShopProfitOffersLogic::kPurchaseKind, 0}));
    answerStart("slot_id: \"s\" purchase_product_id: \"coins\" shop_type: DAILY_DOLLAR_SHOP");
    EXPECT_EQ(gRecorded.payments, std::vector<std::string>{"coins"});

    // Another seller's payment is not this purchase's.
    EXPECT_FALSE(logic.onPurchaseFinished(true, "nobody_sells"));
    storeAnswer("coins", purchase::Response::KindFailed);
    EXPECT_TRUE(answers.empty()) << "the cancel comes first";
    answerCancel(
        "reason: \"Failed\" purchase_product_id: \"coins\" slot_id: \"s\" shop_type: DAILY_DOLLAR_SHOP");
    EXPECT_EQ(answers, (std::vector<std::pair<bool, uint64_t>>{{false, 0}}));
    EXPECT_TRUE(gRecorded.collectedGold.empty());
    EXPECT_EQ(logic.getAvailableCount("s"), 1u);
    EXPECT_TRUE(saved(ShopProfitOffersLogic::kSavedGroup).empty());
}

TEST_F(ProfitOffersTest, APaymentAfterARestartIsClaimedOnceThroughEitherRecord) {
    struct Case {
        const char* name;
        const char* group;
        int countAfter;
    };
    const Case cases[] = {
        {"its own record", ShopProfitOffersLogic::kSavedGroup, 1},
        {"the shared record of an earlier save", shop::api::ShopOffer::kSavedGroup, 1},
        {"a count the server already lowered", ShopProfitOffersLogic::kSavedGroup, 0},
    };
    logs().expectLog("offer->availableCount > 0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gRecorded.collectedGold.clear();
        enterWith(slot("s", "coins"));
        Shop::get()->setSavedString("s", ShopProfitOffersLogic::kSavedName, c.group);
        // The game starts again; the payment arrives afterwards.
        ShopProfitOffersLogic& logic = enterWith(slot("s", "coins", 0, c.countAfter));
        storeAnswer("coins", purchase::Response::KindBought);
        EXPECT_EQ(gRecorded.collectedGold, std::vector<uint64_t>{10});
        EXPECT_TRUE(saved(c.group).empty());
        EXPECT_EQ(Shop::get()->isOutOfDate(), c.countAfter == 0);
        EXPECT_FALSE(logic.onPurchaseFinished(true, "coins")) << "claimed once";
        EXPECT_EQ(gRecorded.collectedGold.size(), 1u);
    }
}

TEST_F(ProfitOffersTest, AVideoClosedEarlyAnswersFalseWithoutARequest) {
    ShopProfitOffersLogic& logic = enterWith(slot("v", "advertising_offer"));
    game_test::VideoAdsStage::configure();
    ASSERT_NO_FATAL_FAILURE(mVideoAds->load(""));
    EXPECT_EQ(logic.canBuy("v"), ShopProfitOffersLogic::ResultCode::AdsNotAvailable);
    mVideoAds->setReady(true);
    ASSERT_TRUE(logic.startBuy("v", buyer()));
    const PlayerSave* save = gameAPI::context::getPlayerSave();
    EXPECT_STREQ(save->getElement("ad_offers_video_ads", "").getElem("videoId").getString(""), "v");
    mVideoAds->end(false);
    frame();
    EXPECT_EQ(answers, (std::vector<std::pair<bool, uint64_t>>{{false, 0}}));
    EXPECT_FALSE(isRunning(kStart));
    EXPECT_EQ(logic.isReadyToBuy("v"), Error::NoErrors) << "nothing left under way";

    ASSERT_TRUE(logic.startBuy("v", buyer()));
    mVideoAds->end(true);
    frame();
    answerStart("slot_id: \"v\" purchase_product_id: \"advertising_offer\" shop_type: DAILY_DOLLAR_SHOP");
    EXPECT_EQ(answers, (std::vector<std::pair<bool, uint64_t>>{{false, 0}, {true, 10}}));
}

} // namespace
} // namespace shop_profit_offers_test
