// The host's command-line options and their help text. Parsing is pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    bool help = false;
    bool headless = false;
    int frames = 0;                // 0: until the application ends
    double fixedStep = 1.0 / 60.0; // seconds per frame of the headless host
    std::string screenshotsDir;
    int screenshotEvery = 1;
    // The turns whose frames to save, by number from 1, in place of every K-th;
    // empty: every K-th.
    std::vector<long> screenshotFrames;
    std::string touchesFile;
    std::string serverUrl;
    std::string bundleDir;
    std::string homeDir;
    std::string profile; // empty: the host's default
    std::string settingsFile;
    std::string caFile;
    std::string launchUrl;  // the address the application is launched with
    std::string launchPush; // a remote notification's payload (JSON) it is launched with
    std::string battleSeed; // the live battles' random seed, as written; empty: none given
    bool auditUi = false;   // report the layout faults of every settled screen
    // The device has a game-service player unless this says it has none:
    // then its first sign-in is turned down, as a player who closes the
    // sign-in sheet would.
    bool signedOut = false;
    // A robot player taps through the screens instead of a person: how deep,
    // how many taps in all, the seed of its order, and where its report goes
    // (empty: standard output).
    bool crawl = false;
    int crawlDepth = 3;
    int crawlTaps = 300;
    uint64_t crawlSeed = 0;
    std::string crawlReport;
    // A headless run that saves no frame records its frames instead of
    // shading them; hosts that read the drawable themselves leave this off.
    bool recordUnsavedFrames = false;
};

// The options of argv[1..]; on failure the reason is written to `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
const char* helpText();

} // namespace host
