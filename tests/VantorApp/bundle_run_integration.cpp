// The game's executable on the repository's bundle data against the loopback
// fixture server: the default configs and strings load cleanly and the config
// check sends the digests md5sum gives for the bundle's files.
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            out.append(chunk, n);
        pclose(pipe);
    }
    return out;
}

TEST(BundleRun, LoadsTheBundleDefaultsAndSendsTheirDigests) {
    test_support::FixtureServer server;
    ASSERT_TRUE(server.start());
    char pattern[] = "/tmp/vantor-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string scratch = pattern;
    std::ofstream(scratch + "/settings") << "server_host = 127.0.0.1:" << server.port() << "/\n"
                                         << "signing_key = " << test_support::kTestSigningKey << "\n";

    const game_run::Stopped run =
        game_run::runGameUntil("--settings " + scratch + "/settings --ca " + server.caFile() + " --home " +
                                   scratch + "/home --bundle " + test_support::sourceDir(),
                               scratch + "/out", [&server] {
                                   for (const auto& record : server.records("protocol"))
                                       if (record["path"].get<std::string>().ends_with("owner/enter"))
                                           return true;
                                   return false;
                               });
    const std::string output = oracle::readFile(scratch + "/out");
    std::filesystem::remove_all(scratch);
    ASSERT_TRUE(run.reached) << output;
    ASSERT_EQ(run.status, 0) << output;
    for (const char* trouble : {"Fail to load config", "does not parse", "Couldn't load strings table",
                                "Trying to turn off", "Config update request was failed", "assertion"})
        EXPECT_EQ(output.find(trouble), std::string::npos) << trouble << "\n" << output;

    std::vector<nlohmann::json> checks;
    for (const auto& record : server.records("protocol"))
        if (record["path"].get<std::string>().ends_with("configs/check_updates"))
            checks.push_back(record);
    ASSERT_FALSE(checks.empty());
    const auto& args = checks.front()["args"];
    ASSERT_EQ(args.size(), 3u);
    for (const auto& arg : args) {
        const std::string name = arg["key"];
        const std::string sent = shell("printf %s '" + arg["value_b64"].get<std::string>() + "' | base64 -d");
        const std::string digest =
            shell("md5sum '" + test_support::sourceDir() + "/data/configs/" + name + ".plist'").substr(0, 32);
        EXPECT_EQ(sent, digest) << name;
    }
    EXPECT_EQ(checks.front()["client_info"]["account"]["language"], "english");
}

} // namespace
