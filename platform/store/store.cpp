#include "platform/store/store.h"

#include "platform/kit/run_loop.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace store {
namespace {

struct State {
    std::vector<Product> catalog;
    std::optional<Error> productsFailure;
    bool productsOffMainThread = false;
    bool canMakePayments = true;
    std::multimap<std::string, testing::Outcome> payments;
    std::vector<TxPtr> queue;
    std::vector<TransactionObserver*> observers;
    std::vector<std::string> finished;
    std::vector<Transaction> restored;
    std::optional<Error> restoreError;
    int paymentCount = 0;
};

State& state() {
    static State s;
    return s;
}

std::atomic<int> gFrameworkThreads{0};

// Observers hear of changes at the run loop's next turn, as the store's own
// queue reports them.
void postUpdate(std::vector<TxPtr> transactions) {
    kit::RunLoop::main().post([transactions = std::move(transactions)] {
        const std::vector<TransactionObserver*> observers = state().observers;
        for (TransactionObserver* observer : observers)
            observer->paymentQueueUpdatedTransactions(transactions);
    });
}

TxPtr enqueue(Transaction transaction) {
    auto shared = std::make_shared<Transaction>(std::move(transaction));
    state().queue.push_back(shared);
    return shared;
}

} // namespace

PaymentQueue& PaymentQueue::defaultQueue() {
    static PaymentQueue queue;
    return queue;
}

bool PaymentQueue::canMakePayments() {
    return state().canMakePayments;
}

void PaymentQueue::addTransactionObserver(TransactionObserver* observer) {
    state().observers.push_back(observer);
    if (!state().queue.empty())
        postUpdate(state().queue);
}

void PaymentQueue::removeTransactionObserver(TransactionObserver* observer) {
    auto& observers = state().observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void PaymentQueue::addPayment(const Product& product) {
    State& s = state();
    testing::Outcome outcome = testing::Outcome::purchased({'R'}, "T" + std::to_string(++s.paymentCount));
    const auto scripted = s.payments.find(product.productIdentifier);
    if (scripted != s.payments.end()) {
        outcome = scripted->second;
        s.payments.erase(scripted);
    }
    Transaction transaction;
    transaction.state = outcome.state;
    transaction.productIdentifier = product.productIdentifier;
    if (!outcome.transactionIdentifier.empty())
        transaction.transactionIdentifier = outcome.transactionIdentifier;
    transaction.receipt = outcome.receipt;
    transaction.error = outcome.error;
    postUpdate({enqueue(std::move(transaction))});
}

void PaymentQueue::finishTransaction(const TxPtr& transaction) {
    auto& queue = state().queue;
    const auto found = std::find(queue.begin(), queue.end(), transaction);
    if (found == queue.end())
        return;
    state().finished.push_back(transaction->transactionIdentifier.value_or(""));
    queue.erase(found);
}

void PaymentQueue::restoreCompletedTransactions() {
    State& s = state();
    std::vector<TxPtr> restored;
    for (Transaction& transaction : s.restored) {
        transaction.state = TxState::Restored;
        restored.push_back(enqueue(std::move(transaction)));
    }
    s.restored.clear();
    if (!restored.empty())
        postUpdate(std::move(restored));
    kit::RunLoop::main().post([error = std::exchange(s.restoreError, std::nullopt)] {
        const std::vector<TransactionObserver*> observers = state().observers;
        for (TransactionObserver* observer : observers) {
            if (error)
                observer->paymentQueueRestoreCompletedTransactionsFailedWithError(*error);
            else
                observer->paymentQueueRestoreCompletedTransactionsFinished();
        }
    });
}

std::vector<TxPtr> PaymentQueue::transactions() const {
    return state().queue;
}

void ProductsRequest::setDelegate(ProductsRequestDelegate* delegate) {
    mDelegate = delegate;
}

ProductsRequestDelegate* ProductsRequest::delegate() const {
    return mDelegate;
}

void ProductsRequest::start() {
    State& s = state();
    std::vector<Product> products;
    for (const Product& product : s.catalog)
        if (mIds.count(product.productIdentifier))
            products.push_back(product);
    auto answer = [self = shared_from_this(), products = std::move(products),
                   failure = std::exchange(s.productsFailure, std::nullopt)]() mutable {
        ProductsRequestDelegate* delegate = self->delegate();
        if (!delegate)
            return;
        if (failure) {
            delegate->requestDidFailWithError(self.get(), *failure);
            return;
        }
        delegate->productsRequestDidReceiveResponse(self.get(), std::move(products));
        if (ProductsRequestDelegate* still = self->delegate())
            still->requestDidFinish(self.get());
    };
    if (!s.productsOffMainThread) {
        kit::RunLoop::main().post(std::move(answer));
        return;
    }
    ++gFrameworkThreads;
    std::thread([answer = std::move(answer)]() mutable {
        answer();
        --gFrameworkThreads;
    }).detach();
}

std::string formatCurrency(double price, const std::string& locale) {
    char digits[32];
    std::snprintf(digits, sizeof(digits), "%.2f", price);
    std::string text = digits;
    if (locale == "en_US")
        return "$" + text;
    if (locale == "de_DE") {
        std::replace(text.begin(), text.end(), '.', ',');
        return text + " \u20ac";
    }
    const char* noCurrencyCode = "XXX";
    return text + " " + noCurrencyCode;
}

namespace testing {

Outcome Outcome::purchased(std::vector<uint8_t> receipt, std::string transactionId) {
    Outcome outcome;
    outcome.state = TxState::Purchased;
    outcome.receipt = std::move(receipt);
    outcome.transactionIdentifier = std::move(transactionId);
    return outcome;
}

Outcome Outcome::failed(Error error) {
    Outcome outcome;
    outcome.state = TxState::Failed;
    outcome.error = std::move(error);
    return outcome;
}

Outcome Outcome::deferred() {
    Outcome outcome;
    outcome.state = TxState::Deferred;
    return outcome;
}

void reset() {
    state() = State{};
}

void setCatalog(std::vector<Product> products) {
    state().catalog = std::move(products);
}

void failNextProductsRequest(Error error) {
    state().productsFailure = std::move(error);
}

void answerProductsOffMainThread(bool off) {
    state().productsOffMainThread = off;
}

void setCanMakePayments(bool allowed) {
    state().canMakePayments = allowed;
}

void nextPayment(const std::string& productId, Outcome outcome) {
    state().payments.emplace(productId, std::move(outcome));
}

void approveDeferred(const std::string& productId, std::string transactionId, std::vector<uint8_t> receipt) {
    for (const TxPtr& transaction : state().queue) {
        if (transaction->state != TxState::Deferred || transaction->productIdentifier != productId)
            continue;
        transaction->state = TxState::Purchased;
        transaction->transactionIdentifier = std::move(transactionId);
        transaction->receipt = std::move(receipt);
        postUpdate({transaction});
        return;
    }
}

void addUnfinishedTransaction(Transaction transaction) {
    enqueue(std::move(transaction));
}

void nextRestore(std::vector<Transaction> restored, std::optional<Error> error) {
    state().restored = std::move(restored);
    state().restoreError = std::move(error);
}

std::vector<TxPtr> unfinished() {
    return state().queue;
}

std::vector<std::string> finishedIds() {
    return state().finished;
}

int pendingFrameworkThreads() {
    return gFrameworkThreads;
}

} // namespace testing
} // namespace store
