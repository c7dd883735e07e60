// The no-ads, limited-by-popup and retention offers in a loaded Shop over a
// recording image request: the no-ads mission rule, the show test, the
// retention offer's load checks, its steps and their days, its availability
// past the end time, and a bought step granted once.
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferLimitedByPopup.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferNoAds.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"

#include "TolmarEngine/native/common/game_center.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/log_capture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shop_offer_kinds_test {
namespace {

using shop::api::ShopOffer;
using shop::api::ShopOfferRetention;
using shop_test::kNow;
using test_support::logs;

constexpr int64_t kDay = 86400;

int gGranted = 0;

void onGranted() {
    ++gGranted;
}

std::string gold(int amount) {
    return "{ reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: " +
           std::to_string(amount) + " } } }";
}
std::string background(const std::string& address) {
    return "{ localised_backgrounds { url: '" + address +
           "' format: 'png' width: 4 height: 4 localization: 1 } }";
}

class OfferKindsTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gGranted = 0;
        ShopContextTest::SetUp();
        pictures = std::make_unique<shop_test::OfferPictures>(false);
        event::regHandler<game_event::Id::ShopPurchaseGranted, onGranted>();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) {
            collectedGold.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
        });
        ASSERT_NO_FATAL_FAILURE(enter());
        tab->load(proto_vantor::OffersTab());
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        event::unregHandler<game_event::Id::ShopPurchaseGranted, onGranted>();
        pictures.reset();
        ShopContextTest::TearDown();
    }

    static proto_vantor::Offer parse(const std::string& text) {
        proto_vantor::Offer message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        return message;
    }
    // An offer of one purchase running for an hour in `tabId`, with `extra`
    // fields.
    static std::string offerText(const std::string& extra, const std::string& tabId = "t") {
        return "offer_id: 'o' shop_tab_id: '" + tabId +
               "' purchase_product_id: 'free' available_count: 1 start_timestamp: " +
               std::to_string(kNow - 60) + " end_timestamp: " + std::to_string(kNow + 3600) + " " + extra;
    }
    // A retention offer of 10, 20 and 30 gold whose step contents each have
    // a background; `collected` gives the server's collection times of the
    // steps already taken.
    std::shared_ptr<ShopOfferRetention> retention(const std::vector<int64_t>& collected = {}) {
        std::string text = offerText("offer_type: RETENTION_OFFER");
        for (int step = 0; step < 3; ++step) {
            std::string reward = gold(10 * (step + 1));
            if (step < static_cast<int>(collected.size()))
                reward.insert(reward.size() - 1,
                              " is_collected: true collected_at: " + std::to_string(collected[step]) + " ");
            text += " reward_list " + reward + " content_list " +
                    background("https://cdn.test/step" + std::to_string(step) + ".png");
        }
        auto offer = std::make_shared<ShopOfferRetention>();
        EXPECT_TRUE(offer->load(parse(text)));
        offer->setTab(tab);
        return offer;
    }

    std::unique_ptr<shop_test::OfferPictures> pictures;
    std::shared_ptr<shop::api::ShopOffersTab> tab = std::make_shared<shop::api::ShopOffersTab>();
    std::vector<uint64_t> collectedGold;
};

TEST_F(OfferKindsTest, TheNoAdsOfferIsListedAtTheConfiguredMissionsOfTheCurrentCountry) {
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(shop::api::ShopOfferNoAds::isMissionAllowed()) << "no config path";
    plist::Elem missions =
        game_test::configDict(shop::api::ShopOfferNoAds::kExperimentsConfig, "vyx.no_ads_offer_missions")
            .addArray("1");
    missions.addInt(nullptr, 2);
    missions.addInt(nullptr, 5);
    struct Case {
        uint32_t country;
        uint32_t mission;
        bool allowed;
    };
    for (const Case& c : {Case{0, 1, true}, Case{0, 4, true}, Case{0, 2, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.country) + "/" + std::to_string(c.mission));
        campaign->setProgress(c.country, c.mission);
        EXPECT_EQ(shop::api::ShopOfferNoAds::isMissionAllowed(), c.allowed);
    }
}

TEST_F(OfferKindsTest, TheShowTestNeedsTheContentTimePurchasesAndNoRemoval) {
    struct Case {
        const char* name;
        std::string extra;
        std::function<void(ShopOffer&)> change;
        bool shown;
    };
    const Case cases[] = {
        {"loaded, running, one left", "content {}", nullptr, true},
        {"ended", "content {}", [](ShopOffer& o) { o.setEndTimestamp(kNow); }, false},
        {"used up", "content {}", [](ShopOffer& o) { o.setAvailableCount(0); }, false},
        {"removed", "content {}", [](ShopOffer& o) { o.markRemoved(); }, false},
        {"icon still loading",
         "content { icon_url { url: 'https://cdn.test/i.png' format: 'png' width: 4 height: 4 localization: "
         "1 } }",
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto noAds = std::make_shared<shop::api::ShopOfferNoAds>();
        auto limited = std::make_shared<shop::api::ShopOfferLimitedByPopup>();
        // Neither needs a tab of its own.
        ASSERT_TRUE(noAds->load(parse(offerText("reward " + gold(5) + " " + c.extra, ""))));
        ASSERT_TRUE(limited->load(parse(offerText("reward " + gold(5) + " " + c.extra, ""))));
        if (c.change) {
            c.change(*noAds);
            c.change(*limited);
        }
        EXPECT_EQ(noAds->canShow(), c.shown);
        EXPECT_EQ(limited->canShow(), c.shown);
    }
}

TEST_F(OfferKindsTest, ARetentionLoadChecksTheTypeThenTheRewardsThenTheContents) {
    struct Case {
        const char* name;
        std::string extra;
        const char* report;
    };
    const std::string three =
        " reward_list " + gold(1) + " reward_list " + gold(2) + " reward_list " + gold(3);
    const Case cases[] = {
        {"another type", "offer_type: LIMITED_BY_TIME" + three,
         "!\"Fail to \" \"offerInfo.offer_type() == proto_vantor::OfferType::RETENTION_OFFER\"\" !!!\""},
        {"two rewards, no contents",
         "offer_type: RETENTION_OFFER reward_list " + gold(1) + " reward_list " + gold(2),
         "!\"Fail to \" \"offerInfo.reward_list_size() == 3\"\" !!!\""},
        {"three rewards, one content", "offer_type: RETENTION_OFFER" + three + " content_list {}",
         "!\"Fail to \" \"offerInfo.content_list_size() == 3\"\" !!!\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        logs().expectLog(c.report);
        ShopOfferRetention offer;
        EXPECT_FALSE(offer.load(parse(offerText(c.extra))));
        EXPECT_EQ(logs().count("!\"Fail to \""), 1u) << "only the first failing check";
    }
}

TEST_F(OfferKindsTest, RetentionStepsRaiseTheTabThenUseUpThePurchaseAtTheThird) {
    tab->setPriority(5);
    const std::shared_ptr<ShopOfferRetention> offer = retention();
    EXPECT_EQ(offer->getNextRewardDay(), 0);
    std::vector<uint64_t> taken;
    taken.push_back(offer->takeNextReward().getResources().getAmount(gameAPI::resource::Type::Gold));
    EXPECT_EQ(tab->getPriority(), ShopOfferRetention::kStartedTabPriority);
    EXPECT_EQ(offer->getAvailableCount(), 1u);
    EXPECT_EQ(offer->getNextRewardDay(), kNow / kDay + 1) << "the next server day";
    GSProtocol::testing::setServerTime(kNow + 3 * kDay);
    EXPECT_EQ(offer->getNextRewardDay(), kNow / kDay + 1) << "still that day when it lies behind";
    for (int step = 1; step < 3; ++step) {
        const gameAPI::Reward reward = offer->takeNextReward();
        EXPECT_FALSE(reward.isCollected());
        taken.push_back(reward.getResources().getAmount(gameAPI::resource::Type::Gold));
    }
    EXPECT_EQ(taken, (std::vector<uint64_t>{10, 20, 30}));
    EXPECT_EQ(offer->getAvailableCount(), 0u);
    EXPECT_EQ(offer->getNextRewardDay(), (kNow + 3 * kDay) / kDay + 1);
}

TEST_F(OfferKindsTest, OnlyTheFirstRetentionStepEndsWithTheOffersTime) {
    const std::shared_ptr<ShopOfferRetention> fresh = retention();
    const std::shared_ptr<ShopOfferRetention> started = retention({kNow - kDay});
    EXPECT_FALSE(fresh->isAvailable(true, false, nullptr)) << "backgrounds still loading";
    shop_test::OfferPictures::deliver();
    EXPECT_TRUE(fresh->isContentReady());
    EXPECT_TRUE(fresh->isAvailable(true, false, nullptr));
    EXPECT_TRUE(started->isAvailable(true, false, nullptr));
    EXPECT_FALSE(started->isAvailable(true, true, nullptr)) << "a started offer is not a second one";
    GSProtocol::testing::setServerTime(kNow + 3600);
    EXPECT_FALSE(fresh->isAvailable(true, false, nullptr));
    EXPECT_TRUE(started->isAvailable(true, false, nullptr));
    EXPECT_TRUE(fresh->isAvailable(false, false, nullptr)) << "unchecked";
}

TEST_F(OfferKindsTest, ABoughtFreeStepIsGrantedOnceWithItsQuestEvent) {
    struct Quests : gameAPI::QuestEvent::Listener {
        int free = 0;
        void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
            if (type == gameAPI::QuestEvent::Type::CollectFreeInPremium)
                free += static_cast<int>(value);
        }
    } quests;
    gameAPI::QuestEvent::addListener(&quests);
    const std::shared_ptr<ShopOfferRetention> offer = retention({kNow - kDay, kNow - 60});
    shop_test::OfferPictures::deliver();
    auto answers = std::make_shared<ShopOffer::BuyCallback>([](bool, const gameAPI::Reward&) {});
    ASSERT_TRUE(offer->startBuy(answers));
    std::string fields;
    const GSProtocol::RequestHandle start =
        request<proto_vantor::StartBuyOfferRequest>("/proto_gs_api/offers/start_buy_offer", &fields);
    answer(start, proto_vantor::StartBuyOfferResponse());
    frame();
    gameAPI::QuestEvent::removeListener(&quests);
    EXPECT_EQ(collectedGold, std::vector<uint64_t>{30}) << "the third step";
    EXPECT_EQ(gGranted, 1);
    EXPECT_EQ(quests.free, 1);
    EXPECT_EQ(offer->getAvailableCount(), 0u);
}

} // namespace
} // namespace shop_offer_kinds_test
