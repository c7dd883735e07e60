// The mix-in of every screen that shows shop offers: the offers already
// reported as shown, the screen's popup id, the purchase callback it keeps
// alive, and the one purchase road of an offer (confirmation, buy or collect,
// result, reward popup). Main thread only; the screen owns its mix-in, offers
// are shared, and a purchase answering after the screen went reaches only
// the shop logic.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"

#include <functional>
#include <memory>
#include <vector>

class PopupListener;

namespace shop::ui {

class IShopOffersUI {
public:
    enum OfferButton : int { ItemCreated = 0, Refresh = 1, Buy = 2, BuyLocked = 3, Close = 4 };
    using PurchaseCallback = std::function<void(bool, const gameAPI::Reward&)>;

    virtual ~IShopOffersUI();

    // A report of an offer item or of the purchase road; ignored by default.
    virtual void _onOfferButton(int action, const void* data);

    // The purchase road's entry; `listener` hears the reward popup that
    // follows a purchase.
    void confirmBuyOffer(std::shared_ptr<api::ShopOffer> offer, bool canBuyNow, PopupListener* listener);
    // Drops the offers already in mShownOffers and appends the rest; true
    // when any remained.
    bool _addShownOffers(std::vector<std::shared_ptr<api::ShopOffer>>& offers);
    // The offers' pictures are never released on demand on this platform.
    static void releaseOfferImages() {}

    bool isTabChangeFromPopup() const { return mIsTabChangeFromPopup; }
    String& getPopupId() { return mPopupId; }
    const String& getPopupId() const { return mPopupId; }

protected:
    bool mIsTabChangeFromPopup = false;
    std::vector<std::shared_ptr<api::ShopOffer>> mShownOffers;
    String mPopupId;
    std::shared_ptr<PurchaseCallback> mPurchaseCallback;

private:
    // Each step holds the screen's token and touches the screen only while
    // the token lives.
    std::function<void()> _buyStep(const std::shared_ptr<api::ShopOffer>& offer, PopupListener* listener);
    std::function<void()> _collectStep(const std::shared_ptr<api::ShopOffer>& offer, PopupListener* listener);
    void _onPurchaseResult(bool success, const gameAPI::Reward& reward, PopupListener* listener);
    static void _showReward(const gameAPI::Reward& reward, PopupListener* listener);

    std::shared_ptr<IShopOffersUI*> mSelf = std::make_shared<IShopOffersUI*>(this);
};

} // namespace shop::ui
