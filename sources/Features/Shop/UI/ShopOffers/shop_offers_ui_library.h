// The offer strip: every offer of an offer's tab as a row of cards, each by
// the builder of its kind, scrolled to the offer wanted (a chain's current
// step), sized to the screen, and reporting to the shop logic and analytics
// each offer the player sees, once per showing of the owner screen. Main
// thread only; the strip belongs to the parent's element tree, the owner
// must outlive it.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <memory>

class UIElement;

namespace shop::api {
class ShopOffer;
}

namespace shop::ui {
class IShopOffersUI;
}

namespace shop::ui::lib_offers {

// `reference` bounds the strip's width; `centred` puts it in the middle
// (the defeat debriefing) instead of at the left (the premium shop);
// `source` is the feature that opened the owner screen.
void createContent(UIElement* reference, UIElement* parent, IShopOffersUI* owner,
                   std::shared_ptr<api::ShopOffer> currentOffer, bool centred, gameAPI::Feature::Type source);
// Reports the cards inside the scroller's visible window that the owner has
// not reported yet in this showing.
void reportShownOffers(UIElement* scroller, IShopOffersUI* owner, gameAPI::Feature::Type source);

// Makes createContent the premium shop's strip builder.
void installStrip(bool installed = true);

} // namespace shop::ui::lib_offers
