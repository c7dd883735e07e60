// The card of a retention offer: the retention card with one button that
// buys the offer, waits with a count-down for the next server day, or
// collects the next day's reward. Main thread only; the card belongs to the
// caller's element tree, the owner must outlive it.
#pragma once

class UIElement;

namespace shop::api {
class ShopOfferRetention;
}

namespace shop::ui {

class IShopOffersUI;

class ShopOfferRetentionUI {
public:
    static UIElement* createOfferItem(api::ShopOfferRetention* offer, IShopOffersUI* ui);
};

} // namespace shop::ui
