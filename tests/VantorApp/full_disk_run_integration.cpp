// The game's executable on a disk that takes no more bytes, against the
// loopback fixture server: a file size limit of 0 makes every write of a file
// fail (EFBIG, as a full disk fails it with ENOSPC) while the output still
// goes through a pipe. The run enters and plays its frames as usual and tells
// the player in the game that his progress is not saved; the player's save it
// could not write makes its exit non-zero, with a message naming the file and
// why.
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace full_disk_run {
namespace {

TEST(FullDiskRun, ASaveThatCannotBeWrittenEndsTheRunWithAMessageAndANonZeroExit) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
    char pattern[] = "/tmp/vantor-full-disk-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string scratch = pattern;
    std::ofstream(scratch + "/settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                         << "signing_key = " << test_support::kTestSigningKey << "\n";
    // The shell ignores the limit's signal for the game, and only then sets the limit.
    const std::string command = "trap '' XFSZ; ulimit -f 0; exec timeout 120 env -u VANTOR_SETTINGS "
                                "ASAN_OPTIONS=detect_leaks=0 " +
                                test_support::binaryDir() + "/VantorApp/vantor --headless --frames 200 " +
                                "--fixed-step 0.05 --settings " + scratch + "/settings --ca " +
                                server.caFile() + " --home " + scratch + "/home --bundle " +
                                test_support::sourceDir() + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, n);
    const int status = pclose(pipe);
    std::filesystem::remove_all(scratch);

    bool entered = false;
    for (const auto& record : server.records("protocol"))
        entered |= record["path"].get<std::string>().ends_with("owner/enter");
    EXPECT_TRUE(entered) << output;
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 3) << output;
    EXPECT_NE(output.find("vantor: the latest changes could not be written to " + scratch +
                          "/home/Documents/s: File too large"),
              std::string::npos)
        << output;
    // The player heard of it in the game, once, while he played.
    const size_t told = output.find("Telling the player: Progress not saved");
    EXPECT_NE(told, std::string::npos) << output;
    EXPECT_EQ(output.find("Telling the player", told + 1), std::string::npos) << output;
}

} // namespace
} // namespace full_disk_run
