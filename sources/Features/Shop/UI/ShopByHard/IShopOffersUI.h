// The least of the mix-in of screens that show shop offers: the screen's
// popup id reported with the offer actions, the card buttons' operation and
// the purchase road, which records the offers it was asked to confirm. Main
// thread only; the screen owns its mix-in, offers are shared.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <memory>
#include <vector>

class PopupListener;

namespace shop::ui {

class IShopOffersUI {
public:
    // The card buttons' types.
    static constexpr int kButtonPurchased = 1;
    static constexpr int kButtonBuy = 2;

    struct ConfirmRequest {
        std::shared_ptr<api::ShopOffer> offer;
        bool fromPopup = false;
        PopupListener* listener = nullptr;
    };

    virtual ~IShopOffersUI() = default;

    // A card button (type, offer id).
    virtual void _onOfferButton(int type, const String& offerId) = 0;
    // Asks the player to confirm buying the offer; recorded.
    void confirmBuyOffer(std::shared_ptr<api::ShopOffer> offer, bool fromPopup, PopupListener* listener);
    const std::vector<ConfirmRequest>& getConfirmRequests() const { return mConfirmRequests; }
    // The offers' downloaded images; this least mix-in downloads none.
    void releaseOfferImages() {}

    String& getPopupId() { return mPopupId; }
    const String& getPopupId() const { return mPopupId; }

private:
    String mPopupId;
    std::vector<ConfirmRequest> mConfirmRequests;
};

} // namespace shop::ui
