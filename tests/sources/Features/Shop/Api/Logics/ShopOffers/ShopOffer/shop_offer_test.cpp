// A shop offer in a loaded Shop over the in-process transport: its readiness
// and purchase checks, the headquarters-level end, its texts, and the
// purchase of each price kind with the server's start and cancel answers,
// store answers (also after a new owner enter), videos and the refusals that
// keep a paid purchase safe.
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/video_ads_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shop_offer_test {
namespace {

using shop::api::Shop;
using shop::api::ShopOffer;
using shop_test::kNow;
using test_support::checkReport;
using test_support::logs;
using Result = ShopOffer::ResultCode;
using Error = gameAPI::Purchasable::PurchaseError;

constexpr const char* kStart = "/proto_gs_api/offers/start_buy_offer";
constexpr const char* kCancel = "/proto_gs_api/offers/cancel_buy_offer";
constexpr uint64_t kRewardGold = 10;

struct Recorded {
    std::vector<std::string> storePayments;
    std::vector<uint64_t> collectedGold;
    int granted = 0;
    int freeQuests = 0;
};
Recorded gRecorded;
platform::PurchaseCallback gStoreDone = nullptr;
platform::PurchaseCallback gRestoreDone = nullptr;

// A restore the store has not ended keeps the purchase module busy.
void beginRestore() {
    platform::install::restorePurchases([](platform::PurchaseCallback onDone) {
        gRestoreDone = onDone;
        return true;
    });
    ASSERT_EQ(purchase::restorePurchases(), purchase::RESULT_OK);
}
void endRestore() {
    if (platform::PurchaseCallback done = std::exchange(gRestoreDone, nullptr))
        done(nullptr, 0, 0);
}

void onGranted() {
    ++gRecorded.granted;
}

// The answers one buyer got: success and the reward's gold.
struct Buyer {
    std::vector<std::pair<bool, uint64_t>> answers;
    std::shared_ptr<ShopOffer::BuyCallback> callback =
        std::make_shared<ShopOffer::BuyCallback>([this](bool success, const gameAPI::Reward& reward) {
            answers.emplace_back(success, reward.getResources().getAmount(gameAPI::resource::Type::Gold));
        });
};

class OfferTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gRecorded = Recorded();
        ShopContextTest::SetUp();
        sell({"kru_pack"});
        gStoreDone = nullptr;
        platform::install::startPurchase(
            [](const char* product, const char*, platform::PurchaseCallback onDone) {
                gRecorded.storePayments.emplace_back(product);
                gStoreDone = onDone;
                return true;
            });
        // The store consumes a checked payment at once.
        platform::install::consumePurchase([](const char* product, const char* item, const char* paymentId,
                                              platform::PurchaseCallback onDone) {
            purchase::StoreResult result;
            result.status = purchase::StoreResult::Consumed;
            result.product = product;
            result.itemName = item;
            result.paymentUID = paymentId;
            onDone(&result, 1, purchase::RESULT_OK);
            return true;
        });
        game_center::loggedInStatusChanged(true, false);
        gameAPI::Reward::setCollector([](const gameAPI::Reward& reward) {
            gRecorded.collectedGold.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
        });
        gameAPI::QuestEvent::addListener(&mQuests);
        event::regHandler<game_event::Id::ShopPurchaseGranted, onGranted>();
        mVideoAds = std::make_unique<game_test::VideoAdsStage>();
        // Offer videos wait for setVideoReady.
        mVideoAds->platform.readyAtOnce.clear();
        ASSERT_NO_FATAL_FAILURE(enter());
        game_test::VideoAdsStage::configure();
        ASSERT_NO_FATAL_FAILURE(mVideoAds->load(""));
        answerEngineRequests(false);
    }
    void TearDown() override {
        event::unregHandler<game_event::Id::ShopPurchaseGranted, onGranted>();
        gameAPI::QuestEvent::removeListener(&mQuests);
        gameAPI::Reward::setCollector(nullptr);
        mVideoAds.reset();
        ShopContextTest::TearDown();
    }

public:
    // Offer videos can be shown from now on (or, with false, none can).
    void setVideoReady(bool ready) { mVideoAds->setReady(ready); }
    // The platform ends the video showing.
    void endVideo(bool watched) {
        mVideoAds->end(watched);
        frame();
    }
    static std::string shownVideoId() {
        const PlayerSave* save = gameAPI::context::getPlayerSave();
        return save->getElement("ad_offers_video_ads", "").getElem("videoId").getString("");
    }
    std::unique_ptr<game_test::VideoAdsStage> mVideoAds;

    // An offer of the Shop's offers logic, running for an hour, with one
    // purchase left and 10 gold as its reward; `extra` (text format) replaces
    // plain fields and adds reward items.
    std::shared_ptr<ShopOffer> offer(const std::string& id, const std::string& product,
                                     const std::string& extra = "",
                                     std::shared_ptr<ShopOffer> made = std::make_shared<ShopOffer>()) {
        proto_vantor::Offer message;
        const std::string text =
            "offer_id: '" + id + "' purchase_product_id: '" + product +
            "' shop_tab_id: 'tab' start_timestamp: " + std::to_string(kNow - 60) +
            " end_timestamp: " + std::to_string(kNow + 3600) +
            " available_count: 1 content {} reward { reward_items { reward_item_type: RESOURCE resource_info "
            "{ resource_type: GOLD amount: " +
            std::to_string(kRewardGold) + " } } }";
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(extra, &message)) << extra;
        EXPECT_TRUE(made->load(message));
        return made;
    }

    // Answers the running start request of `offerId`; the continuation runs.
    void answerStart(const std::string& offerId, const std::string& product) {
        std::string fields;
        const GSProtocol::RequestHandle handle = request<proto_vantor::StartBuyOfferRequest>(kStart, &fields);
        EXPECT_EQ(fields, "offer_id: \"" + offerId + "\" purchase_product_id: \"" + product + "\"");
        answer(handle, proto_vantor::StartBuyOfferResponse());
        frame();
    }
    void answerCancel(const std::string& expectedFields) {
        std::string fields;
        const GSProtocol::RequestHandle handle =
            request<proto_vantor::CancelBuyOfferRequest>(kCancel, &fields);
        EXPECT_EQ(fields, expectedFields);
        answer(handle, proto_vantor::CancelBuyOfferResponse());
        frame();
    }
    // The store ends its payment of "kru_pack"; a paid one is checked by the
    // server first, as the purchase module does.
    void payAtStore(bool paid) {
        ASSERT_NE(gStoreDone, nullptr);
        static const uint8_t kReceipt[] = {'R'};
        purchase::StoreResult result;
        result.status = paid ? purchase::StoreResult::Purchased : purchase::StoreResult::Failed;
        result.product = "kru_pack";
        result.itemName = "kru_pack";
        result.receipt = kReceipt;
        result.receiptSize = sizeof(kReceipt);
        result.paymentUID = "T1";
        std::exchange(gStoreDone, nullptr)(&result, 1,
                                           paid ? purchase::RESULT_OK : purchase::RESULT_STORE_CANCELLED);
        if (paid)
            answerEngineRequests(true);
        frame();
        frame();
    }
    bool isRunning(const char* path) {
        frame();
        for (GSProtocol::RequestHandle handle : transport().running)
            if (pathOf(handle) == path)
                return true;
        return false;
    }
    static std::string savedOfferId() {
        return Shop::get()->getSavedData(ShopOffer::kSavedName, ShopOffer::kSavedGroup).getString("");
    }
    static void setGold(uint64_t amount) {
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Gold, amount});
    }

    struct QuestRecorder : gameAPI::QuestEvent::Listener {
        void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
            if (type == gameAPI::QuestEvent::Type::CollectFreeInPremium)
                gRecorded.freeQuests += static_cast<int>(value);
        }
    } mQuests;
};

TEST_F(OfferTest, ReadinessAndPurchaseChecksFollowTimesCountsStoreInventoriesGoldAndVideos) {
    struct Case {
        const char* name;
        const char* product;
        std::string extra;
        std::function<void()> arrange;
        Error ready;
        Result check;
    };
    proto_vantor::Units twoFree;
    twoFree.set_unit_slots(2);
    proto_vantor::Units overFull;
    overFull.set_unit_slots(0);
    const std::string threeUnits =
        "reward { reward_items { reward_item_type: UNIT unit_info { unit_type: T_34 unit_tier: RARE_UNIT } } "
        "reward_items { reward_item_type: UNIT unit_info { unit_type: T_34 unit_tier: RARE_UNIT } } "
        "reward_items { reward_item_type: UNIT unit_info { unit_type: T_34 unit_tier: RARE_UNIT } } }";
    const Case cases[] = {
        {"starts later", "free", "start_timestamp: " + std::to_string(kNow + 1), nullptr, Error::Error,
         Result::NotReady},
        {"ended", "free", "end_timestamp: " + std::to_string(kNow), nullptr, Error::Error, Result::NotReady},
        {"sold out", "free", "available_count: 0", nullptr, Error::Error, Result::NotReady},
        {"store busy", "kru_pack", "", beginRestore, Error::IsBusy, Result::NotReady},
        {"no network", "kru_pack", "", [] { platform::install::getNetworkStatus([] { return 0; }); },
         Error::NoNetwork, Result::NotReady},
        {"store ready", "kru_pack", "", nullptr, Error::NoErrors, Result::Ok},
        {"gold price 0", "gold_offer", "gold_price: 0", [] { setGold(100); }, Error::NoErrors,
         Result::NotEnoughGold},
        {"gold short", "gold_offer", "gold_price: 101", [] { setGold(100); }, Error::NoErrors,
         Result::NotEnoughGold},
        {"gold enough", "gold_offer", "gold_price: 100", [] { setGold(100); }, Error::NoErrors, Result::Ok},
        {"three units, two places", "free", threeUnits,
         [&] { PlayerProfile::getUnitsInventory().load(twoFree, nullptr); }, Error::NoErrors,
         Result::NoUnitSlots},
        {"inventory over capacity", "free", threeUnits,
         [&] { PlayerProfile::getUnitsInventory().load(overFull, nullptr); }, Error::NoErrors,
         Result::NoUnitSlots},
        {"video unavailable", "advertising_offer", "", nullptr, Error::NoErrors, Result::VideoUnavailable},
        {"video available", "advertising_offer", "", [this] { setVideoReady(true); }, Error::NoErrors,
         Result::Ok},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ShopOffer> made = offer("ready" + std::to_string(index++), c.product, c.extra);
        if (c.arrange)
            c.arrange();
        EXPECT_EQ(made->isReadyToBuy(), c.ready);
        if (c.check == Result::NotReady)
            logs().expectLog(
                checkReport("!\"Fail to \" \"isReadyToBuy() == PurchaseError::NoErrors\"\" !!!\""));
        EXPECT_EQ(made->canBuy(), c.check);
        endRestore();
        platform::install::getNetworkStatus([] { return 1; });
    }
}

TEST_F(OfferTest, AnHqLevelRewardEndsTheOfferOnceEveryBuildingReachesWhatItAllows) {
    const std::string hqLevels =
        "reward { reward_items { reward_item_type: HQ_LEVEL hq_level_info { hq_level: 3 } } "
        "reward_items { reward_item_type: HQ_LEVEL hq_level_info { hq_level: 5 } } }";
    auto* warBase = game_test::FakeWarBase::get();
    ASSERT_NE(warBase, nullptr);
    // Something is still open at level 3 only: the highest level decides.
    warBase->setUpgradableBuildingTypes(3, {{1, 2, 3}});
    const std::shared_ptr<ShopOffer> hq = offer("hq", "free", hqLevels);
    hq->checkHqLevelReward();
    EXPECT_EQ(hq->mEndTime, kNow);
    EXPECT_FALSE(hq->isActive());

    warBase->setUpgradableBuildingTypes(5, {{1, 4, 5}});
    const std::shared_ptr<ShopOffer> open = offer("open", "free", hqLevels);
    open->checkHqLevelReward();
    EXPECT_EQ(open->mEndTime, kNow + 3600);
    const std::shared_ptr<ShopOffer> plain = offer("plain", "free");
    plain->checkHqLevelReward();
    EXPECT_EQ(plain->mEndTime, kNow + 3600) << "no headquarters level in its reward";
}

TEST_F(OfferTest, LoadsRefuseMissingPartsAndTextsFollowThePriceKind) {
    ShopOffer bare;
    proto_vantor::Offer noTab;
    noTab.set_offer_id("x");
    logs().expectLog(checkReport("!\"Fail to \" \"!mTabIDBackend.empty()\"\" !!!\""));
    EXPECT_FALSE(bare.load(noTab));
    EXPECT_TRUE(bare.loadOffer(noTab, String("given"), false, true)) << "the short form with a given tab";
    EXPECT_STREQ(bare.mTabIDBackend.data(), "given");
    logs().expectLog(checkReport("!mReward.isEmpty()"));
    logs().expectLog(checkReport("offerInfo.has_content()"));
    EXPECT_FALSE(bare.loadOffer(noTab, String("given"), true, true));
    EXPECT_TRUE(logs().contains("Offer name: ''"));
    EXPECT_STREQ(bare.getName().data(), "OFFER_NAME");

    const std::shared_ptr<ShopOffer> gold = offer("g", "gold_offer", "gold_price: 250");
    EXPECT_STREQ(gold->getPriceText().data(), "250");
    EXPECT_FALSE(gold->isStoreProduct());
    const std::shared_ptr<ShopOffer> store = offer("s", "kru_pack", "gold_price: 250");
    EXPECT_EQ(store->mGoldPrice, 0u) << "only gold offers read their price";
    EXPECT_STREQ(store->getPriceText().data(), "$1.99");
    EXPECT_TRUE(store->getOldPriceText().empty());
    store->mOldPriceProductId = String("kru_pack");
    EXPECT_STREQ(store->getOldPriceText().data(), "$1.99");
}

// Each row buys one offer of its own through the server's answers, the
// store and the video, in the order the row gives.
TEST_F(OfferTest, PurchasesOfEveryKindGrantOnceAndAnswerTheBuyer) {
    struct Row {
        const char* name;
        std::function<void(OfferTest&)> run;
    };
    const Row rows[] = {
        {"free: the reward comes with the start answer",
         [](OfferTest& t) {
             const std::shared_ptr<ShopOffer> free = t.offer("f", "free");
             Buyer buyer;
             ASSERT_TRUE(free->startBuy(buyer.callback));
             EXPECT_TRUE(buyer.answers.empty());
             EXPECT_EQ(gRecorded.granted, 0);
             t.answerStart("f", "free");
             EXPECT_EQ(buyer.answers, (std::vector<std::pair<bool, uint64_t>>{{true, kRewardGold}}));
             EXPECT_EQ(free->mAvailableCount, 0u);
             EXPECT_EQ(gRecorded.granted, 1);
             EXPECT_EQ(gRecorded.collectedGold, std::vector<uint64_t>{kRewardGold});
             EXPECT_EQ(gRecorded.freeQuests, 1);
             EXPECT_TRUE(savedOfferId().empty()) << "no record for a free offer";
         }},
        {"store success",
         [](OfferTest& t) {
             const std::shared_ptr<ShopOffer> paid = t.offer("p", "kru_pack");
             Buyer buyer;
             ASSERT_TRUE(paid->startBuy(buyer.callback));
             EXPECT_EQ(savedOfferId(), "p");
             EXPECT_TRUE(gRecorded.storePayments.empty()) << "the store waits for the server";
             t.answerStart("p", "kru_pack");
             EXPECT_EQ(gRecorded.storePayments, std::vector<std::string>{"kru_pack"});
             t.payAtStore(true);
             EXPECT_EQ(buyer.answers, (std::vector<std::pair<bool, uint64_t>>{{true, kRewardGold}}));
             EXPECT_EQ(gRecorded.granted, 1);
             EXPECT_FALSE(paid->isPurchasing());
             EXPECT_TRUE(savedOfferId().empty());
             storeAnswer("kru_pack", purchase::Response::KindBought);
             EXPECT_EQ(gRecorded.granted, 1) << "an answer nobody claims grants nothing";
         }},
        {"store failure: cancel, then the buyer hears false",
         [](OfferTest& t) {
             const std::shared_ptr<ShopOffer> paid = t.offer("p2", "kru_pack");
             Buyer buyer;
             ASSERT_TRUE(paid->startBuy(buyer.callback));
             t.answerStart("p2", "kru_pack");
             t.payAtStore(false);
             EXPECT_TRUE(buyer.answers.empty()) << "only after the cancel answer";
             t.answerCancel("reason: \"Failed\" purchase_product_id: \"kru_pack\" offer_id: \"p2\"");
             EXPECT_EQ(buyer.answers, (std::vector<std::pair<bool, uint64_t>>{{false, 0}}));
             EXPECT_EQ(gRecorded.granted, 0);
             EXPECT_EQ(paid->mAvailableCount, 1u);
             EXPECT_TRUE(savedOfferId().empty());
         }},
        {"gold: paid with the start answer, refused once unaffordable",
         [](OfferTest& t) {
             setGold(300);
             const std::shared_ptr<ShopOffer> gold = t.offer("g", "gold_offer", "gold_price: 200");
             Buyer buyer;
             ASSERT_TRUE(gold->startBuy(buyer.callback));
             t.answerStart("g", "gold_offer");
             EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Gold), 100u);
             EXPECT_EQ(buyer.answers, (std::vector<std::pair<bool, uint64_t>>{{true, kRewardGold}}));

             setGold(200);
             const std::shared_ptr<ShopOffer> later = t.offer("g2", "gold_offer", "gold_price: 200");
             Buyer late;
             ASSERT_TRUE(later->startBuy(late.callback));
             setGold(199);
             t.answerStart("g2", "gold_offer");
             t.answerCancel("reason: \"Failed\" purchase_product_id: \"gold_offer\" offer_id: \"g2\"");
             EXPECT_EQ(late.answers, (std::vector<std::pair<bool, uint64_t>>{{false, 0}}));
             EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Gold), 199u);
         }},
        {"video: watched pays after the start answer, not watched answers false",
         [](OfferTest& t) {
             t.setVideoReady(true);
             const std::shared_ptr<ShopOffer> video = t.offer("v", "advertising_offer");
             Buyer buyer;
             ASSERT_TRUE(video->startBuy(buyer.callback));
             EXPECT_EQ(shownVideoId(), "v");
             EXPECT_FALSE(t.isRunning(kStart)) << "nothing is told before the video";
             t.endVideo(true);
             t.answerStart("v", "advertising_offer");
             EXPECT_EQ(buyer.answers, (std::vector<std::pair<bool, uint64_t>>{{true, kRewardGold}}));

             const std::shared_ptr<ShopOffer> skipped = t.offer("v2", "advertising_offer");
             Buyer skipper;
             ASSERT_TRUE(skipped->startBuy(skipper.callback));
             t.endVideo(false);
             EXPECT_EQ(skipper.answers, (std::vector<std::pair<bool, uint64_t>>{{false, 0}}));
             EXPECT_FALSE(t.isRunning(kStart));
             // A video that cannot show refuses the purchase at once.
             t.setVideoReady(false);
             test_support::logs().expectLog(R"x(!"Fail to " "canBuy() == ResultCode::Ok"" !!!")x");
             Buyer refused;
             EXPECT_FALSE(skipped->startBuy(refused.callback));
             EXPECT_TRUE(refused.answers.empty());
             t.setVideoReady(true);
             EXPECT_TRUE(skipped->startBuy(refused.callback)) << "and leaves nothing behind";
             t.endVideo(false);
             EXPECT_EQ(gRecorded.granted, 1);
         }},
        {"a buyer that let go gets nothing, the purchase still completes",
         [](OfferTest& t) {
             const std::shared_ptr<ShopOffer> free = t.offer("f2", "free");
             auto buyer = std::make_unique<Buyer>();
             ASSERT_TRUE(free->startBuy(buyer->callback));
             buyer.reset();
             t.answerStart("f2", "free");
             EXPECT_EQ(gRecorded.granted, 1);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gRecorded = Recorded();
        row.run(*this);
    }
}

TEST_F(OfferTest, ASecondStartIsRefusedAndTheRunningPurchaseGoesOn) {
    const std::shared_ptr<ShopOffer> paid = offer("p", "kru_pack");
    Buyer first;
    Buyer second;
    ASSERT_TRUE(paid->startBuy(first.callback));
    logs().expectLog(checkReport("!\"Fail to \" \"mBuyingProductId.empty()\"\" !!!\""));
    EXPECT_FALSE(paid->startBuy(second.callback));
    answerStart("p", "kru_pack");
    EXPECT_FALSE(isRunning(kStart)) << "one start request only";
    EXPECT_FALSE(isRunning(kCancel));
    payAtStore(true);
    EXPECT_EQ(first.answers, (std::vector<std::pair<bool, uint64_t>>{{true, kRewardGold}}));
    EXPECT_TRUE(second.answers.empty());
    EXPECT_EQ(gRecorded.granted, 1);
}

TEST_F(OfferTest, AFreeOfferLeavesAPendingStoreRecordAlone) {
    const std::shared_ptr<ShopOffer> paid = offer("p", "kru_pack");
    Buyer payer;
    ASSERT_TRUE(paid->startBuy(payer.callback));
    answerStart("p", "kru_pack");
    const std::shared_ptr<ShopOffer> free = offer("f", "free");
    Buyer taker;
    ASSERT_TRUE(free->startBuy(taker.callback));
    answerStart("f", "free");
    EXPECT_EQ(savedOfferId(), "p");
}

TEST_F(OfferTest, ARefusedStoreStartRollsBackAndSendsNothing) {
    const std::shared_ptr<ShopOffer> broken = offer("e", "");
    Buyer buyer;
    logs().expectLog(checkReport("!\"Fail to get purchase info!\""));
    EXPECT_FALSE(broken->startBuy(buyer.callback));
    EXPECT_FALSE(isRunning(kStart));
    EXPECT_FALSE(isRunning(kCancel));
    EXPECT_TRUE(buyer.answers.empty());
    EXPECT_TRUE(savedOfferId().empty());
    EXPECT_FALSE(broken->isPurchasing());
    // Nothing was left half-started: a later offer buys as usual.
    const std::shared_ptr<ShopOffer> free = offer("f", "free");
    ASSERT_TRUE(free->startBuy(buyer.callback));
    answerStart("f", "free");
    EXPECT_EQ(buyer.answers.size(), 1u);
}

TEST_F(OfferTest, AfterANewEnterOnlyTheOfferOfTheSavedIdClaimsThePaymentOnce) {
    // The Shop's own offer, which the next enter's Shop replaces.
    ASSERT_NO_FATAL_FAILURE(enter(shop_test::ownerState(shop_test::tabState(
        {"offer_id: 'a' shop_tab_id: 't' purchase_product_id: 'kru_pack' available_count: 1 end_timestamp: " +
         std::to_string(kNow + 3600) +
         " content {} reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD "
         "amount: " +
         std::to_string(kRewardGold) + " } } }"}))));
    const std::shared_ptr<ShopOffer> stale = Shop::get()->getOffersLogic().findOffer("a");
    ASSERT_NE(stale, nullptr);
    Buyer buyer;
    ASSERT_TRUE(stale->startBuy(buyer.callback));
    answerStart("a", "kru_pack");
    ASSERT_EQ(gRecorded.storePayments.size(), 1u);

    // The offers are made anew; a page still holds the old object.
    ASSERT_NO_FATAL_FAILURE(enter());
    const std::shared_ptr<ShopOffer> other = offer("b", "kru_pack");
    const std::shared_ptr<ShopOffer> fresh = offer("a", "kru_pack", "available_count: 0");
    EXPECT_EQ(savedOfferId(), "a");
    payAtStore(true);
    // The server counted the payment already: it is granted all the same,
    // and the next enter brings the server's state.
    logs().expectLog(checkReport("!\"Fail to \" \"mAvailableCount > 0\"\" !!!\""));
    EXPECT_EQ(gRecorded.granted, 1);
    EXPECT_EQ(gRecorded.collectedGold, std::vector<uint64_t>{kRewardGold});
    EXPECT_TRUE(buyer.answers.empty()) << "the old page is not answered";
    EXPECT_EQ(stale->isReadyToBuy(), Error::Error) << "and sells nothing more";
    EXPECT_TRUE(savedOfferId().empty());
    EXPECT_EQ(other->mAvailableCount, 1u);
    EXPECT_TRUE(Shop::get()->isOutOfDate());
    storeAnswer("kru_pack", purchase::Response::KindBought);
    EXPECT_EQ(gRecorded.granted, 1);
}

TEST_F(OfferTest, AFreeOfferWithNothingLeftAtTheAnswerGrantsNothingAndAnswersFalse) {
    const std::shared_ptr<ShopOffer> free = offer("f", "free");
    Buyer buyer;
    ASSERT_TRUE(free->startBuy(buyer.callback));
    free->mAvailableCount = 0;
    logs().expectLog(checkReport("!\"Fail to \" \"mAvailableCount > 0\"\" !!!\""));
    answerStart("f", "free");
    EXPECT_EQ(buyer.answers, (std::vector<std::pair<bool, uint64_t>>{{false, 0}}));
    EXPECT_EQ(gRecorded.granted, 0);
    EXPECT_TRUE(Shop::get()->isOutOfDate());
}

TEST_F(OfferTest, AnOfferGoneBeforeItsAnswerIsNotCalled) {
    std::shared_ptr<ShopOffer> free = offer("f", "free");
    Buyer buyer;
    ASSERT_TRUE(free->startBuy(buyer.callback));
    free.reset();
    answerStart("f", "free");
    EXPECT_TRUE(buyer.answers.empty());
    EXPECT_EQ(gRecorded.granted, 0);
}

TEST_F(OfferTest, ALimitedOfferRecordsTheStartOfItsVideo) {
    setVideoReady(true);
    const std::shared_ptr<ShopOffer> limited =
        offer("l", "advertising_offer", "", std::make_shared<shop::api::ShopOfferLimitedByPopup>());
    Buyer buyer;
    (void)game_test::takePendingBatch();
    ASSERT_TRUE(limited->startBuy(buyer.callback));
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(game_test::describe(batch.actions(0)).fields, "video_type: 6");
}

} // namespace
} // namespace shop_offer_test
