// In-app purchases: the sellable items of the remote config "purchases", the
// store's product information (kept in a cache file), purchases, restores and
// collections through the platform's store, every receipt checked by the game
// server (once) before the store is asked to finish the transaction; what a
// collection of earlier sessions brings is checked behind the player's own
// purchases, without the wait alert. Ended purchases are sent as
// PurchaseFinished. Main thread only; records handed to handlers
// and events live only during the call.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>
#include <string>

namespace purchase {

// What the store reports about one product.
struct StoreProductInfo {
    String productId;
    String title;
    String price;        // formatted by the store
    bool active = false; // a subscription the player owns
};

// One transaction as the store reports it.
struct StoreResult {
    enum Status : int { Failed = 0, Purchased = 1, Restored = 2, Consumed = 3, Unset = 4 };
    int status = Unset;
    String product;
    String itemName; // may be empty
    const uint8_t* receipt = nullptr;
    uint32_t receiptSize = 0;
    const std::string* extraInfo = nullptr;
    String paymentUID;
};

// The parameter of PurchaseFinished.
struct Response {
    enum Kind : int { KindFailed = 0, KindBought = 1, KindRestored = 2, KindBoughtCode282500 = 3 };
    int kind = KindFailed;
    String itemName;
    String productId;
    std::string transactionId;
    std::string info;
    bool sandbox = false;
    float priceUsd = 0;
    int64_t startTimestamp = 0;
    int64_t expiryTimestamp = 0;
    int resultCode = 0;
};

enum ResultCode : int {
    RESULT_OK = 0,
    RESULT_BUSY = 1,
    RESULT_NO_NETWORK = 2,
    RESULT_WRONG_ITEM = 3,
    RESULT_INVALID_PARAM = 4,
    RESULT_VALIDATION_NETWORK_ERROR = 11,
    RESULT_VALIDATION_DECLINED = 12,
    RESULT_VALIDATION_OTHER_PLAYER = 13,
    RESULT_STORE_CANCELLED = 41,
    RESULT_STORE_UNKNOWN = 42,
    RESULT_UNHANDLED = 666,
};

void init();
void shutdown();

// 1 busy, 2 no network, else 0.
int getStatus();
bool isPurchasing();
// Transactions a collection brought from earlier sessions are still checked
// (never counted as purchasing).
bool isCheckingForgotten();
// Where a store purchase is: 0 none, 1 the store's transaction runs (its sheet
// is up), 2 the receipt is checked with the server or purchases are restored.
int getStage();
bool isProductInfoReceived();
bool requestProductInfoIfNeeded();
bool isSubscriptionsSupported();
String getPriceText(const char* itemName);
double getDollarPrice(const char* itemName);
String getProductId(const char* itemName);
String getItemNameByProductId(const char* productId);
plist::Elem getCustomInfo(const char* itemName);
int startPurchase(const char* itemName);
int restorePurchases();
int collectForgottenPurchases();
int getApi();
const char* resultCodeToString(int code);

} // namespace purchase
