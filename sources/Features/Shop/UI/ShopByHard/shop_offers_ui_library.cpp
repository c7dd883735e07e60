#include "sources/Features/Shop/UI/ShopByHard/shop_offers_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"

namespace shop::ui::lib_offers {

UIElement* createContent(UIElement* /*popupRoot*/, UIElement* parent, IShopOffersUI* offersUI,
                         const std::shared_ptr<api::ShopOffer>& offer, bool /*inPopup*/,
                         gameAPI::Feature::Type source) {
    if (!parent || !offer)
        return nullptr;
    UIElement* strip = UIElement::createChild("OffersScroller", parent, 0, false);
    UIElement::createChild(offer->getId().data(), strip, 0, false);
    if (api::ShopOffersLogic* logic = api::ShopOffersLogic::get())
        logic->markOffersSeen(true, false, {offer}, offersUI ? offersUI->getPopupId() : String(), source);
    return strip;
}

} // namespace shop::ui::lib_offers
