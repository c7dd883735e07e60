#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferNoAds.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/Context/Features/neighbour_features.h"

#include <string>

namespace shop::api {

bool ShopOfferNoAds::load(const proto_vantor::Offer& offer) {
    return loadOffer(offer, String(), true, false);
}

bool ShopOfferNoAds::isMissionAllowed() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!campaign || config::getNum() <= kExperimentsConfig)
        return false;
    const plist::Elem missions = plist::Elem(config::get(kExperimentsConfig))
                                     .getElemByPath("vyx.no_ads_offer_missions")
                                     .getElem(std::to_string(campaign->getCurrentCountry() + 1).c_str());
    const int64_t mission = static_cast<int64_t>(campaign->getCurrentMissionIndex()) + 1;
    for (unsigned at = 0; at < missions.getNumElems(); ++at)
        if (missions.getElemAt(at).getInt64(0) == mission)
            return true;
    return false;
}

} // namespace shop::api
