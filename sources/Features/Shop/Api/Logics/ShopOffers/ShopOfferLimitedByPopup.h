// An offer presented through its own popup for a limited time: loaded
// without a tab of its own, and shown while its pictures are there, it is
// not removed, its time runs and purchases are left. Main thread only;
// offers are shared as their base.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

namespace shop::api {

class ShopOfferLimitedByPopup : public ShopOffer {
public:
    bool load(const proto_vantor::Offer& offer) override;
    bool canShow() const { return _passesShowTest(); }
};

} // namespace shop::api
