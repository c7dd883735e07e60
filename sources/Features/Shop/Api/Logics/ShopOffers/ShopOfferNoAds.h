// The no-ads offer shown before battles: loaded without a tab of its own,
// shown as the popup offers are, and listed for a battle only at the campaign
// missions the remote config names. Main thread only; offers are shared as
// their base.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

namespace shop::api {

class ShopOfferNoAds : public ShopOffer {
public:
    // Remote config "experiments".
    static constexpr int kExperimentsConfig = 27;

    bool load(const proto_vantor::Offer& offer) override;
    bool canShow() const { return _passesShowTest(); }
    // The current campaign mission (from 1) is listed under the current
    // country (from 1) in "vyx.no_ads_offer_missions"; false without the
    // entry or the campaign.
    static bool isMissionAllowed();
};

} // namespace shop::api
