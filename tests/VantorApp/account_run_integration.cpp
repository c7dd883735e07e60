// The game's executable against the loopback fixture server, twice on one
// home: the first run asks the server for an account id once and keeps it in
// a private file; the second asks nothing and sends the same id.
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

class AccountRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        char pattern[] = "/tmp/vantor-account-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        std::ofstream(scratch + "/settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                             << "signing_key = " << test_support::kTestSigningKey << "\n";
    }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    // One run of the game, until it has entered the server.
    void run() {
        const game_run::Stopped run =
            game_run::runGameUntil("--settings " + scratch + "/settings --ca " + server.caFile() +
                                       " --home " + scratch + "/home --bundle " + test_support::sourceDir(),
                                   scratch + "/out", [this] { return !accountsOf("owner/enter").empty(); });
        ASSERT_TRUE(run.reached) << oracle::readFile(scratch + "/out");
        ASSERT_EQ(run.status, 0) << oracle::readFile(scratch + "/out");
    }

    // The account id each posted envelope carried, by path suffix.
    std::vector<std::string> accountsOf(const std::string& suffix) const {
        std::vector<std::string> ids;
        for (const auto& record : server.records("protocol"))
            if (record["path"].get<std::string>().ends_with(suffix))
                ids.push_back(record["client_info"]["account"].value("id", ""));
        return ids;
    }

    test_support::FixtureServer server;
    std::string scratch;
};

TEST_F(AccountRun, TheFirstRunAsksForAnIdOnceAndTheSecondSendsItWithoutAsking) {
    run();
    EXPECT_EQ(accountsOf("credentials/init/generate").size(), 1u);
    const std::string file = scratch + "/home/Documents/z";
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::vector<std::string> firstChecks = accountsOf("configs/check_updates");
    ASSERT_FALSE(firstChecks.empty());
    const std::string id = firstChecks.front();
    EXPECT_EQ(id.rfind("fixture-", 0), 0u) << id;

    ASSERT_TRUE(server.reset());
    run();
    EXPECT_TRUE(accountsOf("credentials/init/generate").empty());
    const std::vector<std::string> secondChecks = accountsOf("configs/check_updates");
    ASSERT_FALSE(secondChecks.empty());
    EXPECT_EQ(secondChecks.front(), id);
}

} // namespace
