// The shell's bridge between the engine's purchases and the platform's store:
// installs the engine's store operations, observes the payment queue for the
// process's life and answers one session at a time (products, a purchase, a
// restore or a collection). Engine handlers are called on the main thread only.
// One instance, owned by whoever creates it (the view controller at start-up).
#pragma once

#include "TolmarEngine/ios/services/RestoredInfo.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "platform/store/store.h"

#include <memory>
#include <string>
#include <vector>

class PurchaseCenter : public store::TransactionObserver, public store::ProductsRequestDelegate {
public:
    enum Mode : int { ModePurchase = 0, ModeRestore = 1, ModeProductInfo = 2, ModeCollect = 3, ModeIdle = 4 };

    // The address of the store's page where the player manages subscriptions.
    static constexpr const char* kSubscriptionsPage = "https://apps.example.com/account/subscriptions";

    PurchaseCenter();
    ~PurchaseCenter() override;
    PurchaseCenter(const PurchaseCenter&) = delete;
    PurchaseCenter& operator=(const PurchaseCenter&) = delete;
    static PurchaseCenter* get();

    bool isBusy() const { return mMode < ModeIdle; }
    int mode() const { return mMode; }
    void closeSession();
    bool requestProductInfo(const std::vector<std::string>& ids, platform::ProductsInfoCallback callback);
    bool startPurchase(const std::string& productId, const char* itemName,
                       platform::PurchaseCallback callback);
    bool consumePurchase(const std::string& productId, const char* itemName, const std::string& paymentUID,
                         platform::PurchaseCallback callback);
    bool restorePurchases(platform::PurchaseCallback callback);
    bool collectForgottenPurchases(platform::PurchaseCallback callback);
    bool openSubscriptionSettings();

    // The store's side.
    void paymentQueueUpdatedTransactions(const std::vector<store::TxPtr>& transactions) override;
    void paymentQueueRestoreCompletedTransactionsFailedWithError(const store::Error& error) override;
    void paymentQueueRestoreCompletedTransactionsFinished() override;
    void productsRequestDidReceiveResponse(store::ProductsRequest* request,
                                           std::vector<store::Product> products) override;
    void requestDidFinish(store::ProductsRequest* request) override;
    void requestDidFailWithError(store::ProductsRequest* request, const store::Error& error) override;

private:
    // The live centre; the check text names it.
    static PurchaseCenter* msInstance;
    void processProductInfos(const std::vector<store::Product>* products);
    void processPurchaseTransactions(const std::vector<store::TxPtr>& transactions);
    void collectRestoredProducts(const std::vector<store::TxPtr>& transactions);
    void processRestoredProducts();
    void setResultCode(int code);
    void processProductsResponseImpl(std::vector<store::Product> products);
    void keepForgotten(const std::vector<store::TxPtr>& transactions);

    std::shared_ptr<store::ProductsRequest> mRequest;
    int mMode = ModeIdle;
    platform::ProductsInfoCallback mRequestProductInfoFinishCallback = nullptr;
    platform::PurchaseCallback mFinishCallback = nullptr;
    bool mResponseProcessed = false;
    std::string mProductId;
    String mItemName;
    std::vector<RestoredInfo> mRestoredProducts;
    std::vector<store::TxPtr> mForgottenPurchases;
    bool mForgottenPurchasesChecked = false;
    int mResultCode = 0;
};
