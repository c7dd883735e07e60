// The game played as a person meets it: its executable, headless, against a
// fixture server that offers every pack the game can ask for, entered as a
// fixture owner on the owner's own clock, with a deployment's settings and
// the layout audit on; and the lines of a run's output that tell of a fault a
// player would meet. The tours and the crawls play through it. Main thread only; the
// scratch folder goes with the object.
#pragma once

#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/game_process.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace played_game {

// Ten frames a second on the host's fixed clock.
constexpr const char* kFixedStep = "0.1";
constexpr const char* kBattleSeed = "7";
constexpr const char* kRandomSeed = "7";
// The header line an owner file names its server time on.
constexpr std::string_view kServerTimeHeader = "# server-time: ";
// A deployment's advertising networks: the VYX battle's mercenary comes by a
// rewarded video.
constexpr const char* kAdNetworks =
    "Unity,AdMob,Tapligh,Facebook,AppLovin,Appodeal,Yandex,Telegram,VK,Gamepush";
// The longest a run may take before it counts as hung.
constexpr std::chrono::seconds kRunLimit{600};

// The build of the game without the sanitizers that the long plays (the
// crawls, the tours off the contact sheet) take when VANTOR_CRAWL_GAME names
// one; empty: this tree's.
inline std::string uncheckedGame() {
    const char* game = std::getenv("VANTOR_CRAWL_GAME");
    return game ? game : "";
}

inline std::filesystem::path ownerFile(const std::string& owner) {
    return test_support::sourceDir() + "/tests/fixtures/owner/" + owner + ".textproto";
}

// The server time an owner file names on its header line; none without one.
inline std::optional<int64_t> ownerServerTime(const std::string& owner) {
    std::ifstream in(ownerFile(owner));
    for (std::string line; std::getline(in, line) && line.starts_with("#");)
        if (line.starts_with(kServerTimeHeader)) {
            size_t used = 0;
            try {
                const int64_t time = std::stoll(line.substr(kServerTimeHeader.size()), &used);
                if (used == line.size() - kServerTimeHeader.size())
                    return time;
            } catch (const std::exception&) {
            }
            return std::nullopt;
        }
    return std::nullopt;
}

// The lines of a run's standard error that tell of a fault: the log writes
// there only what it logs at error or warning level and the checks' reports,
// and the sanitizers their findings, so every line but those that hold one
// of the texts a test provokes on purpose.
inline std::vector<std::string> faultLines(const std::string& errors, const std::vector<std::string>& provoked = {}) {
    std::vector<std::string> found;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos &&
            std::none_of(provoked.begin(), provoked.end(),
                         [&line](const std::string& text) { return line.find(text) != std::string::npos; }))
            found.push_back(line);
    return found;
}

// A fixture server offering every pack, and the settings of the
// game runs against it, in a scratch folder of their own. One raster thread
// draws the same frames as many, and spends about a fifth less CPU on them
// than a thread a core.
class FixtureGame {
public:
    bool start() {
        if (!mServer.start())
            return false;
        mScratch = test_support::makeTempDir("vantor-played-");
        std::ofstream(mScratch / "settings") << "server_host = 127.0.0.1:" << mServer.port() << "/\n"
                                             << "signing_key = " << test_support::kTestSigningKey << "\n"
                                             << "random_seed = " << kRandomSeed << "\n"
                                             << "report_missing_config_keys = yes\n"
                                             << "ad_network_names = " << kAdNetworks << "\n"
                                             << "ad_mediation_provider = max\n"
                                             << "raster_threads = 1\n";
        return true;
    }
    ~FixtureGame() {
        if (!mScratch.empty())
            std::filesystem::remove_all(mScratch);
    }

    // Plays the owner, entered afresh on its own clock (or at `serverTime`),
    // in the scratch folder's run folder with the game's arguments `args`;
    // answers the run's output and fails the test on a run that does not end
    // well or logs a fault, but for the lines holding one of the texts the
    // test provokes on purpose. `game` names another build of the executable.
    std::string play(const std::string& owner, std::optional<int64_t> serverTime, const std::string& args,
                     const std::string& run, const std::vector<std::string>& provoked = {},
                     const std::string& game = {}) {
        SCOPED_TRACE(owner);
        const std::optional<int64_t> time = serverTime ? serverTime : ownerServerTime(owner);
        EXPECT_TRUE(time) << owner << " names no server time";
        if (!time || !mServer.reset() || !mServer.scenario(owner + ".textproto") || !mServer.setServerTime(*time)) {
            ADD_FAILURE() << "the fixture server did not take " << owner;
            return {};
        }
        return _run(args, run, "out", provoked, game);
    }

    // The player of the run folder's last play starts the game again on the
    // same home, at `serverTime`, against the server restarted as after a
    // crash: it keeps what it kept of his progress, and offers every pack
    // again. The output goes to `output` of the run folder.
    std::string comeBack(int64_t serverTime, const std::string& args, const std::string& run,
                         const std::string& output, const std::vector<std::string>& provoked = {},
                         const std::string& game = {}) {
        if (!mServer.restart() || !mServer.setServerTime(serverTime)) {
            ADD_FAILURE() << "the fixture server did not come back";
            return {};
        }
        return _run(args, run, output, provoked, game);
    }

    // The arguments of a game run against the server in the run folder
    // `run`, which it makes: the settings, the server's authority, the
    // run's home, the bundle and the fixed step.
    std::string gameArgs(const std::string& run) const {
        const std::filesystem::path where = folder(run);
        std::filesystem::create_directories(where);
        return "--settings " + (mScratch / "settings").string() + " --ca " + mServer.caFile() + " --home " +
               (where / "home").string() + " --bundle " + test_support::sourceDir() + " --fixed-step " + kFixedStep;
    }
    std::filesystem::path folder(const std::string& run) const { return mScratch / run; }
    const test_support::FixtureServer& server() const { return mServer; }
    test_support::FixtureServer& server() { return mServer; }

private:
    // The run's standard error goes beside its output, in "<output>.errors".
    std::string _run(const std::string& args, const std::string& run, const std::string& outputName,
                     const std::vector<std::string>& provoked, const std::string& game) {
        const std::filesystem::path where = folder(run);
        const game_run::Stopped stopped =
            game_run::runGameUntil(gameArgs(run) + " --audit-ui " + args, (where / outputName).string(),
                                   [] { return false; }, kRunLimit, (where / (outputName + ".errors")).string(),
                                   game);
        const std::string output = oracle::readFile((where / outputName).string());
        const std::string errors = oracle::readFile((where / (outputName + ".errors")).string());
        EXPECT_TRUE(stopped.ended) << "the run did not end in time\n" << errors;
        EXPECT_EQ(stopped.status, 0) << errors;
        for (const std::string& line : faultLines(errors, provoked))
            ADD_FAILURE() << line;
        return output;
    }

    test_support::FixtureServer mServer;
    std::filesystem::path mScratch;
};

} // namespace played_game
