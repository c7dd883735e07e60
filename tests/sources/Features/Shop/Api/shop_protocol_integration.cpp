// The shop's requests through real libcurl at the loopback fixture server:
// each path as the server received it, read by protoc, and its answer at the
// callback; a purchase path with a stored answer in the request cache still
// goes to the server.
#include "sources/Features/Shop/Api/shop_protocol.h"

#include "sources/Context/Protocol/Proto/chain_offers.pb.h"
#include "sources/Context/Protocol/Proto/dollar_shops.pb.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/Protocol/Proto/personal_offers.pb.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Tools/request_cache.h"
#include "tests/support/game/wrapper_loopback.h"

#include <functional>
#include <string>

namespace shop_protocol_integration {
namespace {

namespace wire = shop::api::protocol;
using namespace proto_vantor;

class ShopLoopback : public game_test::WrapperLoopback {
protected:
    void TearDown() override {
        request_cache::testing::reset();
        WrapperLoopback::TearDown();
    }
    // A callback of any answer type that marks `answered`.
    template <class Response> static wire::Callback<Response> mark(int& answered) {
        return [&answered](const Response* response) { answered += response ? 1 : 0; };
    }
};

TEST_F(ShopLoopback, EveryPathArrivesAsSentAndIsAnswered) {
    struct Case {
        std::function<int(int&)> post;
        const char* path;
        const char* type;
        const char* schema;
        const char* text;
    };
    const Case cases[] = {
        {[](int& a) { return wire::request_startBuyOffer("o1", "kru_pack", mark<StartBuyOfferResponse>(a)); },
         "/proto_gs_api/offers/start_buy_offer", "proto_vantor.StartBuyOfferRequest", "offers.proto",
         "offer_id: \"o1\"\npurchase_product_id: \"kru_pack\"\n"},
        {[](int& a) {
             return wire::request_cancelBuyOffer("Failed", "o1", "kru_pack", mark<CancelBuyOfferResponse>(a));
         },
         "/proto_gs_api/offers/cancel_buy_offer", "proto_vantor.CancelBuyOfferRequest", "offers.proto",
         "reason: \"Failed\"\npurchase_product_id: \"kru_pack\"\noffer_id: \"o1\"\n"},
        {[](int& a) {
             return wire::request_startBuyPersonalOffer("p1", "free", mark<StartBuyPersonalOfferResponse>(a));
         },
         "/proto_gs_api/personal_offers/start_buy_personal_offer",
         "proto_vantor.StartBuyPersonalOfferRequest", "personal_offers.proto",
         "offer_id: \"p1\"\npurchase_product_id: \"free\"\n"},
        {[](int& a) {
             return wire::request_cancelBuyPersonalOffer("Failed", "p1", "kru_pack",
                                                         mark<CancelBuyPersonalOfferResponse>(a));
         },
         "/proto_gs_api/personal_offers/cancel_buy_personal_offer",
         "proto_vantor.CancelBuyPersonalOfferRequest", "personal_offers.proto", nullptr},
        {[](int& a) { return wire::request_getPersonalOffers(mark<GetPersonalOffersResponse>(a)); },
         "/proto_gs_api/personal_offers/get_personal_offers", "proto_vantor.GetPersonalOffersRequest",
         "personal_offers.proto", ""},
        {[](int& a) {
             return wire::request_startBuyChainOffer("c1", "", "advertising_offer",
                                                     mark<StartBuyChainOfferResponse>(a));
         },
         "/proto_gs_api/chain_offers/start_buy_chain_offer", "proto_vantor.StartBuyChainOfferRequest",
         "chain_offers.proto", "offer_id: \"c1\"\npurchase_product_id: \"advertising_offer\"\n"},
        {[](int& a) {
             return wire::request_cancelBuyChainOffer("Failed", "c1", "ch", "kru_pack",
                                                      mark<CancelBuyChainOfferResponse>(a));
         },
         "/proto_gs_api/chain_offers/cancel_buy_chain_offer", "proto_vantor.CancelBuyChainOfferRequest",
         "chain_offers.proto", nullptr},
        {[](int& a) {
             return wire::request_startBuyDollarSlot("s1", "kru_pack", wire::DollarShopType::Monthly,
                                                     mark<StartBuyDollarSlotResponse>(a));
         },
         "/proto_gs_api/dollar_shops/start_buy_slot", "proto_vantor.StartBuyDollarSlotRequest",
         "dollar_shops.proto",
         "slot_id: \"s1\"\npurchase_product_id: \"kru_pack\"\nshop_type: MONTHLY_DOLLAR_SHOP\n"},
        {[](int& a) {
             return wire::request_cancelBuyDollarSlot("Failed", "s1", "kru_pack", wire::DollarShopType::Daily,
                                                      mark<CancelBuyDollarSlotResponse>(a));
         },
         "/proto_gs_api/dollar_shops/cancel_buy_slot", "proto_vantor.CancelBuyDollarSlotRequest",
         "dollar_shops.proto", nullptr},
        {[](int& a) { return wire::request_refreshShopSlots(wire::SoftShopType::Arena, mark<Shop>(a)); },
         "/proto_gs_api/shop/refresh_shop_slots", "proto_vantor.RefreshShopSlotsRequest", "shop.proto",
         "shop_type: ARENA_SHOP\n"},
        {[](int& a) { return wire::request_getShops(mark<Shops>(a), false); }, "/proto_gs_api/shop/get_shops",
         "proto_vantor.GetShopsRequest", "shop.proto", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int answered = 0;
        ASSERT_NE(c.post(answered), 0);
        ASSERT_TRUE(pumpUntil([&] { return answered > 0; }));
        EXPECT_EQ(answered, 1);
        const auto records = recordsOf(c.path);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["path"].get<std::string>().find("//"), std::string::npos);
        const std::string text = decoded(c.type, c.schema, messageOf(records[0]));
        if (c.text)
            EXPECT_EQ(text, c.text);
        else
            EXPECT_NE(text.find("reason: \"Failed\""), std::string::npos) << text;
    }
}

TEST_F(ShopLoopback, APurchasePathIsPostedEvenWithAStoredAnswer) {
    constexpr const char* kPath = "/proto_gs_api/offers/start_buy_offer";
    StartBuyOfferRequest request;
    request.set_offer_id("o1");
    request.set_purchase_product_id("kru_pack");
    request_cache::setLifetime(kPath, 3600);
    const std::string stored = "stored";
    request_cache::setResponse(kPath, request.SerializeAsString(), stored.data(),
                               static_cast<int>(stored.size()));
    int answered = 0;
    ASSERT_NE(wire::request_startBuyOffer("o1", "kru_pack", mark<StartBuyOfferResponse>(answered)), 0);
    ASSERT_TRUE(pumpUntil([&] { return answered > 0; }));
    EXPECT_EQ(recordsOf(kPath).size(), 1u);
}

} // namespace
} // namespace shop_protocol_integration
