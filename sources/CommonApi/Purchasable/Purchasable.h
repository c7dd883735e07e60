// The base of every seller of goods for real money: one purchase at a time,
// the seller's own check and optional confirmation step, the platform game
// service sign-in, the store purchase, and the store's answers handed to one
// claiming seller's onPurchaseFinished with the start and end announcements.
// Main thread only; a seller owns its Purchasable part.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Context/game_event_ids.h"

#include <functional>
#include <memory>

namespace purchase {
struct Response;
}

namespace gameAPI {

class Purchasable : public event::SmartListener {
public:
    enum PurchaseError : int { NoErrors = 0, IsBusy = 1, NoNetwork = 2, Error = 3 };
    // The kind a caller presets before asking a seller.
    static constexpr int kDefaultPurchaseKind = 14;

    // Shows the sign-in notice with one button whose press runs `onOk`;
    // false when it could not open. The UI installs it at start-up; without
    // one the purchase is cancelled.
    using AttentionDialog = std::function<bool(const char* textKey, std::function<void()> onOk)>;
    static void setAttentionDialog(AttentionDialog dialog);
    // Told of a successful store answer that no seller claimed.
    using UnclaimedAnswer = std::function<void(const purchase::Response&)>;
    static void setUnclaimedAnswerHandler(UnclaimedAnswer handler);

    // "NoErrors" ... "Error"; "Unknown" after a report for another value.
    static const char* purchaseErrorToString(PurchaseError error);

    Purchasable();
    ~Purchasable() override;
    Purchasable(const Purchasable&) = delete;
    Purchasable& operator=(const Purchasable&) = delete;

    bool isPurchasing() const { return !mPurchasingItem.empty(); }
    const String& getPurchasingItem() const { return mPurchasingItem; }
    // IsBusy while purchasing, else the store's state.
    virtual PurchaseError getPurchaseError();
    // True when the purchase started; a refused one was already reported to
    // onPurchaseFinished.
    virtual bool purchase(const String& item);
    // Stops after the start announcement until continuePurchase.
    virtual bool purchaseWithContinue(const String& item);
    virtual void continuePurchase();

    // 0 when the item can be bought now.
    virtual PurchaseError checkPurchase(const String& item) = 0;
    // True when the item was the seller's and its purchase is over. The
    // answer to the running purchase ends it whatever this returns.
    virtual bool onPurchaseFinished(bool success, const String& item) = 0;
    // False when the item is not the seller's; else fills its record.
    virtual bool getPurchaseInfo(const String& item, PurchaseInfo& info) = 0;

    // True when this seller claimed the answer.
    bool _processPurchaseResponse(const purchase::Response& response);
    // Store answers no longer reach this seller (its owner is going away).
    void detachFromStore();

protected:
    // The store's own state as an error: NoErrors when it can take a purchase.
    static PurchaseError _storeError();
    bool _startPurchase(const String& item, bool wait);
    // False when the purchase was cancelled on the way.
    bool _prepareToContinuePurchase();
    bool _startStorePurchase();
    void _cancelPurchase();
    // Tells the player why his purchase ended without its goods, by the
    // store's or the server's result code (nothing when he cancelled it).
    void _alertFailure(int resultCode);
    // False when the dialog could not open.
    bool _showAttentionDialog(const char* textKey);
    // Inside onPurchaseFinished: the store answer re-delivers an earlier
    // purchase (a restore), which never grants goods that are used up.
    bool _isRestoredAnswer() const { return mAnswerRestored; }

private:
    String mPurchasingItem;
    bool mWaitForContinue = false;
    bool mAnswerRestored = false;
    Timer::Owner mAlertTimer;
    Timer::Owner mFailureAlertTimer;
    // Dialog callbacks hold it weakly, so a gone seller is never called.
    std::shared_ptr<Purchasable*> mSelf;
};

} // namespace gameAPI
