// The card of a personal offer: the personal card with the offer's reward
// items in a grid whose slots the "personal_offers" config orders, the OR
// badge of an offer that is the alternative to its companion, and the
// benefit ribbon. Main thread only; the card belongs to the caller's element
// tree, the owner must outlive it.
#pragma once

class UIElement;

namespace shop::api {
class ShopOfferPersonal;
}

namespace shop::ui {

class IShopOffersUI;

class ShopOfferPersonalUI {
public:
    // The remote config of the grid's slot layouts.
    static constexpr int kLayoutsConfig = 39;

    static UIElement* createOfferItem(api::ShopOfferPersonal* offer, IShopOffersUI* ui);
    static void _createRewardItems(api::ShopOfferPersonal* offer, UIElement* card);
};

} // namespace shop::ui
