// What the popups showing one shop offer by itself share: the offers they
// refuse, the dark panel around the card, the close button, the seen report
// and the test that the offer is done with. Main thread only; the elements
// are new and without a parent, the offers are shared.
#pragma once

#include <functional>
#include <memory>

class UIElement;

namespace shop::api {
class ShopOffer;
}

namespace shop::ui::single_offer {

// False for no offer, and with a report for a chain step: a chain shows
// only in the premium shop.
bool canShow(const api::ShopOffer* offer);
// The "Skin" panel at z order 1 with `card` centred in it, 30 x 26 larger.
UIElement* createPanel(UIElement* card);
// The top-right "CloseBtn" running `close`.
UIElement* createCloseButton(std::function<void()> close);
// Tells the shop logic the offer was seen in a popup, under a popup id of
// this report's own, and logs the "TempOffers" list view.
void reportSeen(const std::shared_ptr<api::ShopOffer>& offer);
// Nothing left to buy, or declined: the popup has nothing more to show.
bool isDone(const api::ShopOffer& offer);

} // namespace shop::ui::single_offer
