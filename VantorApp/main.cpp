// Process entry of the game. For now it drives the engine headless: start,
// a number of frames at a fixed step, stop.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const char* kHelp = "usage: vantor [options]\n"
                    "  --headless         run without a window\n"
                    "  --frames N         stop after N frames (default 120)\n"
                    "  --fixed-step S     seconds per frame (default 1/60)\n"
                    "  --bundle DIR       folder that holds the data directory (default .)\n"
                    "  --home DIR         folder of documents and caches\n"
                    "                     (default $XDG_DATA_HOME/vantor)\n"
                    "  --help             this text\n";

struct Options {
    bool help = false;
    int frames = 120;
    float step = 1.0f / 60.0f;
    std::string bundle = ".";
    std::string home;
};

bool parseNumber(const char* text, double min, double max, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= min && out <= max;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double number = 0;
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--headless") {
            // The only mode so far.
        } else if (arg == "--frames" && hasValue && parseNumber(argv[i + 1], 0, 1e9, number)) {
            options.frames = static_cast<int>(number);
            ++i;
        } else if (arg == "--fixed-step" && hasValue && parseNumber(argv[i + 1], 1e-4, 1.0, number)) {
            options.step = static_cast<float>(number);
            ++i;
        } else if (arg == "--bundle" && hasValue) {
            options.bundle = argv[++i];
        } else if (arg == "--home" && hasValue) {
            options.home = argv[++i];
        } else {
            LOG_ERROR("vantor: bad option '%s' (see --help)\n", arg.c_str());
            return false;
        }
    }
    return true;
}

std::string defaultHome() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/vantor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vantor";
    return "vantor-home";
}

// A private folder of the player's files.
bool makePrivateDir(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error)
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
    if (error)
        LOG_ERROR("vantor: cannot make folder '%s': %s\n", path.c_str(), error.message().c_str());
    return !error;
}

bool setPath(char (&field)[256], const std::string& path) {
    if (path.size() >= sizeof(field)) {
        LOG_ERROR("vantor: path too long: '%s'\n", path.c_str());
        return false;
    }
    std::memcpy(field, path.c_str(), path.size() + 1);
    return true;
}

// Storage roots: Data = <bundle>/data, Documents and PersistentStorage =
// <home>/Documents, Cache = <home>/Caches; the screen of a 1x tablet.
bool fillStartRecord(const Options& options, app::InitParams& params) {
    const std::string home = options.home.empty() ? defaultHome() : options.home;
    const std::string documents = home + "/Documents";
    const std::string caches = home + "/Caches";
    if (!makePrivateDir(home) || !makePrivateDir(documents) || !makePrivateDir(caches))
        return false;
    if (!setPath(params.dataPath, options.bundle + "/data") || !setPath(params.documentsPath, documents) ||
        !setPath(params.persistentPath, documents) || !setPath(params.cachePath, caches))
        return false;
    params.renderBackend = 1;
    params.screenScale = 1.0f;
    params.uiScale = 1.0f;
    params.touchScale = 1.0f;
    params.screenMaxSide = 1024;
    params.screenMinSide = 768;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A dropped connection must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;
    if (options.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    app::InitParams params;
    if (!fillStartRecord(options, params))
        return 2;

    // The renderer draws into a Metal view; headless, one without a window.
    OffscreenMetalView view(mtl::createSystemDefaultDevice(), params.screenMaxSide, params.screenMinSide);
    app::init(&params);
    for (int frame = 0; frame < options.frames; ++frame) {
        view.frame([&] {
            app::update(options.step);
            app::draw();
        });
    }
    app::shutdown();
    return 0;
}
