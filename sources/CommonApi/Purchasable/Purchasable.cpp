#include "sources/CommonApi/Purchasable/Purchasable.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace gameAPI {
namespace {

constexpr int kOtherPlayersSubscription = 13;
constexpr int kBillingUnavailable = 25;
constexpr float kAlertDelay = 0.5f;

Purchasable::AttentionDialog gAttentionDialog;
Purchasable::UnclaimedAnswer gUnclaimedAnswer;

// Live sellers in order of construction. One handler serves them all, so a
// store answer is applied by one seller at most: the one purchasing it, else
// the newest that claims it by its record.
std::vector<Purchasable*>& sellers() {
    static std::vector<Purchasable*> list;
    return list;
}

bool isListed(Purchasable* seller) {
    const auto& list = sellers();
    return std::find(list.begin(), list.end(), seller) != list.end();
}

// Why the player's own purchase ended without its goods; none when he
// cancelled it himself or another alert says why.
const char* failureTextKey(int resultCode) {
    switch (resultCode) {
    case purchase::RESULT_STORE_CANCELLED:
    case kOtherPlayersSubscription:
    case kBillingUnavailable:
        return nullptr;
    case purchase::RESULT_VALIDATION_NETWORK_ERROR:
        // The store still holds the payment; the next start delivers it.
        return "IDS_PURCHASE_FAILED_UNCONFIRMED";
    case purchase::RESULT_VALIDATION_DECLINED:
        return "IDS_PURCHASE_FAILED_DECLINED";
    case purchase::RESULT_STORE_UNKNOWN:
        return "IDS_PURCHASE_FAILED_STORE";
    default:
        return "IDS_PURCHASE_FAILED_TEXT";
    }
}

void showBillingAlert(const purchase::Response& response) {
    if (response.resultCode != kBillingUnavailable)
        return;
    std::string text = "Sorry, Google Billing Service is not available now.";
    if (!game_center::isLoggedIn())
        text += " Please try to log in to Google Play Games.";
    platform::showAlert("Warning", text.c_str(), nullptr);
}

bool offerTo(const std::vector<Purchasable*>& snapshot, const purchase::Response& response, bool purchasing) {
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        Purchasable* seller = *it;
        // An earlier seller's result may have destroyed a later one.
        if (!isListed(seller) || seller->isPurchasing() != purchasing)
            continue;
        if (purchasing && !(seller->getPurchasingItem() == response.itemName))
            continue;
        if (seller->_processPurchaseResponse(response))
            return true;
    }
    return false;
}

void onStoreAnswer(unsigned short, void* param) {
    const auto* response = static_cast<const purchase::Response*>(param);
    if (!response)
        return;
    const std::vector<Purchasable*> snapshot = sellers();
    const bool claimed = offerTo(snapshot, *response, true) || offerTo(snapshot, *response, false);
    if (!claimed && response->kind != purchase::Response::KindFailed && gUnclaimedAnswer)
        gUnclaimedAnswer(*response);
    // The billing alert belongs to the answer, not to each seller.
    showBillingAlert(*response);
}

} // namespace

void Purchasable::setAttentionDialog(AttentionDialog dialog) {
    gAttentionDialog = std::move(dialog);
}

void Purchasable::setUnclaimedAnswerHandler(UnclaimedAnswer handler) {
    gUnclaimedAnswer = std::move(handler);
}

namespace {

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
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "PurchaseError"
                            " enum value!!!",
                           "value '%d'", static_cast<int>(error));
    return "Unknown";
}

Purchasable::Purchasable() : mSelf(std::make_shared<Purchasable*>(this)) {
    if (sellers().empty())
        event::regHandler(event::Id::PurchaseFinished, onStoreAnswer, true);
    sellers().push_back(this);
}

Purchasable::~Purchasable() {
    detachFromStore();
}

void Purchasable::detachFromStore() {
    auto& list = sellers();
    const auto found = std::find(list.begin(), list.end(), this);
    if (found == list.end())
        return;
    list.erase(found);
    if (list.empty())
        event::unregHandler(event::Id::PurchaseFinished, onStoreAnswer);
}

Purchasable::PurchaseError Purchasable::getPurchaseError() {
    return isPurchasing() ? IsBusy : _storeError();
}

Purchasable::PurchaseError Purchasable::_storeError() {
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

bool Purchasable::purchase(const String& item) {
    return _startPurchase(item, false);
}

bool Purchasable::purchaseWithContinue(const String& item) {
    return _startPurchase(item, true);
}

void Purchasable::continuePurchase() {
    if (!PURCHASABLE_CHECK(mWaitForContinue))
        return;
    mWaitForContinue = false;
    _prepareToContinuePurchase();
}

bool Purchasable::_startPurchase(const String& item, bool wait) {
    PurchaseInfo info;
    if (!getPurchaseInfo(item, info)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to get purchase info!", "item: %s", item.data());
        // Nothing started: the running purchase, if any, is not this one.
        if (!isPurchasing())
            _cancelPurchase();
        return false;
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
        return false;
    }
    mPurchasingItem = item;
    mWaitForContinue = wait;
    event::send<game_event::Id::PurchaseStarted>();
    return wait || _prepareToContinuePurchase();
}

bool Purchasable::_prepareToContinuePurchase() {
    const int service = game_center::getServiceKind();
    if ((service == 0 || service == 2) && !game_center::isLoggedIn()) {
        const char* text = service == 0 ? "IDS_ACCOUNT_APPLE_NEED_LOGIN_FOR_PURCHASE"
                                        : "IDS_ACCOUNT_AMAZON_NEED_LOGIN_FOR_PURCHASE";
        if (_showAttentionDialog(text))
            return true;
        _cancelPurchase();
        return false;
    }
    return _startStorePurchase();
}

bool Purchasable::_showAttentionDialog(const char* textKey) {
    if (!gAttentionDialog)
        return false;
    std::weak_ptr<Purchasable*> self = mSelf;
    return gAttentionDialog(textKey, [self] {
        if (const auto alive = self.lock())
            (*alive)->_cancelPurchase();
    });
}

bool Purchasable::_startStorePurchase() {
    if (!PURCHASABLE_CHECK(isPurchasing()))
        return false;
    const int result = purchase::startPurchase(mPurchasingItem.data());
    if (result == purchase::RESULT_OK)
        return true;
    _alertFailure(result);
    _cancelPurchase();
    return false;
}

void Purchasable::_alertFailure(int resultCode) {
    const char* key = failureTextKey(resultCode);
    if (!key)
        return;
    const std::string title =
        localization::getString("IDS_PURCHASE_FAILED_TITLE", "IDS_PURCHASE_FAILED_TITLE");
    const std::string text = localization::getString(key, key);
    // After the store's wait alert is down, whose hiding dismisses what is presented.
    mFailureAlertTimer =
        Timer::create([title, text] { platform::showAlert(title.c_str(), text.c_str(), nullptr); }, false,
                      "purchase_failure_alert", VantorTimer::kGlobalQueue, kAlertDelay);
}

void Purchasable::_cancelPurchase() {
    const String item = mPurchasingItem;
    onPurchaseFinished(false, item);
    mPurchasingItem = String();
    mWaitForContinue = false;
    event::send<game_event::Id::PurchaseEnded>();
}

bool Purchasable::_processPurchaseResponse(const purchase::Response& response) {
    const String& item = response.itemName;
    const bool purchasing = isPurchasing();
    if (purchasing && !(item == mPurchasingItem))
        return false;
    PurchaseInfo info;
    if (!getPurchaseInfo(item, info))
        return false;
    // Restored and specially coded purchases are paid goods too.
    const bool bought = response.kind != purchase::Response::KindFailed;
    if (response.expiryTimestamp > 0 && api_tools::isTimeReached(response.expiryTimestamp)) {
        LOG_INFO("Received payment for subscription '%s' for past period, ignored...", item.data());
        _cancelPurchase();
        return true;
    }
    if (item == mPurchasingItem && !bought)
        _alertFailure(response.resultCode);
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
        return true;
    }
    if (bought)
        event::send<game_event::Id::PurchaseSucceeded>(&info);
    mAnswerRestored = response.kind == purchase::Response::KindRestored;
    const bool finished = onPurchaseFinished(bought, item);
    mAnswerRestored = false;
    // The store has answered the purchase it ran: it is over whatever the seller made of it.
    if (finished || purchasing) {
        mPurchasingItem = String();
        mWaitForContinue = false;
        event::send<game_event::Id::PurchaseEnded>();
    }
    return true;
}

} // namespace gameAPI
