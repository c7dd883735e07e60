// The offer card builder: an offer's picture at a fixed height with its
// title, purchases left, count-down, link hint, struck former price and, for
// the cards that carry them, the buy buttons; every tap and the end of the
// count-down are reported to the owner screen. Main thread only; the card
// belongs to the caller's element tree, the owner must outlive it.
#pragma once

class UIElement;

namespace shop::api {
class ShopOffer;
}

namespace shop::ui {

class IShopOffersUI;

class ShopOfferUI {
public:
    enum OfferType : int { Common = 0, Chain = 1, Personal = 2, Retention = 3, NoAds = 4 };

    static constexpr int kHeight = 395;
    static constexpr int kNoAdsHeight = 450;

    static UIElement* _createOfferItem(api::ShopOffer* offer, IShopOffersUI* ui, OfferType type,
                                       bool hideTimer, int height, bool withAdsButton);
    static UIElement* createOfferItem(api::ShopOffer* offer, IShopOffersUI* ui);
    static UIElement* createNoAdsOfferItem(api::ShopOffer* offer, IShopOffersUI* ui, bool withAdsButton);
};

} // namespace shop::ui
