// What the openers of the no-ads offer popup see of it: its page name and its
// opening parameter. The popup derives from it. Main thread only; the
// parameter is copied, its offer shared.
#pragma once

#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <memory>

namespace shop::ui {

class NoAdsOfferPopupParams {
public:
    struct PopupParam {
        std::shared_ptr<api::ShopOffer> offer;
        // Set before a forced video: the card's play-with-ads button closes
        // the popup, which lets the video follow.
        bool withAdsButton = false;
    };

    // "NoAdsOfferPopup".
    static const char* getPageName();

protected:
    ~NoAdsOfferPopupParams() = default;
};

} // namespace shop::ui
