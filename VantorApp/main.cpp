// Process entry of the game: reads the host's options and runs the application
// with the game's delegate, in a window where a display exists, headless otherwise.
#include "VantorApp/VantorAppDelegate.h"
#include "VantorApp/settings.h"
#include "platform/host/host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

host::AppBundle vantorBundle() {
    return {"com.tolmar.vantor", {{"CFBundleShortVersionString", "2.12.72"}}, {{"Loading", "Loading"}}};
}

} // namespace

int main(int argc, char** argv) {
    // A write to a closed connection must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    const std::optional<host::Options> options = host::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "vantor: %s\n%s", error.c_str(), host::helpText());
        return 2;
    }
    if (options->help) {
        std::fputs(host::helpText(), stdout);
        return 0;
    }

    const char* settingsEnv = std::getenv("VANTOR_SETTINGS");
    const std::string settingsFile = !options->settingsFile.empty() ? options->settingsFile
                                     : settingsEnv                 ? settingsEnv
                                                                   : "";
    std::optional<Settings> settings = readSettings(settingsFile, error);
    if (!settings) {
        std::fprintf(stderr, "vantor: %s\n", error.c_str());
        return 2;
    }
    if (!options->serverUrl.empty() && !setServerFromUrl(*settings, options->serverUrl)) {
        std::fprintf(stderr, "vantor: --server needs an https:// address\n");
        return 2;
    }
    if (!options->caFile.empty())
        settings->caFile = options->caFile;
    applySettings(*settings);

    return host::run(*options, vantorBundle(), [] { return std::make_unique<VantorAppDelegate>(); });
}
