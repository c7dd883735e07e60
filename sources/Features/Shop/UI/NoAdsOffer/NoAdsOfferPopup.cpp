#include "sources/Features/Shop/UI/NoAdsOffer/NoAdsOfferPopup.h"

namespace shop::ui {

void NoAdsOfferPopup::registerPage() {
    static PopupCreator<NoAdsOfferPopup> creator{getPageName(), {3, 3}};
}

bool NoAdsOfferPopup::_validateCreationParam(Params& params) {
    return params.holds<PopupParam>() && params.getValue<PopupParam>().offer != nullptr;
}

} // namespace shop::ui
