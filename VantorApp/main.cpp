// Process entry of the game: reads the host's options and the deployment
// settings, hands the settings to the game root and runs the application with
// the game's delegate, in a window where a display exists, headless otherwise.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/unsaved_files.h"
#include "VantorApp/VantorAppDelegate.h"
#include "VantorApp/audit_surface.h"
#include "VantorApp/crawl_player.h"
#include "VantorApp/settings.h"
#include "platform/host/host.h"
#include "platform/kit/clock.h"
#include "platform/metal/device.h"
#include "sources/root.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The exit status of a start refused for its options or settings.
constexpr int kBadStart = 2;
// The exit status of a run whose last write of a save failed.
constexpr int kUnsavedFiles = 3;
// A crawl given no frame count still ends: the robot ends it long before.
constexpr int kCrawlFrames = 200000;

host::AppBundle vantorBundle() {
    return {"com.tolmar.vantor", {{"CFBundleShortVersionString", "2.12.72"}}, {{"Loading", "Loading"}}};
}

// The settings file, the command line's server, CA and battle seed over it.
std::optional<root::Settings> deploymentSettings(const host::Options& options) {
    const char* settingsEnv = std::getenv("VANTOR_SETTINGS");
    const std::string settingsFile = !options.settingsFile.empty() ? options.settingsFile
                                     : settingsEnv                 ? settingsEnv
                                                                   : "";
    std::string error;
    std::optional<root::Settings> settings = readSettings(settingsFile, error);
    if (!settings) {
        LOG_ERROR("vantor: %s\n", error.c_str());
        return std::nullopt;
    }
    if (!options.serverUrl.empty() && !setServerFromUrl(*settings, options.serverUrl)) {
        LOG_ERROR("vantor: --server needs an https:// address\n");
        return std::nullopt;
    }
    if (!options.caFile.empty())
        settings->caFile = options.caFile;
    if (!options.battleSeed.empty())
        settings->battleSeed = options.battleSeed;
    const struct {
        const char* key;
        bool given;
        bool valid;
    } seeds[] = {{"battle_seed", !settings->battleSeed.empty(), root::battleSeedOf(*settings).has_value()},
                 {"random_seed", !settings->randomSeed.empty(), root::randomSeedOf(*settings).has_value()}};
    for (const auto& seed : seeds)
        if (seed.given && !seed.valid) {
            LOG_ERROR("vantor: %s must be a whole number from 0 to 18446744073709551615\n", seed.key);
            return std::nullopt;
        }
    // The engine would start with nowhere to send its requests; say so plainly instead.
    if (settings->serverHost.empty()) {
        LOG_ERROR("vantor: no game server address: pass --server https://HOST[:PORT]/, or --settings FILE "
                  "with a server_host line, or start the game with scripts/run\n");
        return std::nullopt;
    }
    const std::optional<uint32_t> threads = rasterThreadsOf(*settings);
    if (!threads) {
        LOG_ERROR("vantor: raster_threads must be a whole number from 0 to %u\n", kMaxRasterThreadsSetting);
        return std::nullopt;
    }
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    // A write to a closed connection must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    const std::optional<host::Options> options = host::parseOptions(argc, argv, error);
    if (!options) {
        LOG_ERROR("vantor: %s\n%s", error.c_str(), host::helpText());
        return kBadStart;
    }
    if (options->help) {
        std::fputs(host::helpText(), stdout);
        return 0;
    }

    const std::optional<root::Settings> settings = deploymentSettings(*options);
    if (!settings)
        return kBadStart;
    LOG_INFO("Deployment settings: %s\n", describeSettings(*settings).c_str());
    root::configure(*settings);
    mtl::setDefaultRasterThreads(*rasterThreadsOf(*settings));
    // A headless host's clock is virtual, a fixed step a frame: on it the
    // server time and every timer count the run's seconds, not the machine's,
    // so a run given the same touches is the same run on any machine.
    if (options->headless)
        tools::setTickSource(kit::absoluteTicks);

    // root::init always answers true; the shell has nothing to do with it.
    const VantorViewController::GameHooks gameHooks{[] { root::init(); }, root::shutdown};
    // Nothing reads the frames of a headless run that saves none, but for
    // the audit, which has the frames it reads drawn.
    host::Options hostOptions = *options;
    hostOptions.recordUnsavedFrames = !options->auditUi;
    std::unique_ptr<CrawlPlayer> crawl;
    if (options->crawl) {
        crawl = std::make_unique<CrawlPlayer>(*options, options->crawlReport);
        if (hostOptions.frames == 0)
            hostOptions.frames = kCrawlFrames;
    }
    if (options->auditUi)
        enableUiAudit();
    std::unique_ptr<AuditSurface> auditSurface;
    const bool savesFrames = !options->screenshotsDir.empty();
    const int status = host::run(
        hostOptions, vantorBundle(),
        [gameHooks, &auditSurface, savesFrames] {
            // The host's surface is in place by now.
            auditSurface = auditSurfaceOverHost(savesFrames);
            return std::make_unique<VantorAppDelegate>(gameHooks);
        },
        crawl.get());
    if (crawl && !crawl->finish())
        return 1;
    // The game has stopped and written what it holds: a file still behind
    // has lost the player's changes, which the exit must not hide.
    if (const std::vector<std::string> unsaved = unsaved_files::list(); !unsaved.empty()) {
        for (const std::string& file : unsaved)
            LOG_ERROR("vantor: the latest changes could not be written to %s\n", file.c_str());
        return kUnsavedFiles;
    }
    return status;
}
