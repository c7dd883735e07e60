#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferLimitedByPopup.h"

namespace shop::api {

bool ShopOfferLimitedByPopup::load(const proto_vantor::Offer& offer) {
    return loadOffer(offer, String(), true, false);
}

} // namespace shop::api
