// The store's payment queue across launches: the transactions the game has not
// finished are kept in the home and reach the next launch's observer; of a
// damaged file every transaction that reads whole is kept and the file is kept
// aside as it was; and a full disk (a file size limit of 0, so every write
// fails with EFBIG) fails the write with a message and leaves the queue's file
// listed as unsaved until a later write succeeds.
#include "TolmarEngine/native/core/damaged_files.h"
#include "TolmarEngine/native/core/unsaved_files.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/storage.h"
#include "platform/store/store.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using test_support::logs;

namespace {

struct Observer : store::TransactionObserver {
    std::vector<store::TxPtr> seen;
    void paymentQueueUpdatedTransactions(const std::vector<store::TxPtr>& transactions) override {
        seen.insert(seen.end(), transactions.begin(), transactions.end());
    }
    void paymentQueueRestoreCompletedTransactionsFailedWithError(const store::Error&) override {}
    void paymentQueueRestoreCompletedTransactionsFinished() override {}
};

class PaymentQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        unsaved_files::testing::clear();
        damaged_files::testing::clear();
        char pattern[] = "/tmp/store-queue-XXXXXX";
        root = mkdtemp(pattern);
        ASSERT_TRUE(kit::driver::setHomeDirectory(root + "/home"));
        queueFile = root + "/home/Store/payment_queue";
    }
    void TearDown() override {
        queue().removeTransactionObserver(&observer);
        platform::testing::resetAll();
        unsaved_files::testing::clear();
        fs::remove_all(root);
    }

    static store::PaymentQueue& queue() { return store::PaymentQueue::defaultQueue(); }

    // As the next launch: the queue from the file, handed to a new observer.
    std::vector<store::TxPtr> nextLaunchSees() {
        // What this launch posted reaches this launch.
        kit::RunLoop::main().runUntilIdle();
        queue().removeTransactionObserver(&observer);
        store::testing::relaunch();
        observer.seen.clear();
        queue().addTransactionObserver(&observer);
        kit::RunLoop::main().runUntilIdle();
        return observer.seen;
    }

    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string root, queueFile;
    Observer observer;
};

TEST_F(PaymentQueueTest, UnfinishedTransactionsReachTheNextLaunchAndFinishedOnesDoNot) {
    const std::vector<uint8_t> receipt{0, 'r', 0xFF, '\n', ' '};
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "gems pack", "T-a", receipt, {}});
    store::testing::addUnfinishedTransaction({store::TxState::Deferred, "coins", std::nullopt, {}, {}});
    store::testing::addUnfinishedTransaction(
        {store::TxState::Failed, "coins", "T-c", {}, store::Error{2, "cancelled by\nthe player"}});
    queue().finishTransaction(store::testing::unfinished()[2]);

    const std::vector<store::TxPtr> seen = nextLaunchSees();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]->state, store::TxState::Purchased);
    EXPECT_EQ(seen[0]->productIdentifier, "gems pack");
    EXPECT_EQ(seen[0]->transactionIdentifier, "T-a");
    EXPECT_EQ(seen[0]->receipt, receipt);
    EXPECT_EQ(seen[1]->state, store::TxState::Deferred);
    EXPECT_EQ(seen[1]->transactionIdentifier, std::nullopt);

    // A failed transaction kept whole too, its error with it.
    store::testing::addUnfinishedTransaction(
        {store::TxState::Failed, "coins", "T-d", {}, store::Error{-7, "no\tstore"}});
    const std::vector<store::TxPtr> again = nextLaunchSees();
    ASSERT_EQ(again.size(), 3u);
    ASSERT_TRUE(again[2]->error.has_value());
    EXPECT_EQ(again[2]->error->code, -7);
    EXPECT_EQ(again[2]->error->description, "no\tstore");

    struct stat info {};
    ASSERT_EQ(stat(queueFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(fs::path(queueFile).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(unsaved_files::list().empty());
}

// A payment's identifier and receipt are its own on this device: the numbers
// go on across launches and no two receipts are alike.
TEST_F(PaymentQueueTest, PaymentsAreNumberedAcrossLaunchesWithReceiptsOfTheirOwn) {
    store::testing::setCatalog({{"coins", "Coins", 0.99, "en_US"}});
    queue().addPayment({"coins", "Coins", 0.99, "en_US"});
    const std::vector<store::TxPtr> first = nextLaunchSees();
    ASSERT_EQ(first.size(), 1u);
    queue().finishTransaction(first[0]);
    queue().addPayment({"coins", "Coins", 0.99, "en_US"});
    const std::vector<store::TxPtr> second = nextLaunchSees();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]->transactionIdentifier, "T1");
    EXPECT_EQ(second[0]->transactionIdentifier, "T2");
    EXPECT_NE(first[0]->receipt, second[0]->receipt);
    EXPECT_FALSE(second[0]->receipt.empty());
}

// A file of another kind is kept aside whole; of a partly damaged one every
// transaction that reads whole is kept, each line dropped is logged, and the
// file as it was is kept aside too, an earlier such copy kept beside it.
TEST_F(PaymentQueueTest, ADamagedFileKeepsWhatReadsWholeAndIsKeptAsideAsItWas) {
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "coins", "T-a", {1, 2}, {}});
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "gems", "T-b", {3}, {}});
    store::testing::addUnfinishedTransaction({store::TxState::Deferred, "coins", std::nullopt, {}, {}});
    const std::string whole = fileText(queueFile);
    const size_t counterEnd = whole.find('\n', whole.find('\n') + 1) + 1;
    const size_t secondLine = whole.find('\n', counterEnd) + 1;
    const size_t thirdLine = whole.find('\n', secondLine) + 1;
    const std::string head = whole.substr(0, counterEnd);
    const std::string first = whole.substr(counterEnd, secondLine - counterEnd);
    const std::string second = whole.substr(secondLine, thirdLine - secondLine);
    const std::string third = whole.substr(thirdLine);
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> kept;
        std::vector<const char*> logged;
    } cases[] = {
        {"another header",
         "store-payment-queue 9\n" + whole.substr(whole.find('\n') + 1),
         {},
         {"is not a payment queue"}},
        {"its last line cut short",
         whole.substr(0, whole.size() - 1),
         {"coins", "gems"},
         {"line 5 cannot be read"}},
        {"a bad field in the middle",
         head + first + second.substr(0, second.rfind(' ')) + " zz\n" + third,
         {"coins", "coins"},
         {"line 4 cannot be read", "holds 1 line it cannot read"}},
        {"garbage lines",
         head + "\x01\xff garbage\n" + first + "t 9 x -\n" + second + third,
         {"coins", "gems", "coins"},
         {"line 3 cannot be read", "line 5 cannot be read", "holds 2 lines"}},
        {"no payment number",
         whole.substr(0, whole.find('\n') + 1) + first + second + third,
         {"coins", "gems", "coins"},
         {"has no payment number it can read"}},
        {"a payment number out of range",
         head.substr(0, head.find("next")) + "next 9223372036854775808\n" + first + second + third,
         {"coins", "gems", "coins"},
         {"is not one from 0 to 9223372036854775807"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {".unreadable", ".unreadable-2"})
            fs::remove(queueFile + suffix);
        // A copy an earlier launch kept aside stays.
        { std::ofstream(queueFile + ".unreadable") << "earlier"; }
        { std::ofstream(queueFile, std::ios::binary) << c.text; }
        for (const char* text : c.logged)
            logs().expectLog(text);
        std::vector<std::string> seen;
        for (const store::TxPtr& transaction : nextLaunchSees())
            seen.push_back(transaction->productIdentifier);
        EXPECT_EQ(seen, c.kept);
        EXPECT_EQ(fileText(queueFile + ".unreadable"), "earlier");
        EXPECT_EQ(fileText(queueFile + ".unreadable-2"), c.text);
        ASSERT_FALSE(damaged_files::list().empty());
        EXPECT_EQ(damaged_files::list().back().keptAs, queueFile + ".unreadable-2");
        EXPECT_EQ(damaged_files::list().back().holds, damaged_files::Holds::Purchases);
        // What was kept is written again and reads whole through a payment
        // and the two launches after it.
        EXPECT_EQ(fs::exists(queueFile), !c.kept.empty());
        logs().clear();
        queue().addPayment({"coins", "Coins", 0.99, "en_US"});
        EXPECT_EQ(nextLaunchSees().size(), c.kept.size() + 1);
        EXPECT_EQ(nextLaunchSees().size(), c.kept.size() + 1);
        EXPECT_FALSE(logs().contains("cannot be read"));
    }
}

// A counter at the top of what the old file held goes on without wrapping: the
// payment after it keeps every unfinished one through the launches that follow.
TEST_F(PaymentQueueTest, APaymentNumberAtItsOldLimitGoesOnAndKeepsTheQueue) {
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "gems", "T7", {3}, {}});
    const std::string whole = fileText(queueFile);
    const size_t counter = whole.find("next ");
    const std::string rest = whole.substr(whole.find('\n', counter));
    { std::ofstream(queueFile, std::ios::binary) << whole.substr(0, counter) << "next 2147483647" << rest; }
    ASSERT_EQ(nextLaunchSees().size(), 1u);
    store::testing::setCatalog({{"coins", "Coins", 0.99, "en_US"}});
    queue().addPayment({"coins", "Coins", 0.99, "en_US"});
    const std::vector<store::TxPtr> first = nextLaunchSees();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]->transactionIdentifier, "T2147483648");
    EXPECT_EQ(nextLaunchSees().size(), 2u);
    EXPECT_TRUE(damaged_files::list().empty());
    EXPECT_NE(fileText(queueFile).find("next 2147483648\n"), std::string::npos);
}

// Finishing many transactions at once keeps the queue in one write, so a long
// queue of failed ones from an earlier run costs one write, not one a
// transaction.
TEST_F(PaymentQueueTest, FinishingManyAtOnceWritesTheQueueOnce) {
    for (int i = 0; i < 5; ++i)
        store::testing::addUnfinishedTransaction(
            {store::TxState::Failed, "coins", "F" + std::to_string(i), {}, store::Error{0, "failed"}});
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "gems", "T1", {3}, {}});
    std::vector<store::TxPtr> failed = store::testing::unfinished();
    failed.pop_back();
    // A write renames a new file over the old one.
    const auto inode = [&] {
        struct stat info {};
        stat(queueFile.c_str(), &info);
        return info.st_ino;
    };
    const ino_t before = inode();
    queue().finishTransactions(failed);
    EXPECT_NE(inode(), before);
    const ino_t after = inode();
    queue().finishTransactions(failed);
    EXPECT_EQ(inode(), after) << "nothing left to finish, nothing written";
    EXPECT_EQ(store::testing::finishedIds(), (std::vector<std::string>{"F0", "F1", "F2", "F3", "F4"}));
    const std::vector<store::TxPtr> seen = nextLaunchSees();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->transactionIdentifier, "T1");
}

TEST_F(PaymentQueueTest, AFullDiskFailsTheWriteWithAMessageUntilAWriteSucceeds) {
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit full = limit;
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    logs().expectLog("The store couldn't keep its unfinished transactions in '" + queueFile + "'");
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "coins", "T-a", {1}, {}});
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(logs().contains("File too large"));
    EXPECT_EQ(unsaved_files::list(), (std::vector<std::string>{queueFile + ": File too large"}));
    EXPECT_FALSE(fs::exists(queueFile));
    // This launch still holds it; the next change writes the queue whole.
    ASSERT_EQ(store::testing::unfinished().size(), 1u);
    store::testing::addUnfinishedTransaction({store::TxState::Purchased, "coins", "T-b", {2}, {}});
    EXPECT_TRUE(unsaved_files::list().empty());
    EXPECT_EQ(nextLaunchSees().size(), 2u);
    // No partial file is left beside it.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(fs::path(queueFile).parent_path()), fs::directory_iterator()),
        1);
}

} // namespace
