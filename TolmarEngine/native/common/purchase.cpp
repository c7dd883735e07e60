// Sections: state; result codes; items and products; the store's answers; the
// queue (checks, consumption, finishing); the interface.
#include "TolmarEngine/native/common/purchase.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/tools.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace purchase {
namespace {

// ---- State

constexpr unsigned kPurchasesConfig = 2;
constexpr const char* kCacheName = "purchaseCache.plist";
constexpr const char* kCheckPath = "proto_gs_api/inapppurchases/check_receipt_apple";
constexpr int kBundleIdInfo = 6;
constexpr int kMaxCheckPosts = 3;
// The web publisher that sells through its own host.
constexpr int kWebPublisherOk = 15;
constexpr int kNoWebPublisher = 19;

struct ItemInfo {
    String name;
    String productId;
};

struct ProductInfo {
    String productId;
    bool nonConsumable = false;
    bool subscription = false;
    String title;
    String price;
    bool received = false;
    bool owned = false;
};

struct PurchaseState {
    enum class Status {
        Purchasing,
        ValidationPending,
        Validating,
        ConsumePending,
        Consuming,
        Succeeded,
        Failed
    };
    Status status = Status::Purchasing;
    bool restored = false;
    // Delivered by a collection of earlier sessions' transactions: checked
    // behind the player's own purchases, never holding him.
    bool forgotten = false;
    String itemName;
    GSProtocol::RequestHandle request;
    GSProtocol::KeyValues checkParams;
    int attempts = 0;
    bool code282500 = false;
    std::string transactionId;
    std::string info;
    bool sandbox = false;
    float priceUsd = 0;
    String paymentUID;
    int64_t startTimestamp = 0;
    int64_t expiryTimestamp = 0;
};
using Status = PurchaseState::Status;

struct State {
    std::vector<ProductInfo> products;
    std::vector<ItemInfo> items;
    std::vector<PurchaseState> purchaseQueue;
    bool productInfoReceived = false;
    bool purchaseStarted = false;
    bool restoring = false;
    bool isUpdatingProductInfo = false;
    bool validating = false;
    bool waitAlertShown = false;
    bool waitAlertEnabled = true;
    bool allQueuedOwned = false;
    bool collectingForgotten = false;
    int resultCode = 0;
    int paymentApi = 0;
};

State _;

// ---- Result codes

struct CodeText {
    int code;
    const char* text;
};

constexpr CodeText kResultCodes[] = {
    {0, "OK"},
    {1, "Failed Start: Is Busy"},
    {2, "Failed Start: NoNetwork"},
    {3, "Failed Start: WrongItem"},
    {4, "Failed Start: InvalidParam"},
    {11, "Failed Validation: NetworkError"},
    {12, "Failed Validation: Declined"},
    {13, "Failed Validation: Belongs to another player"},
    {21, "Google Error: Invalid Param"},
    {22, "Google Error: Invalid State"},
    {23, "Google Error: Unknown"},
    {24, "Google Error: Billing Service Not Connected"},
    {25, "Google Error: Billing Service Unavailable"},
    {26, "Google Purchase Pending"},
    {27, "Google Cancelled By User"},
    {41, "iOS Cancelled By User"},
    {42, "iOS Error: Unknown"},
    {50, "Yookassa Error: Invalid Param"},
    {51, "Yookassa Error: Invalid State"},
    {52, "Yookassa Error: Unknown"},
    {53, "Yookassa: Cancelled By User"},
    {54, "Yookassa Error: Initiate Payment Invalid Param"},
    {55, "Yookassa Error: Initiate Payment Invalid State"},
    {56, "Yookassa Error: Initiate Payment API"},
    {57, "Yookassa Error: Initiate Payment Network Error"},
    {58, "Yookassa Error: Confirmation Invalid State"},
    {59, "Yookassa Error: Confirmation Invalid Param"},
    {60, "Yookassa Error: Validate Status Network Error"},
    {61, "Yookassa Error: Validate Status Payment Error"},
    {70, "Xsolla Error: Invalid Param"},
    {71, "Xsolla Error: Invalid State"},
    {72, "Xsolla Error: Unknown"},
    {73, "Xsolla: Cancelled By User"},
    {74, "Xsolla Error: Initiate Payment Invalid Param"},
    {75, "Xsolla Error: Initiate Payment Invalid State"},
    {76, "Xsolla Error: Initiate Payment API"},
    {77, "Xsolla Error: Initiate Payment Network Error"},
    {80, "RuStore Error: Invalid Param"},
    {81, "RuStore Error: Invalid State"},
    {82, "RuStore Error: Unknown"},
    {83, "RuStore: Billing Unavailable"},
    {84, "RuStore: Cancelled by User"},
    {85, "RuStore Error: Payment Error"},
    {86, "RuStore Error: API Error"},
    {87, "RuStore Error: Exception thrown"},
    {91, "Catappult Error: Invalid Param"},
    {92, "Catappult Error: Invalid State"},
    {93, "Catappult Error: Unknown"},
    {94, "Catappult Error: Billing Service Not Connected"},
    {95, "Catappult Error: Billing Service Unavailable"},
    {96, "Catappult Cancelled By User"},
    {100, "Cafebazaar Error: Invalid Param"},
    {101, "Cafebazaar Error: Invalid State"},
    {102, "Cafebazaar Error: Unknown"},
    {103, "Cafebazaar Cancelled By User"},
    {111, "Myket Error: Invalid Param"},
    {112, "Myket Error: Invalid State"},
    {113, "Myket Error: Unknown"},
    {114, "Myket Cancelled By User"},
    {666, "Unhandled error"},
};

void setResultCode(int code) {
    if (code == 0)
        return;
    if (_.resultCode != 0) {
        LOG_WARNING("Attempt to rewrite result code from '%d' to '%d'", _.resultCode, code);
        return;
    }
    _.resultCode = code;
    LOG_INFO("Result code changed to '%s'", resultCodeToString(code));
}

// ---- Items and products

const ItemInfo* findItem(const char* name) {
    if (!name || !name[0]) {
        LOG_WARNING("Couldn't item info by name! Name is invalid!");
        return nullptr;
    }
    for (const ItemInfo& item : _.items)
        if (item.name == name)
            return &item;
    LOG_WARNING("Item info with name '%s' not found!", name);
    return nullptr;
}

ProductInfo* findProduct(const String& productId) {
    for (ProductInfo& product : _.products)
        if (product.productId == productId)
            return &product;
    return nullptr;
}

ProductInfo* productOfItem(const char* itemName) {
    const ItemInfo* item = findItem(itemName);
    return item ? findProduct(item->productId) : nullptr;
}

const ItemInfo* findItemByProductId(const String& productId) {
    for (const ItemInfo& item : _.items)
        if (item.productId == productId)
            return &item;
    LOG_WARNING("Couldn't find item by productId '%s'!\n", productId.data());
    return nullptr;
}

plist::Elem configItem(const char* itemName) {
    return plist::Elem(config::get(kPurchasesConfig)).getElem("items").getElem(itemName);
}

bool isBusy();

void loadCache() {
    plist::Element* cache = tools::loadPlist(kCacheName, file::stDocuments);
    if (!cache)
        return;
    for (ProductInfo& product : _.products) {
        const plist::Elem entry = plist::Elem(cache).getElem(product.productId.data());
        if (!entry.isValid())
            continue;
        product.title = entry.getElem("title").getString("");
        product.price = entry.getElem("price").getString("");
    }
    plist::destroyElement(cache);
    LOG_INFO("Purchase cache loaded from '%s'", kCacheName);
}

void saveCache() {
    plist::Element* cache = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem root(cache);
    for (const ProductInfo& product : _.products) {
        plist::Elem entry = root.addDict(product.productId.data());
        entry.addString("title", product.title.data());
        entry.addString("price", product.price.data());
    }
    if (tools::savePlistToFile(kCacheName, file::stDocuments, cache, true))
        LOG_INFO("Purchase cache saved to '%s'", kCacheName);
    plist::destroyElement(cache);
}

void loadItems() {
    if (!TOLMAR_SOFT_ASSERT(!isBusy()))
        return;
    _.items.clear();
    _.products.clear();

    const plist::Elem items = plist::Elem(config::get(kPurchasesConfig)).getElem("items");
    for (plist::Element* element : items) {
        const plist::Elem item(element);
        if (item.getElem("disabled").getBool())
            continue;
        if (!TOLMAR_SOFT_ASSERT(item.getName() != nullptr))
            continue;
        if (item.getElem("info").getElem("ios").getElem("disabled").getBool())
            continue;
        _.items.push_back({item.getName(), {}});
    }

    for (ItemInfo& info : _.items) {
        const plist::Elem item = items.getElem(info.name.data());
        info.productId = item.getElem("ios").getElem("product").getString("");
        if (info.productId.empty())
            info.productId = item.getElem("default").getElem("product").getString("");
        if (info.productId.empty())
            info.productId = info.name;

        const bool nonConsumable = item.getElem("non_consumable").getBool();
        const bool subscription = item.getElem("subscription").getBool();
        if (ProductInfo* product = findProduct(info.productId)) {
            product->nonConsumable = nonConsumable;
            product->subscription = subscription;
            continue;
        }
        ProductInfo product;
        product.productId = info.productId;
        product.nonConsumable = nonConsumable;
        product.subscription = subscription;
        product.title = item.getElem("def_title").getString("");
        product.price = item.getElem("def_price").getString("");
        _.products.push_back(std::move(product));
    }
    loadCache();
}

void onProductInfoReceived(const StoreProductInfo* infos, int count) {
    TOLMAR_SOFT_ASSERT(_.isUpdatingProductInfo);
    for (int i = 0; i < count && infos; ++i) {
        const StoreProductInfo& info = infos[i];
        ProductInfo* product = findProduct(info.productId);
        if (!product)
            continue;
        if (!info.title.empty()) {
            product->received = true;
            product->title = info.title;
        } else {
            product->received = !info.price.empty();
        }
        if (!info.price.empty())
            product->price = info.price;
        if (product->subscription)
            product->owned = info.active;
    }
    saveCache();
    _.isUpdatingProductInfo = false;
    _.productInfoReceived = true;
    event::send<event::Id::ProductInfoReceived>();
}

bool requestProductInfo() {
    if (getStatus() != 0)
        return false;
    std::vector<const char*> subscriptions;
    std::vector<const char*> others;
    for (const ProductInfo& product : _.products)
        if (!product.received)
            (product.subscription ? subscriptions : others).push_back(product.productId.data());
    if (!subscriptions.empty() || !others.empty()) {
        _.isUpdatingProductInfo =
            platform::requestProductsInfo(subscriptions.empty() ? nullptr : subscriptions.data(),
                                          static_cast<int>(subscriptions.size()),
                                          others.empty() ? nullptr : others.data(),
                                          static_cast<int>(others.size()), &onProductInfoReceived) != 0;
    }
    return true;
}

// ---- The queue

void processQueue();
void finishPurchase(size_t index, const GSProtocol::Response* answer);

// The player's own purchases, restores included.
bool hasOwnEntries() {
    return std::any_of(_.purchaseQueue.begin(), _.purchaseQueue.end(),
                       [](const PurchaseState& entry) { return !entry.forgotten; });
}

void refreshFlags() {
    _.purchaseStarted = false;
    _.validating = false;
    _.allQueuedOwned = hasOwnEntries();
    for (const PurchaseState& entry : _.purchaseQueue) {
        if (entry.forgotten)
            continue;
        _.purchaseStarted |= entry.status == Status::Purchasing;
        _.validating |= entry.status == Status::Validating;
        const ProductInfo* product = productOfItem(entry.itemName.data());
        if (product && !product->owned)
            _.allQueuedOwned = false;
    }
}

void updateWaitAlert() {
    const bool show = _.waitAlertEnabled && !_.allQueuedOwned &&
                      (_.purchaseStarted || _.restoring || _.validating || hasOwnEntries());
    if (show == _.waitAlertShown)
        return;
    _.waitAlertShown = show;
    platform::showWaitIndicator(show);
}

void validatePurchase(size_t index) {
    if (index >= _.purchaseQueue.size() || _.purchaseQueue[index].status != Status::ValidationPending) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid params for validate purchase", "index: %u, queue size: %u",
                               static_cast<unsigned>(index), static_cast<unsigned>(_.purchaseQueue.size()));
        finishPurchase(index, nullptr);
        return;
    }
    PurchaseState& entry = _.purchaseQueue[index];
    if (entry.request != GS_HANDLE_INVALID) {
        TOLMAR_SOFT_ASSERT_MSG(!"Couldn't validate purchase, validating is already in progress!", "item: %s",
                               entry.itemName.data());
        return;
    }
    const GSProtocol::RequestHandle request =
        GSProtocol::makeRequest(kCheckPath, entry.checkParams, GSProtocol::getDefaultQueue());
    if (request == GS_HANDLE_INVALID) {
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to make validation request!", "item: %s", entry.itemName.data());
        return;
    }
    entry.request = request;
    ++entry.attempts;
    entry.status = Status::Validating;
    _.validating |= !entry.forgotten;
}

void purchaseFinishCallback(const StoreResult* results, int count, int result);

void consumePurchase(size_t index) {
    if (index >= _.purchaseQueue.size() || _.purchaseQueue[index].status != Status::ConsumePending) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid params for consume purchase", "index: %u, queue size: %u",
                               static_cast<unsigned>(index), static_cast<unsigned>(_.purchaseQueue.size()));
        finishPurchase(index, nullptr);
        return;
    }
    PurchaseState& entry = _.purchaseQueue[index];
    entry.status = Status::Consuming;
    const ProductInfo* product = productOfItem(entry.itemName.data());
    if (!product) {
        LOG_ERROR("Fail to consume purchase with item name '%s', its not found!\n", entry.itemName.data());
        finishPurchase(index, nullptr);
        return;
    }
    // The store may answer inside the call, which changes the queue.
    const String itemName = entry.itemName;
    const String paymentUID = entry.paymentUID;
    if (!platform::consumePurchase(product->productId.data(), itemName.data(), paymentUID.data(),
                                   &purchaseFinishCallback)) {
        for (size_t i = 0; i < _.purchaseQueue.size(); ++i)
            if (_.purchaseQueue[i].status == Status::Consuming &&
                _.purchaseQueue[i].paymentUID == paymentUID) {
                finishPurchase(i, nullptr);
                break;
            }
    }
}

bool isAcceptedCode(int32_t code, int attempts) {
    return code == 282202 || code == 282208 || code == 282500 ||
           (code == 282207 && attempts >= kMaxCheckPosts);
}

void readCheckAnswer(PurchaseState& entry, const GSProtocol::Response& answer, const ProductInfo* product) {
    const plist::Elem info(answer.element);
    entry.transactionId = info.getElem("transaction_id").getString("");
    entry.sandbox = info.getElem("is_sandbox").getBool();
    entry.priceUsd = info.getElem("price_usd").getFloat(0);
    if (product && product->subscription) {
        entry.startTimestamp = info.getElem("start_timestamp").getInt64();
        entry.expiryTimestamp = info.getElem("expiry_timestamp").getInt64();
    }
    if (answer.result != GSProtocol::RESULT_SUCCESS && answer.errorCode == 282500)
        entry.code282500 = true;
}

void finishPurchase(size_t index, const GSProtocol::Response* answer) {
    if (index >= _.purchaseQueue.size()) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid params for finish purchase", "index: %u, queue size: %u",
                               static_cast<unsigned>(index), static_cast<unsigned>(_.purchaseQueue.size()));
        return;
    }
    PurchaseState& entry = _.purchaseQueue[index];
    bool failedAnswer = false;
    if (answer) {
        entry.request = {};
        const bool accepted =
            answer->result == GSProtocol::RESULT_SUCCESS || isAcceptedCode(answer->errorCode, entry.attempts);
        if (!accepted) {
            const bool retry = answer->errorCode == 282207 || answer->result == GSProtocol::RESULT_TIMEOUT;
            if (retry && entry.attempts < kMaxCheckPosts) {
                entry.status = Status::ValidationPending;
                validatePurchase(index);
                return;
            }
            setResultCode(answer->errorCode == 282206   ? RESULT_VALIDATION_DECLINED
                          : answer->errorCode == 282210 ? RESULT_VALIDATION_OTHER_PLAYER
                                                        : RESULT_VALIDATION_NETWORK_ERROR);
            entry.status = Status::Failed;
            failedAnswer = true;
        } else {
            ProductInfo* product = productOfItem(entry.itemName.data());
            readCheckAnswer(entry, *answer, product);
            if (!(product && product->nonConsumable) && !_.restoring) {
                entry.status = Status::ConsumePending;
                consumePurchase(index);
                return;
            }
            entry.status = Status::Succeeded;
        }
        ProductInfo* product = productOfItem(entry.itemName.data());
        if (product && product->nonConsumable)
            product->owned = entry.status == Status::Succeeded;
    }

    Response response;
    if (entry.status != Status::Succeeded) {
        response.kind = Response::KindFailed;
        if (_.resultCode == 0)
            setResultCode(RESULT_UNHANDLED);
    } else if (entry.restored) {
        response.kind = Response::KindRestored;
    } else {
        response.kind = entry.code282500 ? Response::KindBoughtCode282500 : Response::KindBought;
    }
    response.itemName = entry.itemName;
    const ItemInfo* item = findItem(entry.itemName.data());
    if (item)
        response.productId = item->productId;
    response.transactionId = std::move(entry.transactionId);
    response.info = std::move(entry.info);
    response.sandbox = entry.sandbox;
    response.priceUsd = entry.priceUsd;
    response.startTimestamp = entry.startTimestamp;
    response.expiryTimestamp = entry.expiryTimestamp;
    response.resultCode = _.resultCode;
    if (failedAnswer)
        response.info = String("Network error info, code: '%d', title: '%s', msg: '%s'", answer->errorCode,
                               answer->errorTitle, answer->errorMessage)
                            .data();

    _.purchaseQueue.erase(_.purchaseQueue.begin() + static_cast<std::ptrdiff_t>(index));
    _.resultCode = 0;
    event::send<event::Id::PurchaseFinished>(&response);
    processQueue();
}

// Two lanes move from their fronts: the player's own purchases, and behind
// them the transactions of earlier sessions, one check at a time, so a long
// collection never holds the player's purchase.
void processQueue() {
    refreshFlags();
    for (const bool forgotten : {false, true}) {
        const auto front =
            std::find_if(_.purchaseQueue.begin(), _.purchaseQueue.end(),
                         [forgotten](const PurchaseState& entry) { return entry.forgotten == forgotten; });
        if (front == _.purchaseQueue.end())
            continue;
        const size_t index = static_cast<size_t>(front - _.purchaseQueue.begin());
        if (front->status == Status::Succeeded || front->status == Status::Failed) {
            // Finishing processes the queue again.
            finishPurchase(index, nullptr);
            return;
        }
        if (front->status == Status::ValidationPending)
            validatePurchase(index);
    }
    if (!hasOwnEntries() && _.restoring) {
        _.restoring = false;
        event::send<event::Id::RestoreFinished>();
    }
    updateWaitAlert();
}

// ---- The store's answers

// What the queue holds, looked up once for a store answer of many records: a
// collection may bring thousands of transactions, each then found or added in
// constant time.
struct QueueIndex {
    std::unordered_set<std::string> payments;
    // An own entry waits for the store.
    bool purchasing = false;
};

QueueIndex indexQueue() {
    QueueIndex index;
    for (const PurchaseState& entry : _.purchaseQueue) {
        if (!entry.paymentUID.empty())
            index.payments.insert(entry.paymentUID.data());
        index.purchasing |= entry.status == Status::Purchasing && !entry.forgotten;
    }
    return index;
}

// `index` is null for an answer of one record, which the queue is searched for.
PurchaseState& queueEntryFor(const ItemInfo& item, const StoreResult& result, QueueIndex* index) {
    auto& queue = _.purchaseQueue;
    const auto ofItem = [&item](const PurchaseState& entry) { return entry.itemName == item.name; };
    // The entry of this very transaction comes first: a transaction is one entry.
    const bool queued =
        !result.paymentUID.empty() && (!index || !index->payments.insert(result.paymentUID.data()).second);
    const auto known =
        !queued ? queue.end() : std::find_if(queue.begin(), queue.end(), [&](const PurchaseState& entry) {
            return ofItem(entry) && entry.paymentUID == result.paymentUID;
        });
    const auto purchasing =
        index && !index->purchasing
            ? queue.end()
            : std::find_if(queue.begin(), queue.end(), [&](const PurchaseState& entry) {
                  return ofItem(entry) && entry.status == Status::Purchasing && !entry.forgotten;
              });
    if (known != queue.end()) {
        // An earlier session's transaction answers the player's purchase of
        // its item: its entry becomes his, in place of the purchase's.
        if (known->forgotten && purchasing != queue.end() && !result.itemName.empty()) {
            const size_t at = static_cast<size_t>(known - queue.begin()) - (purchasing < known ? 1 : 0);
            queue.erase(purchasing);
            queue[at].forgotten = false;
            return queue[at];
        }
        return *known;
    }
    if (purchasing != queue.end()) {
        if (purchasing->paymentUID.empty())
            purchasing->paymentUID = result.paymentUID;
        else
            TOLMAR_SOFT_ASSERT(purchasing->paymentUID == result.paymentUID);
        return *purchasing;
    }
    PurchaseState entry;
    entry.itemName = item.name;
    entry.paymentUID = result.paymentUID;
    entry.forgotten = _.collectingForgotten;
    queue.push_back(std::move(entry));
    return queue.back();
}

const ItemInfo* itemOfResult(const StoreResult& result) {
    if (!result.itemName.empty()) {
        for (const ItemInfo& item : _.items) {
            if (!(item.name == result.itemName))
                continue;
            const ProductInfo* product = findProduct(item.productId);
            if (product && TOLMAR_SOFT_ASSERT(product->productId == result.product))
                return &item;
            break;
        }
    }
    return findItemByProductId(result.product);
}

void purchaseFinishCallback(const StoreResult* results, int count, int result) {
    String bundleId;
    platform::getDeviceInfo(kBundleIdInfo, bundleId);
    std::optional<QueueIndex> index;
    if (count > 1)
        index = indexQueue();
    for (int i = 0; i < count && results; ++i) {
        const StoreResult& record = results[i];
        const ItemInfo* item = itemOfResult(record);
        if (!item) {
            LOG_ERROR("Couldn't find item for purchased product '%s'! Ignore purchased item... :(",
                      record.product.data());
            setResultCode(RESULT_WRONG_ITEM);
            continue;
        }
        PurchaseState& entry = queueEntryFor(*item, record, index ? &*index : nullptr);
        const bool bought = record.status == StoreResult::Purchased || record.status == StoreResult::Restored;
        // A transaction delivered again while its receipt is checked (a
        // collection that finds it once more, or the purchase it answers)
        // is checked once.
        if (bought && entry.status != Status::Purchasing)
            continue;
        entry.restored = record.status == StoreResult::Restored;
        if (bought) {
            entry.status = Status::ValidationPending;
            GSProtocol::clearArgs(entry.checkParams);
            GSProtocol::addArg(entry.checkParams, "bundle_id", bundleId.data());
            GSProtocol::addArg(entry.checkParams, "product_id", record.product.data());
            GSProtocol::addArg(entry.checkParams, "receipt_data", record.receipt, record.receiptSize);
            if (record.extraInfo)
                entry.info = *record.extraInfo;
            if (_.collectingForgotten) {
                const uint8_t yes = 1;
                GSProtocol::addArg(entry.checkParams, "collect_forgotten", &yes, 1);
            }
        } else if (record.status == StoreResult::Consumed) {
            entry.status = Status::Succeeded;
        } else {
            entry.status = Status::Failed;
        }
    }
    setResultCode(result);
    _.collectingForgotten = false;
    processQueue();
}

void onEvent(unsigned short id, void* param) {
    if (event::Id{id} == event::Id::ConfigsApplied) {
        const config::ConfigMask* mask = event::payload<event::Id::ConfigsApplied>(param);
        if (!mask || mask->test(kPurchasesConfig))
            loadItems();
        return;
    }
    const GSProtocol::Response* answer = event::payload<event::Id::GSRequestFinished>(param);
    if (!answer)
        return;
    for (size_t i = 0; i < _.purchaseQueue.size(); ++i) {
        if (_.purchaseQueue[i].request == GS_HANDLE_INVALID ||
            !(_.purchaseQueue[i].request == answer->request))
            continue;
        TOLMAR_SOFT_ASSERT(_.purchaseQueue[i].status == PurchaseState::Status::Validating);
        finishPurchase(i, answer);
        return;
    }
}

int startImpl(const char* itemName) {
    const int status = getStatus();
    if (status != 0) {
        LOG_WARNING("Fail to start purchase for item '%s', because service is busy...",
                    itemName ? itemName : "");
        return status;
    }
    const ItemInfo* item = findItem(itemName);
    const ProductInfo* product = item ? findProduct(item->productId) : nullptr;
    if (!product) {
        LOG_ERROR("Try to buy to unknown item with name '%s'", itemName ? itemName : "");
        return RESULT_WRONG_ITEM;
    }
    if (product->subscription && !isSubscriptionsSupported()) {
        LOG_ERROR("Try to subscribe '%s' was failed, because subscriptions are not supported here.",
                  itemName);
        return RESULT_INVALID_PARAM;
    }
    const bool started =
        product->subscription
            ? platform::startPurchaseEx(product->productId.data(), itemName, "", &purchaseFinishCallback)
            : platform::startPurchase(product->productId.data(), itemName, &purchaseFinishCallback);
    if (!started)
        return RESULT_UNHANDLED;
    PurchaseState entry;
    entry.itemName = itemName;
    _.purchaseQueue.push_back(std::move(entry));
    _.purchaseStarted = true;
    updateWaitAlert();
    return RESULT_OK;
}

bool isBusy() {
    return _.isUpdatingProductInfo || isPurchasing();
}

} // namespace

// ---- The interface

void init() {
    _ = State{};
    event::regHandler(event::Id::ConfigsApplied, &onEvent);
    event::regHandler(event::Id::GSRequestFinished, &onEvent);
}

void shutdown() {
    event::unregHandler(event::Id::GSRequestFinished, &onEvent);
    event::unregHandler(event::Id::ConfigsApplied, &onEvent);
    _.products.clear();
    _.items.clear();
    _.purchaseQueue.clear();
    if (_.waitAlertShown) {
        _.waitAlertShown = false;
        platform::showWaitIndicator(false);
    }
}

int getStatus() {
    if (isBusy())
        return RESULT_BUSY;
    if (platform::getNetworkStatus() == 0)
        return RESULT_NO_NETWORK;
    return RESULT_OK;
}

bool isPurchasing() {
    if (_.restoring || _.validating)
        return true;
    // Transactions of earlier sessions are checked without holding the player.
    if (!hasOwnEntries())
        return false;
    int publisher = kNoWebPublisher;
    platform::getWebPublisher(&publisher);
    return publisher != kWebPublisherOk;
}

bool isCheckingForgotten() {
    return std::any_of(_.purchaseQueue.begin(), _.purchaseQueue.end(),
                       [](const PurchaseState& entry) { return entry.forgotten; });
}

int getStage() {
    if (_.restoring || _.validating)
        return 2;
    for (const PurchaseState& entry : _.purchaseQueue)
        if (entry.status == Status::Purchasing && !entry.forgotten)
            return 1;
    return 0;
}

bool isProductInfoReceived() {
    return _.productInfoReceived;
}

bool requestProductInfoIfNeeded() {
    return !_.productInfoReceived && requestProductInfo();
}

bool isSubscriptionsSupported() {
    return platform::canMakePurchases();
}

String getPriceText(const char* itemName) {
    const ProductInfo* product = productOfItem(itemName);
    return product ? product->price : String();
}

double getDollarPrice(const char* itemName) {
    const String defPriceStr = configItem(itemName).getElem("def_price").getString("");
    if (!TOLMAR_SOFT_ASSERT(!defPriceStr.empty() && defPriceStr[0] == '$'))
        return 0;
    const double dollarPrice = std::strtod(defPriceStr.data() + 1, nullptr);
    TOLMAR_SOFT_ASSERT(dollarPrice > 0);
    return dollarPrice;
}

String getProductId(const char* itemName) {
    const ItemInfo* item = findItem(itemName);
    return item ? item->productId : String();
}

String getItemNameByProductId(const char* productId) {
    for (const ItemInfo& item : _.items)
        if (item.productId == productId && findProduct(item.productId))
            return item.name;
    return productId;
}

plist::Elem getCustomInfo(const char* itemName) {
    if (!findItem(itemName))
        return {};
    return configItem(itemName).getElem("custom");
}

int startPurchase(const char* itemName) {
    return startImpl(itemName);
}

int restorePurchases() {
    const int status = getStatus();
    if (status != 0)
        return status;
    // The store may answer inside the call, so the flag is up first.
    _.restoring = true;
    if (!platform::restorePurchases(&purchaseFinishCallback)) {
        _.restoring = false;
        return RESULT_UNHANDLED;
    }
    refreshFlags();
    updateWaitAlert();
    return RESULT_OK;
}

int collectForgottenPurchases() {
    const int status = getStatus();
    if (status != 0)
        return status;
    // The store answers a collection inside the call.
    _.collectingForgotten = true;
    if (!platform::collectForgottenPurchases(&purchaseFinishCallback)) {
        _.collectingForgotten = false;
        return RESULT_UNHANDLED;
    }
    return RESULT_OK;
}

int getApi() {
    return _.paymentApi;
}

const char* resultCodeToString(int code) {
    for (const CodeText& entry : kResultCodes)
        if (entry.code == code)
            return entry.text;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid result code value!", "Value: '%u'", static_cast<unsigned>(code));
    return "";
}

} // namespace purchase
