// The popup of the shop's no-ads offer, "NoAdsOfferPopup": opened by name with
// the offer, and like every popup it tells its listener when it closes. Main
// thread only; the page registry owns the popup, the parameter shares the offer.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <memory>

namespace shop::ui {

class NoAdsOfferPopup : public PopupPage {
public:
    struct PopupParam {
        std::shared_ptr<api::ShopOfferNoAds> offer;
        // 1 when it opens before a forced video.
        int beforeForcedVideo = 0;
    };

    static const char* getPageName() { return "NoAdsOfferPopup"; }
    // Registers the popup the first time; later calls do nothing.
    static void registerPage();

protected:
    bool _validateCreationParam(Params& params) override;
};

} // namespace shop::ui
