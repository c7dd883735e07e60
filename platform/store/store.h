// The platform's store as an in-process service: a catalog of products, a
// payment queue of transactions with observers, and products requests. Answers
// arrive later on the main run loop (a products answer on a framework thread
// when scripted so). The queue outlives the process: its unfinished
// transactions are kept in the home (written atomically on every change) and
// handed to the observers of the next launch; of a damaged file every
// transaction that reads whole is kept, and the file itself is moved aside
// (damaged_files). Main thread, except what a scripted framework thread
// delivers; transactions are shared, products and errors are copies.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace store {

enum class TxState { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

struct Product {
    std::string productIdentifier;
    std::string localizedTitle;
    double price = 0;
    std::string priceLocale;
};

// Code 2: the user cancelled.
struct Error {
    long code = 0;
    std::string description;
};

struct Transaction {
    TxState state = TxState::Purchasing;
    std::string productIdentifier;
    std::optional<std::string> transactionIdentifier;
    std::vector<uint8_t> receipt;
    std::optional<Error> error;
};
using TxPtr = std::shared_ptr<Transaction>;

class TransactionObserver {
public:
    virtual ~TransactionObserver() = default;
    virtual void paymentQueueUpdatedTransactions(const std::vector<TxPtr>& transactions) = 0;
    virtual void paymentQueueRestoreCompletedTransactionsFailedWithError(const Error& error) = 0;
    virtual void paymentQueueRestoreCompletedTransactionsFinished() = 0;
    virtual bool paymentQueueShouldAddStorePayment(const Product&) { return true; }
};

class PaymentQueue {
public:
    static PaymentQueue& defaultQueue();
    static bool canMakePayments();
    // Unfinished transactions of an earlier run reach a new observer.
    void addTransactionObserver(TransactionObserver* observer);
    void removeTransactionObserver(TransactionObserver* observer);
    void addPayment(const Product& product);
    void finishTransaction(const TxPtr& transaction);
    // Many at once, kept on disk in one write.
    void finishTransactions(const std::vector<TxPtr>& transactions);
    void restoreCompletedTransactions();
    // The transactions not finished yet.
    std::vector<TxPtr> transactions() const;
};

class ProductsRequest;
class ProductsRequestDelegate {
public:
    virtual ~ProductsRequestDelegate() = default;
    virtual void productsRequestDidReceiveResponse(ProductsRequest* request,
                                                   std::vector<Product> products) = 0;
    virtual void requestDidFinish(ProductsRequest*) {}
    virtual void requestDidFailWithError(ProductsRequest* request, const Error& error) = 0;
};

// Shared, so an answer posted for later keeps its request alive.
class ProductsRequest : public std::enable_shared_from_this<ProductsRequest> {
public:
    explicit ProductsRequest(std::set<std::string> ids) : mIds(std::move(ids)) {}
    void setDelegate(ProductsRequestDelegate* delegate);
    ProductsRequestDelegate* delegate() const;
    void start();
    const std::set<std::string>& ids() const { return mIds; }

private:
    std::set<std::string> mIds;
    // A framework thread may read it while the main thread clears it.
    std::atomic<ProductsRequestDelegate*> mDelegate{nullptr};
};

// The price as the store shows it: "$0.99" for en_US, "0,99 €" for de_DE, and
// otherwise the amount followed by the ISO code for "no currency".
std::string formatCurrency(double price, const std::string& locale);

namespace testing {
struct Outcome {
    TxState state = TxState::Purchased;
    std::vector<uint8_t> receipt;
    std::string transactionIdentifier;
    std::optional<Error> error;

    // Empty ones take the store's own: the next identifier and a receipt
    // signed for it alone.
    static Outcome purchased(std::vector<uint8_t> receipt, std::string transactionId);
    static Outcome failed(Error error);
    static Outcome deferred();
};

void reset();
// What products requests answer.
void setCatalog(std::vector<Product> products);
void failNextProductsRequest(Error error);
// Products answers then arrive on a thread of the framework's own.
void answerProductsOffMainThread(bool off);
void setCanMakePayments(bool allowed);
// The outcome of the next payment for a product (purchased, id "T<n>" with
// the store's signed receipt, when nothing is scripted).
void nextPayment(const std::string& productId, Outcome outcome);
// A receipt no other payment has, as the store signs one.
std::vector<uint8_t> signedReceipt(const std::string& transactionId);
// A deferred payment of the product is approved while the game is running.
void approveDeferred(const std::string& productId, std::string transactionId, std::vector<uint8_t> receipt);
// A transaction an earlier run left unfinished.
void addUnfinishedTransaction(Transaction transaction);
void nextRestore(std::vector<Transaction> restored, std::optional<Error> error);
std::vector<TxPtr> unfinished();
// As the process's next launch: the observers gone and the queue as the
// home's file holds it (scripted outcomes and the catalog stay).
void relaunch();
std::vector<std::string> finishedIds();
// Framework threads still delivering; tests wait for 0.
int pendingFrameworkThreads();
} // namespace testing

} // namespace store
