// The run command's owner choice: `scripts/run --owner NAME` refuses a name
// that is no owner file before it installs or builds anything, and chooses a
// known one on the fixture server through its control client.
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace run_script {

struct Ran {
    int status = -1;
    std::string output;
};

Ran runInCheckout(const std::string& command) {
    Ran ran;
    if (FILE* pipe = popen(("cd " + test_support::sourceDir() + " && " + command + " 2>&1").c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            ran.output.append(chunk, n);
        const int status = pclose(pipe);
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return ran;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(RunScript, RefusesANameThatIsNoOwnerFileWithTheKnownOwnersAndNothingElse) {
    for (const std::string name :
         {"no_such_owner", "gdpr_list", "partial_update", "../owner/battle_kru", ".hidden"}) {
        SCOPED_TRACE(name);
        const Ran ran = runInCheckout("scripts/run --owner '" + name + "' --headless");
        EXPECT_EQ(ran.status, 2) << ran.output;
        const std::vector<std::string> lines = linesOf(ran.output);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "run: unknown owner '" + name + "'; the known owners are:");
        std::vector<std::string> listed(lines.begin() + 1, lines.end());
        for (const char* owner : {"    battle_kru", "    enter_base_typical", "    enter_typical"})
            EXPECT_NE(std::find(listed.begin(), listed.end(), owner), listed.end()) << owner;
        // Partial updates, agreements and formations are no owners.
        for (const char* other : {"    gdpr_list", "    partial_update", "    pu_campaign", "    formations"})
            EXPECT_EQ(std::find(listed.begin(), listed.end(), other), listed.end()) << other;
        for (const std::string& line : listed)
            EXPECT_EQ(line.rfind("    ", 0), 0u) << line;
    }
    const Ran bare = runInCheckout("scripts/run --owner");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.output, "run: --owner needs a name\n");
}

TEST(RunScript, TheControlClientChoosesAKnownOwnerAndReportsTheServersRefusal) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    const std::string client = "/usr/bin/python3 tests/server/fixture_ctl.py --port " +
                               std::to_string(server.port()) + " --ca " + server.caFile() + " scenario ";
    const Ran chosen = runInCheckout(client + "'{\"name\": \"battle_kru.textproto\"}'");
    EXPECT_EQ(chosen.status, 0) << chosen.output;
    EXPECT_EQ(chosen.output, "");
    const Ran refused = runInCheckout(client + "'{\"name\": \"no_such_owner.textproto\"}'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "fixture_ctl: scenario refused (HTTP 400): unknown scenario\n");
    // A client that trusts another CA reaches nothing.
    const Ran untrusted =
        runInCheckout("/usr/bin/python3 tests/server/fixture_ctl.py --port " + std::to_string(server.port()) +
                      " --ca " + server.unknownCaFile() + " scenario '{\"name\": \"battle_kru.textproto\"}'");
    EXPECT_EQ(untrusted.status, 1);
    EXPECT_NE(untrusted.output.find("CERTIFICATE_VERIFY_FAILED"), std::string::npos) << untrusted.output;
}

} // namespace run_script
