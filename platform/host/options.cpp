#include "platform/host/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace host {
namespace {

const char* kHelp = "usage: vantor [options]\n"
                    "  --headless            run without a window (the default when no display exists)\n"
                    "  --frames N            stop after N frames (headless: as fast as possible, each\n"
                    "                        step waiting for the game's requests and loads in flight)\n"
                    "  --fixed-step S        seconds per frame when headless (default 1/60)\n"
                    "  --screenshots DIR     save shown frames as PNG files in DIR\n"
                    "  --every K             save every K-th frame (default 1)\n"
                    "  --save-frames N,M,..  save only the frames of these turns, counted from 1\n"
                    "  --touches FILE        scenario of touches and life-cycle notices (headless)\n"
                    "  --server URL          game server base address\n"
                    "  --bundle DIR          folder that holds the data directory\n"
                    "  --home DIR            folder for documents, caches and preferences\n"
                    "  --profile NAME        device profile: tablet-1x, tablet, phone-x, phone\n"
                    "  --settings FILE       settings file (keys, ids, hosts)\n"
                    "  --ca FILE             extra certificate authority to trust\n"
                    "  --launch-url URL      launch as if opened with this address\n"
                    "  --launch-push JSON    launch as if by this remote notification (a flat JSON object)\n"
                    "  --battle-seed N       seed every live battle with N, to play a battle again\n"
                    "  --signed-out          start with no game-service player (purchases then ask to sign in)\n"
                    "  --audit-ui            log each layout fault of the screens shown (overlapping,\n"
                    "                        cut or faint texts, small or covered buttons) as 'ui audit: '\n"
                    "  --crawl               play headless as a robot player: tap every touchable element\n"
                    "                        of each screen, go back, and report each screen reached\n"
                    "                        with the faults logged there\n"
                    "  --crawl-depth N       screens deep below the first to open (default 3)\n"
                    "  --crawl-taps N        taps in all (default 300)\n"
                    "  --crawl-seed N        shuffle each screen's elements by this seed (default: tree order)\n"
                    "  --crawl-report FILE   write the crawl's report to FILE (default: standard output)\n"
                    "  --help                this text\n";

bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || end == text || *end || v < 1 || v > 100000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno || end == text || *end || !std::isfinite(v) || v <= 0 || v > 10)
        return false;
    out = v;
    return true;
}

bool parseWhole(const char* text, uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno || end == text || *end || *text < '0' || *text > '9')
        return false;
    out = v;
    return true;
}

// Whole numbers from 1, comma-separated, in rising order.
bool parseFrameList(const char* text, std::vector<long>& out) {
    std::vector<long> frames;
    for (const char* at = text;;) {
        int frame = 0;
        const char* comma = std::strchr(at, ',');
        const std::string part = comma ? std::string(at, size_t(comma - at)) : std::string(at);
        if (!parseInt(part.c_str(), frame) || (!frames.empty() && frame <= frames.back()))
            return false;
        frames.push_back(frame);
        if (!comma)
            break;
        at = comma + 1;
    }
    out = std::move(frames);
    return true;
}

} // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") {
            o.help = true;
            continue;
        }
        if (name == "--headless") {
            o.headless = true;
            continue;
        }
        if (name == "--audit-ui") {
            o.auditUi = true;
            continue;
        }
        if (name == "--signed-out") {
            o.signedOut = true;
            continue;
        }
        if (name == "--crawl") {
            o.crawl = true;
            continue;
        }
        std::string* text = nullptr;
        if (name == "--screenshots")
            text = &o.screenshotsDir;
        else if (name == "--touches")
            text = &o.touchesFile;
        else if (name == "--server")
            text = &o.serverUrl;
        else if (name == "--bundle")
            text = &o.bundleDir;
        else if (name == "--home")
            text = &o.homeDir;
        else if (name == "--profile")
            text = &o.profile;
        else if (name == "--settings")
            text = &o.settingsFile;
        else if (name == "--ca")
            text = &o.caFile;
        else if (name == "--launch-url")
            text = &o.launchUrl;
        else if (name == "--launch-push")
            text = &o.launchPush;
        else if (name == "--battle-seed")
            text = &o.battleSeed;
        else if (name == "--crawl-report")
            text = &o.crawlReport;
        else if (name != "--frames" && name != "--fixed-step" && name != "--every" &&
                 name != "--save-frames" && name != "--crawl-depth" && name != "--crawl-taps" &&
                 name != "--crawl-seed") {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        if (i + 1 >= argc || !*argv[i + 1]) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (text) {
            *text = value;
        } else if (name == "--frames"        ? !parseInt(value, o.frames)
                   : name == "--every"       ? !parseInt(value, o.screenshotEvery)
                   : name == "--crawl-depth" ? !parseInt(value, o.crawlDepth)
                   : name == "--crawl-taps"  ? !parseInt(value, o.crawlTaps)
                   : name == "--crawl-seed"  ? !parseWhole(value, o.crawlSeed)
                   : name == "--save-frames" ? !parseFrameList(value, o.screenshotFrames)
                                             : !parseSeconds(value, o.fixedStep)) {
            error = "bad value '" + std::string(value) + "' for " + name;
            return std::nullopt;
        }
    }
    return o;
}

const char* helpText() {
    return kHelp;
}

} // namespace host
