// The game's executable over a home whose store queue an earlier run left
// long, against the loopback fixture server: 40,000 failed transactions, or
// 2,000 paid gold packs. Each start draws its first frame, checks the paid
// packs behind the player's back (each receipt once, one owner enter for the
// lot, not one a pack) and ends when SIGTERM asks it to, with every
// transaction it did not finish still in the home. The limits are there only
// so that a start that never draws ends the test; the first frame's time is
// the start benchmark's.
#include "tests/VantorApp/gold_pack_owner.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/paths.h"
#include "tests/support/base/payment_queue_text.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace long_queue_run {
namespace {

namespace fs = std::filesystem;

constexpr auto kLimit = std::chrono::seconds(90);

int transactionsIn(const std::string& path) {
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.starts_with("t ");
    return count;
}

template <class Done> bool waitFor(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The frames of the run's first turns are saved: the first of them shown is
// its first frame, whichever turn draws it.
std::string firstTurns() {
    std::string turns = "1";
    for (int turn = 2; turn <= 30; ++turn)
        turns += "," + std::to_string(turn);
    return turns;
}

struct Case {
    const char* what;
    int failed;
    int paid;
};

class LongQueueRun : public testing::TestWithParam<Case> {};

TEST_P(LongQueueRun, DrawsItsFirstFrameChecksEachReceiptOnceAndEndsOnSigterm) {
    const Case& c = GetParam();
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.scenario(gold_pack_owner::kOwnerFile));
    char pattern[] = "/tmp/vantor-long-queue-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string scratch = pattern;
    const std::string home = scratch + "/home", frames = scratch + "/frames";
    fs::create_directories(home + "/Store");
    fs::create_directories(frames);
    std::ofstream(home + "/Store/payment_queue")
        << test_support::longPaymentQueue(c.failed, c.paid, gold_pack_owner::kPackProduct);
    std::ofstream(scratch + "/settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                         << "signing_key = " << test_support::kTestSigningKey << "\n";

    const std::string game = test_support::binaryDir() + "/VantorApp/vantor";
    const std::vector<std::string> args = {game,
                                           "--headless",
                                           "--frames",
                                           "1000000",
                                           "--fixed-step",
                                           "0.05",
                                           "--settings",
                                           scratch + "/settings",
                                           "--ca",
                                           server.caFile(),
                                           "--home",
                                           home,
                                           "--bundle",
                                           test_support::sourceDir(),
                                           "--screenshots",
                                           frames,
                                           "--save-frames",
                                           firstTurns()};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        unsetenv("VANTOR_SETTINGS");
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    const auto checks = [&] {
        std::vector<std::string> receipts;
        for (const auto& record : server.records("protocol"))
            if (record["path"].get<std::string>().ends_with("check_receipt_apple"))
                for (const auto& arg : record["args"])
                    if (arg["key"] == "receipt_data")
                        receipts.push_back(test_support::decodeBase64(arg["value_b64"].get<std::string>()));
        return receipts;
    };
    const bool drew = waitFor([&] { return !fs::is_empty(frames); });
    // The failed ones are finished together; the paid ones are checked on.
    const bool checking =
        drew && waitFor([&] {
            return c.paid == 0 ? transactionsIn(home + "/Store/payment_queue") == 0 : checks().size() >= 5;
        });
    kill(child, SIGTERM);
    int status = 0;
    const bool ended = waitFor([&] { return waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_TRUE(drew) << "the first frame";
    EXPECT_TRUE(checking) << "the failed ones finished, the paid ones checked";
    EXPECT_TRUE(ended) << "SIGTERM ended it";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::vector<std::string> receipts = checks();
    EXPECT_EQ(std::set<std::string>(receipts.begin(), receipts.end()).size(), receipts.size())
        << "each receipt once";
    EXPECT_LE(receipts.size(), static_cast<size_t>(c.paid));
    if (c.paid > 0) {
        int enters = 0;
        for (const auto& record : server.records("protocol"))
            enters += record["path"].get<std::string>().ends_with("owner/enter");
        EXPECT_EQ(enters, 1) << "one enter while the packs are checked";
    }
    // The failed ones are finished; a paid one only once it was checked.
    const int left = transactionsIn(home + "/Store/payment_queue");
    EXPECT_GE(left, c.paid - static_cast<int>(receipts.size()));
    EXPECT_LE(left, c.paid);
    fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Queues, LongQueueRun,
                         testing::Values(Case{"failed", 40000, 0}, Case{"paid", 0, 2000}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
} // namespace long_queue_run
