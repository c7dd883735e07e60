#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"

namespace shop::ui {

void IShopOffersUI::confirmBuyOffer(std::shared_ptr<api::ShopOffer> offer, bool fromPopup,
                                    PopupListener* listener) {
    mConfirmRequests.push_back({std::move(offer), fromPopup, listener});
}

} // namespace shop::ui
