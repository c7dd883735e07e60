#include "sources/Features/Shop/UI/NoAdsOfferPopupParams.h"

namespace shop::ui {

const char* NoAdsOfferPopupParams::getPageName() {
    return "NoAdsOfferPopup";
}

} // namespace shop::ui
