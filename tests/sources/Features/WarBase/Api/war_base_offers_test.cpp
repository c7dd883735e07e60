// The extra-builder and no-ads offers: their states from the owner enter, a
// qualifying purchase making the builder collectable (at once while the
// no-ads offer runs), the no-ads purchase through the store's answer, and the
// seen marks written once.
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace war_base_test;
using test_support::logs;
using war_base::api::BuildersLogic;
using war_base::api::DisableAdsLogic;

std::vector<std::string> gStoreCalls;

bool recordStoreCall(const char* productId, const char*, platform::PurchaseCallback) {
    gStoreCalls.emplace_back(productId);
    return true;
}

class WarBaseOffers : public WarBaseTest {
protected:
    void SetUp() override {
        WarBaseTest::SetUp();
        gStoreCalls.clear();
        platform::install::getNetworkStatus([] { return 1; });
        platform::install::startPurchase(recordStoreCall);
        game_center::loggedInStatusChanged(true, false);
    }
    void TearDown() override {
        game_center::loggedInStatusChanged(false, false);
        WarBaseTest::TearDown();
    }

    // The typical base with its offers replaced.
    WarBase& enterWithOffers(const char* builderOffer, int64_t adsEnd) {
        auto response =
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_base_typical.textproto");
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(builderOffer,
                                                                  response.mutable_extra_builder_offer()));
        response.mutable_ad_disabled_offer()->set_end_timestamp(static_cast<uint32_t>(adsEnd));
        enterOwner(response);
        return *WarBase::get();
    }

    static void storeAnswer(const char* item) {
        purchase::Response response;
        response.kind = purchase::Response::KindBought;
        response.itemName = item;
        response.productId = item;
        event::send<event::Id::PurchaseFinished>(&response);
    }
    // A seller of `kind` announces a bought item.
    static void succeed(int kind) {
        const gameAPI::PurchaseInfo info{kind, 0};
        event::send<game_event::Id::PurchaseSucceeded>(&info);
    }
};

TEST_F(WarBaseOffers, BuilderOfferStatesFromTheEnter) {
    struct Case {
        const char* offer;
        uint32_t state;
    };
    const Case cases[] = {
        {"", BuildersLogic::NoOffer},
        {"is_visible: true", BuildersLogic::Offered},
        {"is_visible: true is_can_collect: true", BuildersLogic::Collectable},
        {"is_visible: true is_can_collect: true is_collected: true", BuildersLogic::Collected}};
    WarBase& base = enterWithOffers("", kNow + 3600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        proto_vantor::ExtraBuilderOffer offer;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.offer, &offer));
        ASSERT_TRUE(base.getBuildersLogic()->load(&offer));
        EXPECT_EQ(base.getBuildersLogic()->getState(), c.state);
    }
}

TEST_F(WarBaseOffers, AQualifyingPurchaseCollectsTheBuilderAtOnceWhileNoAdsRuns) {
    WarBase& base = enterWithOffers("is_visible: true", kNow + 3600);
    BuildersLogic& builders = *base.getBuildersLogic();
    game_test::takePendingBatch();
    builders.collect();
    EXPECT_EQ(builders.getState(), BuildersLogic::Offered) << "nothing to collect yet";

    succeed(3);
    EXPECT_EQ(builders.getState(), BuildersLogic::Offered);
    succeed(4);
    EXPECT_EQ(builders.getState(), BuildersLogic::Collected);
    EXPECT_EQ(base.getBuildersCount(), 3u);
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(game_test::describe(batch.actions(0)).fields, "any_int: 1");
    succeed(4);
    EXPECT_EQ(base.getBuildersCount(), 3u) << "state 3 stays";
}

TEST_F(WarBaseOffers, WithoutNoAdsTheBuilderWaitsToBeCollected) {
    WarBase& base = enterWithOffers("is_visible: true", 0);
    succeed(4);
    EXPECT_EQ(base.getBuildersLogic()->getState(), BuildersLogic::Collectable);
    EXPECT_EQ(base.getBuildersCount(), 2u);
}

TEST_F(WarBaseOffers, TheNoAdsPurchaseCreditsOnceAndEndsTheOffer) {
    game_test::configDict(DisableAdsLogic::kConfig, "").addInt("vip_points", 30);
    game_test::configDict(DisableAdsLogic::kConfig, "").addInt("gold", 200);
    // The store's catalogue (config 2) sells the product.
    game_test::configDict(2, "items.kru_ads_off").addString("def_price", "$2.99");
    game_test::sendConfigsApplied({2});
    WarBase& base = enterWithOffers("", kNow + 3600);
    DisableAdsLogic& ads = *base.getDisableAdsLogic();
    EXPECT_TRUE(ads.isOfferActive());
    EXPECT_EQ(ads.getSecondsLeft(), 3600u);
    EXPECT_EQ(ads.checkPurchase(), gameAPI::Purchasable::NoErrors);
    EXPECT_EQ(ads.checkPurchase(String("gold_pack")), gameAPI::Purchasable::Error);
    proto_vantor::AdDisabledOffer offer;
    offer.set_end_timestamp(static_cast<uint32_t>(kNow));
    ASSERT_TRUE(ads.load(&offer));
    EXPECT_EQ(ads.checkPurchase(), gameAPI::Purchasable::Error) << "ended";
    offer.set_end_timestamp(static_cast<uint32_t>(kNow + 3600));
    ASSERT_TRUE(ads.load(&offer));

    std::vector<bool> results;
    ads.buy([&](bool success) { results.push_back(success); });
    EXPECT_EQ(gStoreCalls, std::vector<std::string>{"kru_ads_off"});
    storeAnswer("kru_ads_off");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Resource::Gold), 1200u);
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Resource::VipPoints), 30u);
    EXPECT_FALSE(ads.isOfferActive());

    gameAPI::PurchaseInfo info;
    EXPECT_FALSE(ads.getPurchaseInfo(String("gold_pack"), info));
    EXPECT_FALSE(ads.onPurchaseFinished(true, String("gold_pack")));
    EXPECT_TRUE(ads.getPurchaseInfo(String("kru_ads_off"), info));
    EXPECT_EQ(info.kind, 10);
}

TEST_F(WarBaseOffers, SeenMarksAreWrittenOnce) {
    WarBase& base = enterWithOffers("is_visible: true", kNow + 3600);
    EXPECT_FALSE(base.getBuildersLogic()->isSeen());
    EXPECT_FALSE(base.getDisableAdsLogic()->isSeen());
    base.getBuildersLogic()->markSeen();
    base.getDisableAdsLogic()->markSeen();
    EXPECT_EQ(base.getSavedData("seen", "additional_builders_offer").getInt64(0), 1);
    EXPECT_EQ(base.getSavedData("disable_ads.seen").getInt64(0), 1);
    // Cleared behind the logics' backs: a second mark writes nothing.
    base.clearSavedData("seen", "additional_builders_offer");
    base.clearSavedData("disable_ads.seen");
    base.getBuildersLogic()->markSeen();
    base.getDisableAdsLogic()->markSeen();
    EXPECT_FALSE(base.getSavedData("seen", "additional_builders_offer").isValid());
    EXPECT_FALSE(base.getSavedData("disable_ads.seen").isValid());
}

} // namespace
