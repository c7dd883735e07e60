// The shop's wrappers: each request against the path and fields it posted,
// its input policy and restart on failure, with the shop types checked once
// more by protoc over the posted bytes; each owner action against the case
// and fields it recorded, the record flags, and the popup sources.
#include "sources/Features/Shop/Api/shop_protocol.h"

#include "sources/Context/Protocol/Proto/chain_offers.pb.h"
#include "sources/Context/Protocol/Proto/dollar_shops.pb.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/Protocol/Proto/personal_offers.pb.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace shop_protocol_test {
namespace {

namespace wire = shop::api::protocol;
using Policy = gameAPI::protocol::InputPolicy;
using Source = gameAPI::Feature::Type;
using Soft = wire::SoftShopType;
using Dollar = wire::DollarShopType;

constexpr int kShopActions = 20;

// The callback type a wrapper takes for `Response`.
template <class Response> using Cb = wire::Callback<Response>;

class ShopWrappers : public game_test::WrapperTest {
protected:
    template <class Request, class Response>
    game_test::PostedRequest send(std::function<int(Cb<Response>)> wrapper) {
        return post<Request, Response>(
            [wrapper](Cb<Response> callback) { return static_cast<uint32_t>(wrapper(std::move(callback))); });
    }
};

TEST_F(ShopWrappers, EachRequestPostsItsPathAndFieldsAndRestartsOnFailure) {
    using namespace proto_vantor;
    const PostCase cases[] = {
        {"start offer",
         [&] {
             return send<StartBuyOfferRequest, StartBuyOfferResponse>(
                 [](auto cb) { return wire::request_startBuyOffer("o1", "kru_pack", cb); });
         },
         "/proto_gs_api/offers/start_buy_offer", "offer_id: \"o1\" purchase_product_id: \"kru_pack\"",
         Policy::BlockInput},
        {"cancel offer",
         [&] {
             return send<CancelBuyOfferRequest, CancelBuyOfferResponse>(
                 [](auto cb) { return wire::request_cancelBuyOffer("Failed", "o1", "kru_pack", cb); });
         },
         "/proto_gs_api/offers/cancel_buy_offer",
         "reason: \"Failed\" purchase_product_id: \"kru_pack\" offer_id: \"o1\"", Policy::BlockInput},
        {"start personal",
         [&] {
             return send<StartBuyPersonalOfferRequest, StartBuyPersonalOfferResponse>(
                 [](auto cb) { return wire::request_startBuyPersonalOffer("p1", "free", cb); });
         },
         "/proto_gs_api/personal_offers/start_buy_personal_offer",
         "offer_id: \"p1\" purchase_product_id: \"free\"", Policy::BlockInput},
        {"cancel personal",
         [&] {
             return send<CancelBuyPersonalOfferRequest, CancelBuyPersonalOfferResponse>(
                 [](auto cb) { return wire::request_cancelBuyPersonalOffer("Failed", "p1", "x", cb); });
         },
         "/proto_gs_api/personal_offers/cancel_buy_personal_offer",
         "reason: \"Failed\" purchase_product_id: \"x\" offer_id: \"p1\"", Policy::BlockInput},
        {"personal offers, an empty body",
         [&] {
             return send<GetPersonalOffersRequest, GetPersonalOffersResponse>(
                 [](auto cb) { return wire::request_getPersonalOffers(cb); });
         },
         "/proto_gs_api/personal_offers/get_personal_offers", "", Policy::BlockInput},
        {"start chain",
         [&] {
             return send<StartBuyChainOfferRequest, StartBuyChainOfferResponse>(
                 [](auto cb) { return wire::request_startBuyChainOffer("c1", "chain", "gold_offer", cb); });
         },
         "/proto_gs_api/chain_offers/start_buy_chain_offer",
         "offer_id: \"c1\" offers_chain_id: \"chain\" purchase_product_id: \"gold_offer\"",
         Policy::BlockInput},
        {"cancel chain",
         [&] {
             return send<CancelBuyChainOfferRequest, CancelBuyChainOfferResponse>(
                 [](auto cb) { return wire::request_cancelBuyChainOffer("Failed", "c1", "chain", "x", cb); });
         },
         "/proto_gs_api/chain_offers/cancel_buy_chain_offer",
         "reason: \"Failed\" purchase_product_id: \"x\" offer_id: \"c1\" offers_chain_id: \"chain\"",
         Policy::BlockInput},
        {"start dollar slot",
         [&] {
             return send<StartBuyDollarSlotRequest, StartBuyDollarSlotResponse>(
                 [](auto cb) { return wire::request_startBuyDollarSlot("s1", "x", Dollar::Weekly, cb); });
         },
         "/proto_gs_api/dollar_shops/start_buy_slot",
         "slot_id: \"s1\" purchase_product_id: \"x\" shop_type: 2", Policy::BlockInput},
        {"cancel dollar slot",
         [&] {
             return send<CancelBuyDollarSlotRequest, CancelBuyDollarSlotResponse>([](auto cb) {
                 return wire::request_cancelBuyDollarSlot("Failed", "s1", "x", Dollar::Monthly, cb);
             });
         },
         "/proto_gs_api/dollar_shops/cancel_buy_slot",
         "reason: \"Failed\" purchase_product_id: \"x\" slot_id: \"s1\" shop_type: 3", Policy::BlockInput},
        {"refresh, no leading slash",
         [&] {
             return send<RefreshShopSlotsRequest, Shop>(
                 [](auto cb) { return wire::request_refreshShopSlots(Soft::FactionCampaign, cb); });
         },
         "proto_gs_api/shop/refresh_shop_slots", "shop_type: 5", Policy::BlockInput},
        {"shops, blocking",
         [&] {
             return send<GetShopsRequest, Shops>([](auto cb) { return wire::request_getShops(cb, true); });
         },
         "proto_gs_api/shop/get_shops", "", Policy::BlockInput},
        {"shops, in the background",
         [&] {
             return send<GetShopsRequest, Shops>([](auto cb) { return wire::request_getShops(cb, false); });
         },
         "proto_gs_api/shop/get_shops", "", Policy::Background},
    };
    expectPosts(cases);
}

TEST_F(ShopWrappers, ShopTypesGoOutPlusOneAsProtocReadsThemAndAnInvalidOneAsZero) {
    struct Case {
        std::function<game_test::PostedRequest()> post;
        const char* type;
        const char* expected;
    };
    using namespace proto_vantor;
    const Case cases[] = {
        {[&] {
             return send<RefreshShopSlotsRequest, Shop>(
                 [](auto cb) { return wire::request_refreshShopSlots(Soft::Main, cb); });
         },
         "proto_vantor.RefreshShopSlotsRequest", "shop_type: MAIN_SHOP\n"},
        {[&] {
             return send<RefreshShopSlotsRequest, Shop>(
                 [](auto cb) { return wire::request_refreshShopSlots(Soft::FactionCampaign, cb); });
         },
         "proto_vantor.RefreshShopSlotsRequest", "shop_type: FACTION_CAMPAIGN_SHOP\n"},
        {[&] {
             return send<StartBuyDollarSlotRequest, StartBuyDollarSlotResponse>(
                 [](auto cb) { return wire::request_startBuyDollarSlot("s", "p", Dollar::Daily, cb); });
         },
         "proto_vantor.StartBuyDollarSlotRequest",
         "slot_id: \"s\"\npurchase_product_id: \"p\"\nshop_type: DAILY_DOLLAR_SHOP\n"},
    };
    for (const Case& c : cases) {
        const game_test::PostedRequest posted = c.post();
        const std::string schema =
            std::string(c.type).find("Dollar") != std::string::npos ? "dollar_shops.proto" : "shop.proto";
        EXPECT_EQ(proto_test::Protoc::decode(c.type, schema, posted.bytes), std::string(c.expected));
    }

    const std::string report = test_support::checkReport("!\"Invalid \" \"ShopType\" \" enum value!!!\"");
    test_support::logs().expectLog(report);
    const game_test::PostedRequest invalid = send<RefreshShopSlotsRequest, Shop>(
        [](auto cb) { return wire::request_refreshShopSlots(Soft::Num, cb); });
    EXPECT_EQ(invalid.fields, "");
    EXPECT_TRUE(test_support::logs().contains("value '5'"));
    const game_test::RecordedAction slot = recordOne([] { wire::action_buyShopSlot(Soft(-1), 2, 1); });
    EXPECT_EQ(slot.fields, "index: 2 count: 1");
    EXPECT_EQ(test_support::logs().count(report), 2u);
}

TEST_F(ShopWrappers, EachActionRecordsItsCaseAndFields) {
    auto offer = std::make_shared<shop::api::ShopOffer>();
    offer->setId("o2");
    const std::vector<std::shared_ptr<shop::api::ShopOffer>> offers{offer};
    const ActionCase cases[] = {
        {"soft slot", [] { wire::action_buyShopSlot(Soft::Arena, 3, 2); }, kShopActions, 1,
         "index: 3 shop_type: 4 count: 2"},
        {"seen offers with a chain, from a periodic event",
         [] {
             wire::action_playerSeeOffers({"a", "b"}, true, true, "pop", "ch", Source::PeriodicEvent);
         },
         kShopActions, 2,
         "offer_ids: \"a\" offer_ids: \"b\" is_popup: true is_tab_change_from_popup: true popup_id: \"pop\" "
         "popup_source: 4 offers_chain_id: \"ch\""},
        {"seen nothing, no chain, no feature",
         [] { wire::action_playerSeeOffers({}, true, false, "", "", Source::Num); }, kShopActions, 2,
         "is_popup: true"},
        {"progress", [] { wire::action_collectProgressOffer(2, 5); }, kShopActions, 3,
         "index: 5 offer_type: 2"},
        {"popup closed from the campaign",
         [&] { wire::action_playerCloseOffersPopup(true, offers, "pop", Source::Campaign); }, kShopActions, 4,
         "offer_ids: \"o2\" popup_id: \"pop\" popup_source: 1"},
        {"start from the second campaign",
         [] { wire::action_playerStartBuyOffer("o3", true, "pop", Source::CampaignSecond); }, kShopActions, 5,
         "offer_id: \"o3\" is_popup: true popup_id: \"pop\" popup_source: 2"},
        {"items from the faction campaign",
         [] { wire::action_playerSeeOfferItems("o4", true, "pop", Source::CampaignFaction); }, kShopActions,
         6, "offer_id: \"o4\" is_popup: true popup_id: \"pop\" popup_source: 3"},
        {"decline", [] { wire::action_declineOffer("o5"); }, kShopActions, 7, "offer_id: \"o5\""},
        {"retention", [] { wire::action_collectRetentionOfferReward("o6", 2); }, kShopActions, 8,
         "offer_id: \"o6\" reward_index: 2"},
    };
    expectActions(cases);

    wire::action_playerSeeOffers({"a"}, false, false, "pop", "", Source::Campaign);
    wire::action_playerCloseOffersPopup(false, offers, "pop", Source::Campaign);
    wire::action_playerSeeOfferItems("o", false, "pop", Source::Campaign);
    wire::action_playerStartBuyOffer("o", false, "pop", Source::Campaign);
    EXPECT_EQ(takeBatch().actions_size(), 0) << "record flag false";
}

} // namespace
} // namespace shop_protocol_test
