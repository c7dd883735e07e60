#include "platform/store/store.h"

#include "TolmarEngine/native/core/damaged_files.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/unsaved_files.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unordered_set>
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
    uint64_t paymentCount = 0;
};

State& state() {
    static State s;
    return s;
}

// ---- The queue on disk
// The platform keeps every transaction the game has not finished across
// launches: "<home>/Store/payment_queue", rewritten whole on every change.
// After its header, "next" and the number of the last payment, then one line
// a transaction: "t", its state, then its product, identifier, receipt, error
// code and error text, each text "x" and its bytes in hex, or "-" when it has
// none.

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

// The highest payment number a file may hold: far more payments than a device
// ever makes, so the 64-bit count stops there and never wraps.
constexpr uint64_t kMaxPaymentNumber = INT64_MAX;

// Decimal digits alone, at most kMaxPaymentNumber.
std::optional<uint64_t> readPaymentNumber(std::string_view text) {
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        number > kMaxPaymentNumber)
        return std::nullopt;
    return number;
}

// The number of an identifier the store gave ("T<n>"); 0 for any other.
uint64_t paymentNumberOf(const Transaction& transaction) {
    const std::string& id = transaction.transactionIdentifier.value_or("");
    if (id.size() < 2 || id[0] != 'T')
        return 0;
    return readPaymentNumber(std::string_view(id).substr(1)).value_or(0);
}

// Every transaction of the file that reads whole is kept. A file with any
// line it cannot read is moved aside whole, never overwritten (what it
// held was paid for), and the queue is written again without that line.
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
    if (!std::getline(in, line) || line != kQueueHeader) {
        in.close();
        damaged_files::setAside(path, damaged_files::Holds::Purchases,
                                "is not a payment queue the store can read");
        return;
    }
    std::optional<uint64_t> count;
    std::vector<size_t> dropped;
    uint64_t highest = 0;
    for (size_t number = 2; std::getline(in, line); ++number) {
        // Every line is written whole with its newline: one without it was
        // cut, even where what is left still reads.
        const bool whole = !in.eof();
        constexpr std::string_view kCountMark = "next ";
        if (number == 2 && line.starts_with(kCountMark)) {
            count =
                whole ? readPaymentNumber(std::string_view(line).substr(kCountMark.size())) : std::nullopt;
            if (!count)
                LOG_WARNING("The store's payment queue '%s': its payment number is not one from 0 to %llu\n",
                            path.c_str(), static_cast<unsigned long long>(kMaxPaymentNumber));
            continue;
        }
        const std::optional<Transaction> transaction = whole ? parseTransaction(line) : std::nullopt;
        if (!transaction) {
            LOG_WARNING("The store's payment queue '%s': line %zu cannot be read and its transaction is "
                        "dropped\n",
                        path.c_str(), number);
            dropped.push_back(number);
            continue;
        }
        highest = std::max(highest, paymentNumberOf(*transaction));
        s.queue.push_back(std::make_shared<Transaction>(*transaction));
    }
    in.close();
    // No identifier of a transaction still queued is given again.
    s.paymentCount = std::max(count.value_or(0), highest);
    if (count && dropped.empty())
        return;
    const std::string why = dropped.empty()
                                ? std::string("has no payment number it can read")
                                : "holds " + std::to_string(dropped.size()) +
                                      (dropped.size() == 1 ? " line" : " lines") + " it cannot read";
    if (!damaged_files::setAside(path, damaged_files::Holds::Purchases, why).empty())
        saveQueue(s);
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
    if (s.paymentCount < kMaxPaymentNumber)
        ++s.paymentCount;
    const std::string identifier = "T" + std::to_string(s.paymentCount);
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
    finishTransactions({transaction});
}

void PaymentQueue::finishTransactions(const std::vector<TxPtr>& transactions) {
    State& s = current();
    const std::unordered_set<const Transaction*> finishing = [&] {
        std::unordered_set<const Transaction*> set;
        for (const TxPtr& transaction : transactions)
            set.insert(transaction.get());
        return set;
    }();
    const auto kept = std::remove_if(s.queue.begin(), s.queue.end(), [&](const TxPtr& transaction) {
        if (!finishing.count(transaction.get()))
            return false;
        s.finished.push_back(transaction->transactionIdentifier.value_or(""));
        return true;
    });
    if (kept == s.queue.end())
        return;
    s.queue.erase(kept, s.queue.end());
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
