// The shop's one door to the game server: typed requests of the offers'
// purchase steps, the personal offers and the soft shops, and the owner
// actions of the shop recorded into the pending batch. Main thread only;
// callbacks get the parsed answer for the call only and run on the main
// thread, inside the call when the request cache answers.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/Api/Logics/ShopProfitOffersLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor {
class StartBuyOfferResponse;
class CancelBuyOfferResponse;
class StartBuyPersonalOfferResponse;
class CancelBuyPersonalOfferResponse;
class GetPersonalOffersResponse;
class StartBuyChainOfferResponse;
class CancelBuyChainOfferResponse;
class StartBuyDollarSlotResponse;
class CancelBuyDollarSlotResponse;
class Shop;
class Shops;
} // namespace proto_vantor

namespace shop::api {
class ShopOffer;
}

namespace shop::api::protocol {

template <class Response> using Callback = std::function<void(const Response*)>;
using SoftShopType = ShopBySoft::ShopType;
using DollarShopType = ShopProfitOffersLogic::ShopType;

// Each returns the request's id, 0 when nothing was posted. A failure
// restarts the game, so a callback only ever sees a parsed answer.
int request_startBuyOffer(const char* offerId, const char* productId,
                          Callback<proto_vantor::StartBuyOfferResponse> callback);
int request_cancelBuyOffer(const char* reason, const char* offerId, const char* productId,
                           Callback<proto_vantor::CancelBuyOfferResponse> callback);
int request_startBuyPersonalOffer(const char* offerId, const char* productId,
                                  Callback<proto_vantor::StartBuyPersonalOfferResponse> callback);
int request_cancelBuyPersonalOffer(const char* reason, const char* offerId, const char* productId,
                                   Callback<proto_vantor::CancelBuyPersonalOfferResponse> callback);
int request_getPersonalOffers(Callback<proto_vantor::GetPersonalOffersResponse> callback);
int request_startBuyChainOffer(const char* offerId, const char* offersChainId, const char* productId,
                               Callback<proto_vantor::StartBuyChainOfferResponse> callback);
int request_cancelBuyChainOffer(const char* reason, const char* offerId, const char* offersChainId,
                                const char* productId,
                                Callback<proto_vantor::CancelBuyChainOfferResponse> callback);
int request_startBuyDollarSlot(const char* slotId, const char* productId, DollarShopType shopType,
                               Callback<proto_vantor::StartBuyDollarSlotResponse> callback);
int request_cancelBuyDollarSlot(const char* reason, const char* slotId, const char* productId,
                                DollarShopType shopType,
                                Callback<proto_vantor::CancelBuyDollarSlotResponse> callback);
int request_refreshShopSlots(SoftShopType shopType, Callback<proto_vantor::Shop> callback);
// Blocking locks input with the request indicator; otherwise neither.
int request_getShops(Callback<proto_vantor::Shops> callback, bool blocking);

// Owner actions; those with a record flag record nothing when it is false.
// `source` is the feature that opened the popup, Num when none did.
void action_buyShopSlot(SoftShopType shopType, uint32_t index, uint32_t count);
void action_collectProgressOffer(uint32_t offerType, uint32_t index);
void action_playerSeeOffers(const std::vector<String>& offerIds, bool record, bool isTabChangeFromPopup,
                            const String& popupId, const String& offersChainId,
                            gameAPI::Feature::Type source);
void action_playerCloseOffersPopup(bool record, const std::vector<std::shared_ptr<ShopOffer>>& offers,
                                   const String& popupId, gameAPI::Feature::Type source);
void action_playerSeeOfferItems(const String& offerId, bool record, const String& popupId,
                                gameAPI::Feature::Type source);
void action_playerStartBuyOffer(const String& offerId, bool record, const String& popupId,
                                gameAPI::Feature::Type source);
void action_declineOffer(const String& offerId);
void action_collectRetentionOfferReward(const String& offerId, uint32_t rewardIndex);

} // namespace shop::api::protocol
