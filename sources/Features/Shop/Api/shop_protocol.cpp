#include "sources/Features/Shop/Api/shop_protocol.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Protocol/Proto/chain_offers.pb.h"
#include "sources/Context/Protocol/Proto/dollar_shops.pb.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/Protocol/Proto/personal_offers.pb.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <utility>

namespace shop::api::protocol {
namespace {

namespace game = gameAPI::protocol;
using Type = gameAPI::Feature::Type;

template <class Response, class Request>
int post(const char* path, const Request& request, Callback<Response> callback,
         game::InputPolicy policy = game::InputPolicy::BlockInput) {
    return static_cast<int>(game::_request<Response>(std::move(callback), path, request, policy, true));
}

proto_vantor::ShopType toProtocol(SoftShopType type) {
    return ShopBySoft::shopTypeToProto(type);
}

proto_vantor::DollarShopTypes toProtocol(DollarShopType type) {
    return proto_vantor::DollarShopTypes(ShopProfitOffersLogic::shopTypeToProto(type));
}

proto_vantor::PopupSource _toPopupSource(Type source) {
    switch (source) {
    case Type::Campaign:
        return proto_vantor::POPUP_CAMPAIGN;
    case Type::CampaignSecond:
        return proto_vantor::POPUP_SECOND_CAMPAIGN;
    case Type::CampaignFaction:
        return proto_vantor::POPUP_FACTION_CAMPAIGN;
    case Type::PeriodicEvent:
        return proto_vantor::POPUP_NAVY;
    default:
        return proto_vantor::POPUP_SOURCE_NOT_SET;
    }
}

proto_vantor::ShopActions* shopActions() {
    return game::createOwnerUserAction()->mutable_shop_actions();
}

} // namespace

int request_startBuyOffer(const char* offerId, const char* productId,
                          Callback<proto_vantor::StartBuyOfferResponse> callback) {
    proto_vantor::StartBuyOfferRequest request;
    request.set_offer_id(offerId);
    request.set_purchase_product_id(productId);
    return post("/proto_gs_api/offers/start_buy_offer", request, std::move(callback));
}

int request_cancelBuyOffer(const char* reason, const char* offerId, const char* productId,
                           Callback<proto_vantor::CancelBuyOfferResponse> callback) {
    proto_vantor::CancelBuyOfferRequest request;
    request.set_reason(reason);
    request.set_offer_id(offerId);
    request.set_purchase_product_id(productId);
    return post("/proto_gs_api/offers/cancel_buy_offer", request, std::move(callback));
}

int request_startBuyPersonalOffer(const char* offerId, const char* productId,
                                  Callback<proto_vantor::StartBuyPersonalOfferResponse> callback) {
    proto_vantor::StartBuyPersonalOfferRequest request;
    request.set_offer_id(offerId);
    request.set_purchase_product_id(productId);
    return post("/proto_gs_api/personal_offers/start_buy_personal_offer", request, std::move(callback));
}

int request_cancelBuyPersonalOffer(const char* reason, const char* offerId, const char* productId,
                                   Callback<proto_vantor::CancelBuyPersonalOfferResponse> callback) {
    proto_vantor::CancelBuyPersonalOfferRequest request;
    request.set_reason(reason);
    request.set_offer_id(offerId);
    request.set_purchase_product_id(productId);
    return post("/proto_gs_api/personal_offers/cancel_buy_personal_offer", request, std::move(callback));
}

int request_getPersonalOffers(Callback<proto_vantor::GetPersonalOffersResponse> callback) {
    return post("/proto_gs_api/personal_offers/get_personal_offers", proto_vantor::GetPersonalOffersRequest(),
                std::move(callback));
}

int request_startBuyChainOffer(const char* offerId, const char* offersChainId, const char* productId,
                               Callback<proto_vantor::StartBuyChainOfferResponse> callback) {
    proto_vantor::StartBuyChainOfferRequest request;
    request.set_offer_id(offerId);
    request.set_offers_chain_id(offersChainId);
    request.set_purchase_product_id(productId);
    return post("/proto_gs_api/chain_offers/start_buy_chain_offer", request, std::move(callback));
}

int request_cancelBuyChainOffer(const char* reason, const char* offerId, const char* offersChainId,
                                const char* productId,
                                Callback<proto_vantor::CancelBuyChainOfferResponse> callback) {
    proto_vantor::CancelBuyChainOfferRequest request;
    request.set_reason(reason);
    request.set_offer_id(offerId);
    request.set_offers_chain_id(offersChainId);
    request.set_purchase_product_id(productId);
    return post("/proto_gs_api/chain_offers/cancel_buy_chain_offer", request, std::move(callback));
}

int request_startBuyDollarSlot(const char* slotId, const char* productId, DollarShopType shopType,
                               Callback<proto_vantor::StartBuyDollarSlotResponse> callback) {
    proto_vantor::StartBuyDollarSlotRequest request;
    request.set_slot_id(slotId);
    request.set_purchase_product_id(productId);
    request.set_shop_type(toProtocol(shopType));
    return post("/proto_gs_api/dollar_shops/start_buy_slot", request, std::move(callback));
}

int request_cancelBuyDollarSlot(const char* reason, const char* slotId, const char* productId,
                                DollarShopType shopType,
                                Callback<proto_vantor::CancelBuyDollarSlotResponse> callback) {
    proto_vantor::CancelBuyDollarSlotRequest request;
    request.set_reason(reason);
    request.set_slot_id(slotId);
    request.set_purchase_product_id(productId);
    request.set_shop_type(toProtocol(shopType));
    return post("/proto_gs_api/dollar_shops/cancel_buy_slot", request, std::move(callback));
}

int request_refreshShopSlots(SoftShopType shopType, Callback<proto_vantor::Shop> callback) {
    proto_vantor::RefreshShopSlotsRequest request;
    request.set_shop_type(toProtocol(shopType));
    return post("proto_gs_api/shop/refresh_shop_slots", request, std::move(callback));
}

int request_getShops(Callback<proto_vantor::Shops> callback, bool blocking) {
    return post("proto_gs_api/shop/get_shops", proto_vantor::GetShopsRequest(), std::move(callback),
                blocking ? game::InputPolicy::BlockInput : game::InputPolicy::Background);
}

void action_buyShopSlot(SoftShopType shopType, uint32_t index, uint32_t count) {
    proto_vantor::BuyShopSlot* slot = shopActions()->mutable_buy_shop_slot();
    slot->set_index(index);
    slot->set_shop_type(toProtocol(shopType));
    slot->set_count(count);
}

void action_collectProgressOffer(uint32_t offerType, uint32_t index) {
    proto_vantor::CollectProgressOffer* collect = shopActions()->mutable_collect_progress_offer();
    collect->set_index(index);
    collect->set_offer_type(proto_vantor::ProgressOfferType(offerType));
}

void action_playerSeeOffers(const std::vector<String>& offerIds, bool record, bool isTabChangeFromPopup,
                            const String& popupId, const String& offersChainId, Type source) {
    if (!record)
        return;
    proto_vantor::PlayerSeeOffers* seen = shopActions()->mutable_player_see_offers();
    for (const String& id : offerIds)
        seen->add_offer_ids(id.data());
    seen->set_is_popup(true);
    seen->set_is_tab_change_from_popup(isTabChangeFromPopup);
    seen->set_popup_id(popupId.data());
    if (!offersChainId.empty())
        seen->set_offers_chain_id(offersChainId.data());
    seen->set_popup_source(_toPopupSource(source));
}

void action_playerCloseOffersPopup(bool record, const std::vector<std::shared_ptr<ShopOffer>>& offers,
                                   const String& popupId, Type source) {
    if (!record)
        return;
    proto_vantor::PlayerCloseOffersPopup* closed = shopActions()->mutable_player_close_offers_popup();
    for (const std::shared_ptr<ShopOffer>& offer : offers)
        closed->add_offer_ids(offer ? offer->getId().data() : "");
    closed->set_popup_id(popupId.data());
    closed->set_popup_source(_toPopupSource(source));
}

void action_playerSeeOfferItems(const String& offerId, bool record, const String& popupId, Type source) {
    if (!record)
        return;
    proto_vantor::PlayerSeeOfferItems* seen = shopActions()->mutable_player_see_offer_items();
    seen->set_offer_id(offerId.data());
    seen->set_is_popup(true);
    seen->set_popup_id(popupId.data());
    seen->set_popup_source(_toPopupSource(source));
}

void action_playerStartBuyOffer(const String& offerId, bool record, const String& popupId, Type source) {
    if (!record)
        return;
    proto_vantor::PlayerStartBuyOffer* started = shopActions()->mutable_player_start_buy_offer();
    started->set_offer_id(offerId.data());
    started->set_is_popup(true);
    started->set_popup_id(popupId.data());
    started->set_popup_source(_toPopupSource(source));
}

void action_declineOffer(const String& offerId) {
    shopActions()->mutable_decline_offer()->set_offer_id(offerId.data());
}

void action_collectRetentionOfferReward(const String& offerId, uint32_t rewardIndex) {
    proto_vantor::CollectRetentionOfferReward* collect =
        shopActions()->mutable_collect_retention_offer_reward();
    collect->set_offer_id(offerId.data());
    collect->set_reward_index(rewardIndex);
}

} // namespace shop::api::protocol
