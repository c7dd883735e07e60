// Where the premium shop reaches the offer strip, which the offer cards
// build above it: the strip builder installed at game start, and the call
// that runs it. Main thread only; the strip belongs to the parent's tree.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <memory>

class UIElement;

namespace shop::ui {
class IShopOffersUI;
}

namespace shop::ui::lib_offers {

using StripBuilder = void (*)(UIElement* reference, UIElement* parent, IShopOffersUI* owner,
                              std::shared_ptr<api::ShopOffer> currentOffer, bool centred,
                              gameAPI::Feature::Type source);

// Null removes it.
void setStripBuilder(StripBuilder builder);
// Builds nothing while no builder is installed.
void buildStrip(UIElement* reference, UIElement* parent, IShopOffersUI* owner,
                const std::shared_ptr<api::ShopOffer>& currentOffer, bool centred,
                gameAPI::Feature::Type source);

} // namespace shop::ui::lib_offers
