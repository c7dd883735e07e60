// The least of the offer strip builder: "OffersScroller" holding the offer
// shown, which the offers logic then marks seen in the screen's popup.
// Main thread only; the strip is the parent's.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <memory>

class UIElement;

namespace shop::ui {
class IShopOffersUI;
}

namespace shop::ui::lib_offers {

// Null without a parent or an offer.
UIElement* createContent(UIElement* popupRoot, UIElement* parent, IShopOffersUI* offersUI,
                         const std::shared_ptr<api::ShopOffer>& offer, bool inPopup,
                         gameAPI::Feature::Type source);

} // namespace shop::ui::lib_offers
