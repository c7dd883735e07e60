#include "TolmarEngine/ios/services/PurchaseCenter.h"

#include "TolmarEngine/ios/app/platform_callbacks.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/application.h"
#include "platform/kit/run_loop.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

constexpr size_t kMaxPriceBytes = 255;
constexpr long kCancelledByUser = 2;

// Ids travel as ASCII; anything else is refused rather than converted.
std::optional<std::string> asciiOnly(const char* text) {
    if (!text)
        return std::nullopt;
    std::string out(text);
    if (std::any_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
        return std::nullopt;
    return out;
}

// Store answers may come from any thread; the engine hears them on the main one.
template <class F> void onMain(F work) {
    if (kit::RunLoop::main().isMainThread()) {
        work();
        return;
    }
    kit::RunLoop::main().post(std::move(work));
}

// ---- The engine's store operations

int slotRequestProductsInfo(const char* const* firstIds, int firstCount, const char* const* secondIds,
                            int secondCount, platform::ProductsInfoCallback onInfo) {
    std::vector<std::string> ids;
    for (int pass = 0; pass < 2; ++pass) {
        const char* const* list = pass == 0 ? firstIds : secondIds;
        const int count = pass == 0 ? firstCount : secondCount;
        for (int i = 0; i < count && list; ++i) {
            const std::optional<std::string> id = asciiOnly(list[i]);
            if (!id) {
                LOG_ERROR("PurchaseCenter: product id is not ASCII, refused");
                return 0;
            }
            ids.push_back(*id);
        }
    }
    return PurchaseCenter::get() && PurchaseCenter::get()->requestProductInfo(ids, onInfo) ? 1 : 0;
}

bool slotStartPurchase(const char* productId, const char* itemName, platform::PurchaseCallback onDone) {
    const std::optional<std::string> id = asciiOnly(productId);
    if (!id) {
        LOG_ERROR("PurchaseCenter: product id of item '%s' is not ASCII, refused", itemName ? itemName : "");
        return false;
    }
    return PurchaseCenter::get() && PurchaseCenter::get()->startPurchase(*id, itemName, onDone);
}

// The previous product of a subscription is not used by this store.
bool slotStartPurchaseEx(const char* productId, const char* itemName, const char*,
                         platform::PurchaseCallback onDone) {
    return slotStartPurchase(productId, itemName, onDone);
}

bool slotConsumePurchase(const char* productId, const char* itemName, const char* paymentId,
                         platform::PurchaseCallback onDone) {
    const std::optional<std::string> id = asciiOnly(productId);
    const std::optional<std::string> payment = asciiOnly(paymentId);
    if (!id || !payment) {
        LOG_ERROR("PurchaseCenter: product or payment id is not ASCII, refused");
        return false;
    }
    return PurchaseCenter::get() && PurchaseCenter::get()->consumePurchase(*id, itemName, *payment, onDone);
}

bool slotRestorePurchases(platform::PurchaseCallback onDone) {
    return PurchaseCenter::get() && PurchaseCenter::get()->restorePurchases(onDone);
}

bool slotCollectForgottenPurchases(platform::PurchaseCallback onDone) {
    return PurchaseCenter::get() && PurchaseCenter::get()->collectForgottenPurchases(onDone);
}

bool slotCanMakePurchases() {
    return true;
}

void slotOpenSubscriptionSettings() {
    if (PurchaseCenter::get())
        PurchaseCenter::get()->openSubscriptionSettings();
}

purchase::StoreResult resultOf(const store::Transaction& transaction, int status) {
    purchase::StoreResult result;
    result.status = status;
    result.product = transaction.productIdentifier;
    result.receipt = transaction.receipt.empty() ? nullptr : transaction.receipt.data();
    result.receiptSize = static_cast<uint32_t>(transaction.receipt.size());
    if (transaction.transactionIdentifier)
        result.paymentUID = *transaction.transactionIdentifier;
    return result;
}

} // namespace

PurchaseCenter* PurchaseCenter::msInstance = nullptr;

PurchaseCenter::PurchaseCenter() {
    TOLMAR_ASSERT(!msInstance);
    msInstance = this;
    platform::install::requestProductsInfo(&slotRequestProductsInfo);
    platform::install::startPurchase(&slotStartPurchase);
    platform::install::startPurchaseEx(&slotStartPurchaseEx);
    platform::install::consumePurchase(&slotConsumePurchase);
    platform::install::restorePurchases(&slotRestorePurchases);
    platform::install::collectForgottenPurchases(&slotCollectForgottenPurchases);
    platform::install::canMakePurchases(&slotCanMakePurchases);
    platform::install::openSubscriptionSettings(&slotOpenSubscriptionSettings);
    store::PaymentQueue::defaultQueue().addTransactionObserver(this);
}

PurchaseCenter::~PurchaseCenter() {
    closeSession();
    store::PaymentQueue::defaultQueue().removeTransactionObserver(this);
    mRestoredProducts.clear();
    msInstance = nullptr;
}

PurchaseCenter* PurchaseCenter::get() {
    return msInstance;
}

void PurchaseCenter::closeSession() {
    if (mRequest) {
        mRequest->setDelegate(nullptr);
        mRequest.reset();
    }
    if (!mResponseProcessed && mMode != ModeIdle) {
        if (mMode == ModePurchase && mFinishCallback) {
            purchase::StoreResult result;
            result.status = purchase::StoreResult::Failed;
            result.product = mProductId;
            result.itemName = mItemName;
            mFinishCallback(&result, 1, mResultCode);
        } else if (mMode == ModeRestore) {
            processRestoredProducts();
        } else if (mMode == ModeProductInfo) {
            processProductInfos(nullptr);
        }
        mResponseProcessed = true;
    }
    mMode = ModeIdle;
    mRequestProductInfoFinishCallback = nullptr;
    mFinishCallback = nullptr;
    mProductId.clear();
    mItemName.clear();
    mResultCode = 0;
}

bool PurchaseCenter::requestProductInfo(const std::vector<std::string>& ids,
                                        platform::ProductsInfoCallback callback) {
    if (!callback || isBusy() || ids.empty())
        return false;
    mMode = ModeProductInfo;
    mRequestProductInfoFinishCallback = callback;
    mResponseProcessed = false;
    mRequest = std::make_shared<store::ProductsRequest>(std::set<std::string>(ids.begin(), ids.end()));
    mRequest->setDelegate(this);
    mRequest->start();
    return true;
}

bool PurchaseCenter::startPurchase(const std::string& productId, const char* itemName,
                                   platform::PurchaseCallback callback) {
    if (isBusy() || productId.empty() || !callback || !store::PaymentQueue::canMakePayments())
        return false;
    mMode = ModePurchase;
    mProductId = productId;
    mItemName = itemName ? itemName : "";
    mFinishCallback = callback;
    mResponseProcessed = false;
    mRequest = std::make_shared<store::ProductsRequest>(std::set<std::string>{productId});
    mRequest->setDelegate(this);
    mRequest->start();
    return true;
}

bool PurchaseCenter::consumePurchase(const std::string& productId, const char*, const std::string& paymentUID,
                                     platform::PurchaseCallback callback) {
    if (!callback || !store::PaymentQueue::canMakePayments())
        return false;
    store::TxPtr found;
    for (const store::TxPtr& transaction : store::PaymentQueue::defaultQueue().transactions())
        if (transaction->productIdentifier == productId && transaction->transactionIdentifier == paymentUID)
            found = transaction;
    if (!found) {
        LOG_ERROR("PurchaseCenter: fail to consume, transaction with name '%s' not found", productId.c_str());
        return false;
    }
    if (found->state != store::TxState::Purchased && found->state != store::TxState::Restored) {
        LOG_ERROR("PurchaseCenter: transaction with name '%s' has invalid state '%ld'", productId.c_str(),
                  static_cast<long>(found->state));
        TOLMAR_SOFT_ASSERT(!"Invalid transaction state for consuming!");
    }
    purchase::StoreResult result = resultOf(*found, purchase::StoreResult::Consumed);
    // A consumption is no session of its own: one that runs (a purchase begun
    // while an earlier session's transaction is checked) goes on, its item
    // and result code its own.
    const bool sessionRuns = isBusy();
    if (!sessionRuns) {
        result.itemName = mItemName;
        mResponseProcessed = true;
    }
    // The record's bytes stay valid: the shared transaction outlives the call.
    store::PaymentQueue::defaultQueue().finishTransaction(found);
    callback(&result, 1, sessionRuns ? 0 : mResultCode);
    if (!sessionRuns)
        closeSession();
    return true;
}

bool PurchaseCenter::restorePurchases(platform::PurchaseCallback callback) {
    if (!callback || isBusy() || !store::PaymentQueue::canMakePayments())
        return false;
    mMode = ModeRestore;
    mFinishCallback = callback;
    mResponseProcessed = false;
    mRestoredProducts.clear();
    store::PaymentQueue::defaultQueue().restoreCompletedTransactions();
    return true;
}

bool PurchaseCenter::collectForgottenPurchases(platform::PurchaseCallback callback) {
    if (!callback || isBusy() || !store::PaymentQueue::canMakePayments())
        return false;
    mMode = ModeCollect;
    mFinishCallback = callback;
    mResponseProcessed = false;
    mForgottenPurchasesChecked = true;
    const std::vector<store::TxPtr> forgotten = std::move(mForgottenPurchases);
    mForgottenPurchases.clear();
    processPurchaseTransactions(forgotten);
    closeSession();
    return true;
}

bool PurchaseCenter::openSubscriptionSettings() {
    kit::Application::shared().openURL(kSubscriptionsPage);
    return true;
}

void PurchaseCenter::processProductInfos(const std::vector<store::Product>* products) {
    std::vector<purchase::StoreProductInfo> infos;
    for (size_t i = 0; products && i < products->size(); ++i) {
        const store::Product& product = (*products)[i];
        purchase::StoreProductInfo info;
        info.productId = product.productIdentifier;
        if (!product.localizedTitle.empty())
            info.title = product.localizedTitle;
        std::string price = store::formatCurrency(product.price, product.priceLocale);
        if (price.size() > kMaxPriceBytes) {
            price.resize(kMaxPriceBytes);
            // Never end inside a UTF-8 sequence.
            while (!price.empty() && (static_cast<unsigned char>(price.back()) & 0xC0) == 0x80)
                price.pop_back();
            if (!price.empty() && static_cast<unsigned char>(price.back()) >= 0xC0)
                price.pop_back();
        }
        info.price = price;
        infos.push_back(std::move(info));
    }
    if (mRequestProductInfoFinishCallback) {
        mRequestProductInfoFinishCallback(infos.empty() ? nullptr : infos.data(),
                                          static_cast<int>(infos.size()));
        mResponseProcessed = true;
    }
}

void PurchaseCenter::processPurchaseTransactions(const std::vector<store::TxPtr>& transactions) {
    std::vector<purchase::StoreResult> results;
    std::vector<store::TxPtr> failed;
    bool ownDeferred = false;
    for (const store::TxPtr& transaction : transactions) {
        int status = 0;
        switch (transaction->state) {
        case store::TxState::Purchased:
            status = purchase::StoreResult::Purchased;
            break;
        case store::TxState::Failed: {
            const store::Error error = transaction->error.value_or(store::Error{});
            status = purchase::StoreResult::Failed;
            setResultCode(error.code == kCancelledByUser ? purchase::RESULT_STORE_CANCELLED
                                                         : purchase::RESULT_STORE_UNKNOWN);
            LOG_WARNING("PurchaseCenter: transaction with name '%s' failed with error: '%s'",
                        transaction->productIdentifier.c_str(), error.description.c_str());
            break;
        }
        case store::TxState::Restored:
            status = purchase::StoreResult::Restored;
            break;
        case store::TxState::Deferred:
            // Waiting for someone's approval would hold the session for the
            // whole run; the approval is collected later as forgotten.
            ownDeferred |= mMode == ModePurchase && transaction->productIdentifier == mProductId;
            continue;
        case store::TxState::Purchasing:
            continue;
        default:
            TOLMAR_SOFT_ASSERT(!"Unknown transaction state!");
            continue;
        }
        purchase::StoreResult result = resultOf(*transaction, status);
        if (!mProductId.empty() && transaction->productIdentifier == mProductId) {
            result.itemName = mItemName;
            mResponseProcessed = true;
        }
        results.push_back(std::move(result));
        if (transaction->state == store::TxState::Failed)
            failed.push_back(transaction);
    }
    if (!failed.empty())
        store::PaymentQueue::defaultQueue().finishTransactions(failed);
    if (!results.empty() && mFinishCallback)
        mFinishCallback(results.data(), static_cast<int>(results.size()), mResultCode);
    if (mResponseProcessed || ownDeferred)
        closeSession();
}

void PurchaseCenter::collectRestoredProducts(const std::vector<store::TxPtr>& transactions) {
    if (mMode != ModeRestore)
        return;
    std::vector<store::TxPtr> restored;
    for (const store::TxPtr& transaction : transactions) {
        if (transaction->state != store::TxState::Restored)
            continue;
        RestoredInfo info;
        info.setProduct(transaction->productIdentifier);
        info.setReceipt(transaction->receipt);
        info.setTransactionIdentifier(transaction->transactionIdentifier.value_or(""));
        mRestoredProducts.push_back(std::move(info));
        restored.push_back(transaction);
    }
    if (!restored.empty())
        store::PaymentQueue::defaultQueue().finishTransactions(restored);
}

void PurchaseCenter::processRestoredProducts() {
    std::vector<purchase::StoreResult> results;
    for (const RestoredInfo& info : mRestoredProducts) {
        purchase::StoreResult result;
        result.status = purchase::StoreResult::Restored;
        result.product = info.product();
        result.receipt = info.receipt().empty() ? nullptr : info.receipt().data();
        result.receiptSize = static_cast<uint32_t>(info.receipt().size());
        result.paymentUID = info.transactionIdentifier();
        results.push_back(std::move(result));
    }
    if (mFinishCallback)
        mFinishCallback(results.empty() ? nullptr : results.data(), static_cast<int>(results.size()),
                        mResultCode);
    mResponseProcessed = true;
    mRestoredProducts.clear();
    closeSession();
}

void PurchaseCenter::setResultCode(int code) {
    if (mResultCode != 0) {
        LOG_WARNING("Attempt to rewrite result code from %d to %d", mResultCode, code);
        return;
    }
    mResultCode = code;
}

void PurchaseCenter::processProductsResponseImpl(std::vector<store::Product> products) {
    if (!store::PaymentQueue::canMakePayments()) {
        LOG_WARNING("PurchaseCenter: productsRequest: payments disabled");
        closeSession();
        return;
    }
    if (products.empty()) {
        LOG_WARNING("PurchaseCenter: productsRequest: have no products");
        closeSession();
        return;
    }
    if (mMode == ModeProductInfo) {
        processProductInfos(&products);
        closeSession();
        return;
    }
    if (mMode == ModePurchase) {
        store::PaymentQueue& queue = store::PaymentQueue::defaultQueue();
        // A purchase of the product an earlier run left unfinished is
        // delivered instead of a new payment; the queue's other transactions
        // are the engine's to collect, each once.
        std::vector<store::TxPtr> alreadyBought;
        for (const store::TxPtr& transaction : queue.transactions())
            if (transaction->state == store::TxState::Purchased &&
                transaction->productIdentifier == mProductId)
                alreadyBought.push_back(transaction);
        if (!alreadyBought.empty()) {
            processPurchaseTransactions(alreadyBought);
            return;
        }
        for (const store::Product& product : products)
            queue.addPayment(product);
        return;
    }
    TOLMAR_SOFT_ASSERT(!"Unknown product response!");
    LOG_ERROR("PurchaseCenter: Unknown product response!");
    closeSession();
}

void PurchaseCenter::productsRequestDidReceiveResponse(store::ProductsRequest* request,
                                                       std::vector<store::Product> products) {
    onMain([request, products = std::move(products)]() mutable {
        // A session closed meanwhile dropped its request.
        if (msInstance && msInstance->mRequest.get() == request)
            msInstance->processProductsResponseImpl(std::move(products));
    });
}

void PurchaseCenter::requestDidFinish(store::ProductsRequest* request) {
    request->setDelegate(nullptr);
}

void PurchaseCenter::requestDidFailWithError(store::ProductsRequest* request, const store::Error& error) {
    LOG_WARNING("PurchaseCenter: Failed to connect with error: %s", error.description.c_str());
    onMain([request] {
        if (msInstance && msInstance->mRequest.get() == request)
            msInstance->closeSession();
    });
}

void PurchaseCenter::keepForgotten(const std::vector<store::TxPtr>& transactions) {
    bool collect = false;
    // Finished together: the store keeps its queue on disk in one write.
    std::vector<store::TxPtr> failed;
    // An earlier run may have left thousands.
    std::unordered_set<const store::Transaction*> kept;
    for (const store::TxPtr& transaction : mForgottenPurchases)
        kept.insert(transaction.get());
    for (const store::TxPtr& transaction : transactions) {
        if (!kept.insert(transaction.get()).second)
            continue;
        if (transaction->state == store::TxState::Failed) {
            failed.push_back(transaction);
            continue;
        }
        LOG_INFO("PurchaseCenter: Unknown transaction '%s' with state %ld found, add to forgotten...",
                 transaction->transactionIdentifier.value_or("").c_str(),
                 static_cast<long>(transaction->state));
        mForgottenPurchases.push_back(transaction);
        collect |=
            transaction->state == store::TxState::Purchased || transaction->state == store::TxState::Restored;
    }
    if (!failed.empty())
        store::PaymentQueue::defaultQueue().finishTransactions(failed);
    if (mForgottenPurchasesChecked && collect)
        purchase::collectForgottenPurchases();
}

void PurchaseCenter::paymentQueueUpdatedTransactions(const std::vector<store::TxPtr>& transactions) {
    onMain([transactions] {
        PurchaseCenter* center = msInstance;
        if (!center)
            return;
        if (center->mMode == ModeRestore)
            center->collectRestoredProducts(transactions);
        else if (center->mMode == ModePurchase)
            center->processPurchaseTransactions(transactions);
        else
            center->keepForgotten(transactions);
    });
}

void PurchaseCenter::paymentQueueRestoreCompletedTransactionsFailedWithError(const store::Error& error) {
    onMain([description = error.description] {
        LOG_WARNING("PurchaseCenter: Transactions restore finished with error: '%s'!", description.c_str());
        if (!msInstance)
            return;
        msInstance->processRestoredProducts();
        // The engine hides its wait alert through the main queue, and hiding it
        // dismisses whatever is presented: the error comes after it.
        kit::RunLoop::main().post([description] {
            platform_callbacks::showDialog("Error", description.c_str(), "Ok", nullptr, nullptr, nullptr);
        });
    });
}

void PurchaseCenter::paymentQueueRestoreCompletedTransactionsFinished() {
    onMain([] {
        LOG_INFO("PurchaseCenter: Transactions restore finished!");
        if (msInstance)
            msInstance->processRestoredProducts();
    });
}
