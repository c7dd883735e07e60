#include "sources/CommonApi/Purchasable/Purchasable.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <cstdio>

namespace gameAPI {
namespace {

constexpr int kOtherPlayersSubscription = 13;
constexpr int kBillingUnavailable = 25;
constexpr float kAlertDelay = 0.5f;

// The billing alert belongs to the answer, not to each seller that hears
// it: one handler for all of them, alive while any seller is.
int gLiveSellers = 0;

void onAnyStoreAnswer(unsigned short, void* param) {
    const auto* response = static_cast<const purchase::Response*>(param);
    if (!response || response->resultCode != kBillingUnavailable)
        return;
    std::string text = "Sorry, Google Billing Service is not available now.";
    if (!game_center::isLoggedIn())
        text += " Please try to log in to Google Play Games.";
    platform::showAlert("Warning", text.c_str(), nullptr);
}

// The check text joins the expression to its tail without a space.
// clang-format off
#define PURCHASABLE_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

} // namespace

const char* Purchasable::purchaseErrorToString(PurchaseError error) {
    switch (error) {
    case NoErrors:
        return "NoErrors";
    case IsBusy:
        return "IsBusy";
    case NoNetwork:
        return "NoNetwork";
    case Error:
        return "Error";
    }
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "PurchaseError" " enum value!!!", "value '%d'", static_cast<int>(error));
    return "Unknown";
}

Purchasable::Purchasable() : mSelf(std::make_shared<Purchasable*>(this)) {
    regEvent<event::Id::PurchaseFinished>([this](purchase::Response* response) {
        if (response)
            _processPurchaseResponse(*response);
    });
    if (gLiveSellers++ == 0)
        event::regHandler(event::Id::PurchaseFinished, onAnyStoreAnswer, true);
}

Purchasable::~Purchasable() {
    if (--gLiveSellers == 0)
        event::unregHandler(event::Id::PurchaseFinished, onAnyStoreAnswer);
}

Purchasable::PurchaseError Purchasable::getPurchaseError() {
    if (isPurchasing())
        return IsBusy;
    switch (purchase::getStatus()) {
    case purchase::RESULT_OK:
        return NoErrors;
    case purchase::RESULT_BUSY:
        return IsBusy;
    case purchase::RESULT_NO_NETWORK:
        return NoNetwork;
    default:
        return Error;
    }
}

void Purchasable::purchase(const String& item) {
    _startPurchase(item, false);
}

void Purchasable::purchaseWithContinue(const String& item) {
    _startPurchase(item, true);
}

void Purchasable::continuePurchase() {
    if (!PURCHASABLE_CHECK(mWaitForContinue))
        return;
    mWaitForContinue = false;
    _prepareToContinuePurchase();
}

void Purchasable::_startPurchase(const String& item, bool wait) {
    int kind = kDefaultPurchaseKind;
    if (!getPurchaseInfo(item, kind)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to get purchase info!", "item: %s", item.data());
        // Nothing started: the running purchase, if any, is not this one.
        if (!isPurchasing())
            _cancelPurchase();
        return;
    }
    game_analytics::logBeginCheckout(item.data());
    PurchaseError error = checkPurchase(item);
    // One purchase at a time, whatever the seller's own check says.
    if (error == NoErrors && isPurchasing())
        error = IsBusy;
    if (error != NoErrors) {
        TOLMAR_SOFT_ASSERT_MSG(!"Can not purchase item!", "item: %s, error: %s", item.data(),
                               purchaseErrorToString(error));
        // A refused second purchase reports only itself; the running one goes on.
        if (isPurchasing())
            onPurchaseFinished(false, item);
        else
            _cancelPurchase();
        return;
    }
    mPurchasingItem = item;
    mWaitForContinue = wait;
    event::send<game_event::Id::PurchaseStarted>();
    if (!wait)
        _prepareToContinuePurchase();
}

void Purchasable::_prepareToContinuePurchase() {
    const int service = game_center::getServiceKind();
    if ((service == 0 || service == 2) && !game_center::isLoggedIn()) {
        const char* text = service == 0 ? "IDS_ACCOUNT_APPLE_NEED_LOGIN_FOR_PURCHASE"
                                        : "IDS_ACCOUNT_AMAZON_NEED_LOGIN_FOR_PURCHASE";
        if (!_showAttentionDialog(text))
            _cancelPurchase();
        return;
    }
    _startStorePurchase();
}

bool Purchasable::_showAttentionDialog(const char* textKey) {
    YesNoDialog::DialogButton button(0, "IDS_COMMON_BUTTON_OK");
    std::weak_ptr<Purchasable*> self = mSelf;
    button.onClickPlain = [self] {
        if (const auto alive = self.lock())
            (*alive)->_cancelPurchase();
    };
    YesNoDialog::PopupParam param(0, "IDS_COMMON_ATTENTION", textKey, &button, 1, false, false);
    return PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
}

void Purchasable::_startStorePurchase() {
    if (!PURCHASABLE_CHECK(isPurchasing()))
        return;
    if (purchase::startPurchase(mPurchasingItem.data()) != purchase::RESULT_OK)
        _cancelPurchase();
}

void Purchasable::_cancelPurchase() {
    const String item = mPurchasingItem;
    onPurchaseFinished(false, item);
    mPurchasingItem = String();
    mWaitForContinue = false;
    event::send<game_event::Id::PurchaseEnded>();
}

void Purchasable::_processPurchaseResponse(const purchase::Response& response) {
    const String& item = response.itemName;
    if (isPurchasing() && !(item == mPurchasingItem))
        return;
    int kind = kDefaultPurchaseKind;
    if (!getPurchaseInfo(item, kind))
        return;
    // Restored and specially coded purchases are paid goods too.
    const bool bought = response.kind != purchase::Response::KindFailed;
    if (response.expiryTimestamp > 0 && api_tools::isTimeReached(response.expiryTimestamp)) {
        LOG_INFO("Received payment for subscription '%s' for past period, ignored...", item.data());
        _cancelPurchase();
        return;
    }
    if (item == mPurchasingItem && !bought && response.resultCode == kOtherPlayersSubscription) {
        const std::string itemText = item.data();
        mAlertTimer = Timer::create(
            [itemText] {
                char text[512];
                std::snprintf(text, sizeof(text), "This subscription (%s) belongs to another player.",
                              itemText.c_str());
                platform::showAlert("Failed to apply purchase", text, nullptr);
            },
            false, "purchase_alert", VantorTimer::kGlobalQueue, kAlertDelay);
        _cancelPurchase();
        return;
    }
    if (bought)
        event::send<game_event::Id::PurchaseSucceeded>(kind);
    if (onPurchaseFinished(bought, item)) {
        mPurchasingItem = String();
        mWaitForContinue = false;
        event::send<game_event::Id::PurchaseEnded>();
    }
}

} // namespace gameAPI
