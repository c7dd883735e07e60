#include "platform/store/store.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/unsaved_files.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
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
    // The home whose file the queue and the payment count were read from.
    std::optional<std::string> loadedHome;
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

// ---- The queue on disk
// The platform keeps every transaction the game has not finished across
// launches: "<home>/Store/payment_queue", rewritten whole on every change.
// One line a transaction: "t", its state, then its product, identifier,
// receipt, error code and error text, each text "x" and its bytes in hex, or
// "-" when it has none.

constexpr const char* kQueueHeader = "store-payment-queue 1";

std::string queuePath(const std::string& home) {
    return home.empty() ? std::string() : home + "/Store/payment_queue";
}

std::string textField(const std::string& text) {
    return "x" + kit::toHex(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::optional<std::string> readTextField(const std::string& field) {
    if (field.empty() || field[0] != 'x')
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = kit::fromHex(field.substr(1));
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string queueText(const State& s) {
    std::string text = std::string(kQueueHeader) + "\nnext " + std::to_string(s.paymentCount) + "\n";
    for (const TxPtr& transaction : s.queue) {
        text += "t " + std::to_string(static_cast<int>(transaction->state)) + " " +
                textField(transaction->productIdentifier) + " " +
                (transaction->transactionIdentifier ? textField(*transaction->transactionIdentifier) : "-") +
                " x" + kit::toHex(transaction->receipt.data(), transaction->receipt.size()) + " " +
                (transaction->error ? std::to_string(transaction->error->code) + " " +
                                          textField(transaction->error->description)
                                    : "- -") +
                "\n";
    }
    return text;
}

std::optional<Transaction> parseTransaction(const std::string& line) {
    std::istringstream fields(line);
    std::string mark, stateText, product, identifier, receipt, code, description, extra;
    fields >> mark >> stateText >> product >> identifier >> receipt >> code >> description;
    if (mark != "t" || description.empty() || (fields >> extra))
        return std::nullopt;
    Transaction transaction;
    const std::optional<std::string> productText = readTextField(product);
    const std::optional<std::string> receiptBytes = readTextField(receipt);
    if (stateText.size() != 1 || stateText[0] < '0' || stateText[0] > '4' || !productText || !receiptBytes)
        return std::nullopt;
    transaction.state = static_cast<TxState>(stateText[0] - '0');
    transaction.productIdentifier = *productText;
    transaction.receipt.assign(receiptBytes->begin(), receiptBytes->end());
    if (identifier != "-") {
        transaction.transactionIdentifier = readTextField(identifier);
        if (!transaction.transactionIdentifier)
            return std::nullopt;
    }
    if (code != "-") {
        const std::optional<std::string> text = readTextField(description);
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(code.c_str(), &end, 10);
        if (!text || errno != 0 || *end != '\0')
            return std::nullopt;
        transaction.error = Error{number, *text};
    } else if (description != "-") {
        return std::nullopt;
    }
    return transaction;
}

// A file it cannot read whole is kept aside, never overwritten: the
// transactions in it were paid for.
void setAside(const std::string& path, const char* why) {
    const std::string aside = path + ".unreadable";
    LOG_ERROR("The store's payment queue '%s' %s; kept as '%s'\n", path.c_str(), why, aside.c_str());
    std::rename(path.c_str(), aside.c_str());
}

void loadQueue(State& s, const std::string& home) {
    s.loadedHome = home;
    s.queue.clear();
    s.paymentCount = 0;
    const std::string path = queuePath(home);
    if (path.empty())
        return;
    kit::removePartialWrites(path);
    std::ifstream in(path);
    if (!in)
        return;
    std::string line;
    int count = 0;
    if (!std::getline(in, line) || line != kQueueHeader || !std::getline(in, line) ||
        std::sscanf(line.c_str(), "next %d", &count) != 1 || count < 0) {
        in.close();
        setAside(path, "is not one");
        return;
    }
    std::vector<TxPtr> queue;
    while (std::getline(in, line)) {
        // Every line is written whole with its newline.
        const std::optional<Transaction> transaction = in.eof() ? std::nullopt : parseTransaction(line);
        if (!transaction) {
            in.close();
            setAside(path, "holds a line it cannot read");
            return;
        }
        queue.push_back(std::make_shared<Transaction>(*transaction));
    }
    s.queue = std::move(queue);
    s.paymentCount = count;
}

// The state with the queue of the home now set, read from its file when the
// home changed (a launch).
State& current() {
    State& s = state();
    const std::string home = kit::homeDirectory();
    if (s.loadedHome != home)
        loadQueue(s, home);
    return s;
}

void saveQueue(const State& s) {
    const std::string path = queuePath(s.loadedHome.value_or(""));
    if (path.empty())
        return;
    const std::string folder = path.substr(0, path.rfind('/'));
    std::string error;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        error = std::strerror(errno);
    if (!error.empty() || !kit::writeFileAtomically(path, queueText(s), error)) {
        LOG_ERROR("The store couldn't keep its unfinished transactions in '%s': %s\n", path.c_str(),
                  error.c_str());
        unsaved_files::writeFailed(path, error);
        return;
    }
    unsaved_files::written(path);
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

// Kept on disk before any observer hears of it.
TxPtr enqueue(Transaction transaction) {
    State& s = current();
    auto shared = std::make_shared<Transaction>(std::move(transaction));
    s.queue.push_back(shared);
    saveQueue(s);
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
    State& s = current();
    s.observers.push_back(observer);
    if (!s.queue.empty())
        postUpdate(s.queue);
}

void PaymentQueue::removeTransactionObserver(TransactionObserver* observer) {
    auto& observers = state().observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void PaymentQueue::addPayment(const Product& product) {
    State& s = current();
    testing::Outcome outcome = testing::Outcome::purchased({}, "");
    const auto scripted = s.payments.find(product.productIdentifier);
    if (scripted != s.payments.end()) {
        outcome = scripted->second;
        s.payments.erase(scripted);
    }
    // Every payment is numbered, as the store's own identifiers never repeat
    // on a device; a purchase gets the store's identifier and signed receipt
    // unless the script gave its own.
    const std::string identifier = "T" + std::to_string(++s.paymentCount);
    if (outcome.state == TxState::Purchased && outcome.transactionIdentifier.empty())
        outcome.transactionIdentifier = identifier;
    if (outcome.state == TxState::Purchased && outcome.receipt.empty())
        outcome.receipt = testing::signedReceipt(outcome.transactionIdentifier);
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
    State& s = current();
    const auto found = std::find(s.queue.begin(), s.queue.end(), transaction);
    if (found == s.queue.end())
        return;
    s.finished.push_back(transaction->transactionIdentifier.value_or(""));
    s.queue.erase(found);
    saveQueue(s);
}

void PaymentQueue::restoreCompletedTransactions() {
    State& s = current();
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
    return current().queue;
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
    State& s = current();
    for (const TxPtr& transaction : s.queue) {
        if (transaction->state != TxState::Deferred || transaction->productIdentifier != productId)
            continue;
        transaction->state = TxState::Purchased;
        transaction->transactionIdentifier = std::move(transactionId);
        transaction->receipt = std::move(receipt);
        saveQueue(s);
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
    return current().queue;
}

void relaunch() {
    State& s = state();
    s.observers.clear();
    loadQueue(s, kit::homeDirectory());
}

std::vector<uint8_t> signedReceipt(const std::string& transactionId) {
    const std::string text = "receipt " + transactionId + " " + kit::uuidString();
    return {text.begin(), text.end()};
}

std::vector<std::string> finishedIds() {
    return state().finished;
}

int pendingFrameworkThreads() {
    return gFrameworkThreads;
}

} // namespace testing
} // namespace store
